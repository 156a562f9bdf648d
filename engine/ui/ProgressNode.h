#pragma once
// Progress displays made from a picture: ProgressBar fills it from the left,
// RadialProgress sweeps it clockwise from twelve o'clock. Both are usually
// built in place of a sprite of the layout that shows the same picture: the
// new node takes the sprite's place (parent, position, anchor, scale,
// rotation, z-order, name, tag) and the sprite is hidden.

#include "engine/action/ProgressTarget.h"
#include "engine/scene/Node.h"
#include "engine/ui/Picture.h"

#include <memory>

namespace engine {

class ProgressNode : public Node, public ProgressTarget {
public:
    // Clamped to 0-100; not a number counts as 0. Progress-to actions drive it.
    void setPercentage(double percent) override;
    double getPercentage() const override { return percent_; }
    // The picture a sprite or image view shows (empty for other nodes).
    static Picture pictureOf(const Node& node);
    void loadTexture(const std::string& name, bool frame = false);
    const Picture& getPicture() const { return picture_; }
    std::string describeDetail() const override;

protected:
    ProgressNode() { setAnchorPoint({0.5, 0.5}); }
    // Copies the placement of `original`, adds this beside it and hides it.
    void takePlaceOf(const std::shared_ptr<Node>& original);

private:
    Picture picture_;
    double percent_ = 0;
};

class ProgressBar : public ProgressNode {
public:
    ProgressBar() = default;
    static std::shared_ptr<ProgressBar> create(const Picture& picture);
    // Null when `original` is null.
    // With the picture the original shows (see pictureOf).
    static std::shared_ptr<ProgressBar> createInPlaceOf(const std::shared_ptr<Node>& original);
    static std::shared_ptr<ProgressBar> createInPlaceOf(const std::shared_ptr<Node>& original,
                                                        const Picture& picture);
    std::string kindName() const override { return "ProgressBar"; }
};

class RadialProgress : public ProgressNode {
public:
    RadialProgress() = default;
    static std::shared_ptr<RadialProgress> create(const Picture& picture);
    // With the picture the original shows (see pictureOf).
    static std::shared_ptr<RadialProgress> createInPlaceOf(const std::shared_ptr<Node>& original);
    static std::shared_ptr<RadialProgress> createInPlaceOf(const std::shared_ptr<Node>& original,
                                                           const Picture& picture);
    std::string kindName() const override { return "RadialProgress"; }
};

}  // namespace engine
