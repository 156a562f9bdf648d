#pragma once
// The layout loader as the game's panels use it, over the engine's layout
// reader.
//
// The bind handler set here stays in force for every later load until it is
// replaced: a layout loaded by code that sets no handler of its own (an
// animation inside a panel) reports its callbacks to the handler of the panel
// built most recently. Holders of the handler must therefore cope with
// reports after they are gone (hold themselves weakly).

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
    std::shared_ptr<engine::Node> createNodeWithFlatBuffersFile(std::string_view file);
    // An empty handler detaches it.
    void setBindHandler(BindHandler handler);

private:
    QZCSLoader() = default;
};

}  // namespace qz
