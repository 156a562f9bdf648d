#pragma once
// ProgressTarget: what ProgressTo drives. Progress bars and radial progress
// nodes implement it next to Node.

namespace engine {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    // Percent, 0 to 100.
    virtual double getPercentage() const = 0;
    virtual void setPercentage(double percent) = 0;
};

}  // namespace engine
