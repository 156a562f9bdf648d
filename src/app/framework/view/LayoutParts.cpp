#include "app/framework/view/LayoutParts.h"

#include "app/framework/view/UILoader.h"

namespace app {

std::shared_ptr<engine::Node> LayoutParts::take(std::string_view layout, std::string_view name) {
    auto root = UILoader::load(layout);
    if (!root) {
        return nullptr;
    }
    auto part = UILoader::seekNodeByName(root, name);
    if (part) {
        part->removeFromParent(false);
    }
    return part;
}

} // namespace app
