#pragma once
// FadeTo: changes the node's opacity to a value (0-255), ending exactly
// there. Children fade along where the opacity cascades.

#include "engine/action/IntervalAction.h"

#include <cstdint>

namespace engine {

class FadeTo : public IntervalAction {
public:
    FadeTo(double duration, std::uint8_t to) : IntervalAction(duration), to_(to) {}
    static std::shared_ptr<FadeTo> create(double duration, std::uint8_t to) {
        return std::make_shared<FadeTo>(duration, to);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};

}  // namespace engine
