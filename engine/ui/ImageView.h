#pragma once
// ImageView: a widget showing one picture (file or sprite frame). Without an
// explicit size it takes the picture's size.

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    ImageView() = default;
    static std::shared_ptr<ImageView> create(const std::string& name = {}, bool frame = false);
    std::string kindName() const override { return "ImageView"; }
    std::string describeDetail() const override;

    void loadTexture(const std::string& name, bool frame = false);
    const Picture& getPicture() const { return picture_; }

    void setContentSize(const Size& s) override;
    void ignoreContentAdaptWithSize(bool ignore);

private:
    Picture picture_;
    bool sizeFixed_ = false;
};

}  // namespace engine
