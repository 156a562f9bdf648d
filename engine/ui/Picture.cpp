/*
 * Looks up a picture's size in the sprite frame cache or the texture cache on each call; a failed
 * lookup gives a zero size.
 */
#include "engine/ui/Picture.h"

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"

namespace engine {

Size Picture::size() const {
    if (name.empty()) return {};
    if (isFrame) {
        auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        return frame ? Size(frame->sourceSize.width, frame->sourceSize.height) : Size();
    }
    auto tex = TextureCache::instance().addImage(name);
    return tex ? Size(tex->width, tex->height) : Size();
}

}  // namespace engine
