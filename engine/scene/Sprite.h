#pragma once
// Sprite: a picture, from an image file or from a named sprite frame.
//
// The picture is kept as data (file name, frame name, optional part of the
// texture); loading and drawing it is for the asset layer and the renderer.
// A picture that cannot be found still leaves a sprite with its name and the
// size it was given, so every screen can be laid out and drawn as boxes.
// The content size is 0 x 0 until someone who knows the picture (or the
// layout) sets it.

#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    enum class Source { None, File, Frame };

    Sprite();
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& fileName);
    static std::shared_ptr<Sprite> create(const std::string& fileName, const Rect& textureRect);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);

    std::string kindName() const override { return "Sprite"; }
    std::string describeDetail() const override;

    Source getSource() const { return source_; }
    const std::string& getFileName() const { return fileName_; }
    const std::string& getSpriteFrameName() const { return frameName_; }
    const std::optional<Rect>& getTextureRect() const { return textureRect_; }

    // Replacing the picture keeps the content size unless a rect gives one.
    virtual void setTexture(const std::string& fileName);
    virtual void setSpriteFrame(const std::string& frameName);
    void setTextureRect(const Rect& rect);

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }

private:
    Source source_ = Source::None;
    std::string fileName_;
    std::string frameName_;
    std::optional<Rect> textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
