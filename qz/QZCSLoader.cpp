#include "qz/QZCSLoader.h"

#include "core/Log.h"

namespace qz {

QZCSLoader& QZCSLoader::getInstance() {
    // Stateless: the handler and the file cache live in the engine's reader.
    static QZCSLoader instance;
    return instance;
}

std::shared_ptr<engine::Node> QZCSLoader::createNodeWithFlatBuffersFile(std::string_view file) {
    auto root = engine::LayoutReader::instance().createNode(file);
    if (!root) core::Log::error("QZCSLoader: cannot build the layout " + std::string(file));
    return root;
}

void QZCSLoader::setBindHandler(BindHandler handler) {
    engine::LayoutReader::instance().setBindHandler(std::move(handler));
}

}  // namespace qz
