#include "app/framework/view/LayoutParts.h"

#include "app/framework/view/UILoader.h"
#include "engine/asset/LayoutReader.h"

namespace app {

std::shared_ptr<engine::Node> LayoutParts::take(std::string_view layout, std::string_view name) {
    auto root = engine::LayoutReader::instance().createNode(layout, {});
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
