/*
 * Passes each load and its bind handler on to the engine's layout reader. A null root is logged
 * with the file name and still returned, so callers must check it.
 */
#include "qz/QZCSLoader.h"

#include "core/Log.h"

namespace qz {

QZCSLoader& QZCSLoader::getInstance() {
    // Stateless: the file cache lives in the engine's reader.
    static QZCSLoader instance;
    return instance;
}

std::shared_ptr<engine::Node> QZCSLoader::createNodeWithFlatBuffersFile(std::string_view file,
                                                                       const BindHandler& handler) {
    auto root = engine::LayoutReader::instance().createNode(file, handler);
    if (!root) core::Log::error("QZCSLoader: cannot build the layout " + std::string(file));
    return root;
}

}  // namespace qz
