#pragma once
// The layout loader as the game's panels use it, over the engine's layout
// reader.
//
// The bind handler is given with each load and hears that load's widgets
// only.

#include "engine/asset/LayoutReader.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace qz {

class QZCSLoader {
public:
    using BindHandler = engine::LayoutReader::BindHandler;

    static QZCSLoader& getInstance();

    // The layout's root, or none (logged) when the file cannot be loaded.
    // The name may leave out the extension.
    std::shared_ptr<engine::Node> createNodeWithFlatBuffersFile(std::string_view file,
                                                                const BindHandler& handler = {});

private:
    QZCSLoader() = default;
};

}  // namespace qz
