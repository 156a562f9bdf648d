#include "engine/scene/Sprite.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5, 0.5}); }

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
    auto s = create();
    s->setTexture(fileName);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName, const Rect& textureRect) {
    auto s = create(fileName);
    s->setTextureRect(textureRect);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = create();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setTexture(const std::string& fileName) {
    source_ = Source::File;
    fileName_ = fileName;
    frameName_.clear();
    textureRect_.reset();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    source_ = Source::Frame;
    frameName_ = frameName;
    fileName_.clear();
    textureRect_.reset();
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

std::string Sprite::describeDetail() const {
    switch (source_) {
    case Source::File:
        return "file=" + fileName_;
    case Source::Frame:
        return "frame=" + frameName_;
    case Source::None:
        break;
    }
    return {};
}

}  // namespace engine
