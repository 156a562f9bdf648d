#pragma once
// Loading layouts, and finding nodes in a loaded layout.

#include "app/framework/util/NodeArg.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace app {

class UILoader {
public:
    // The root of the layout's tree, or none. Layouts are ".csb" files; a
    // path without an extension finds the same file, and any other
    // extension gives none. The layout reader's bind handler hears the
    // widgets with callbacks while the tree is built.
    static engine::Node::Ptr load(std::string_view path);

    // The first node named `name`: the root itself, else its direct
    // children in order, else the same search in each child's subtree in
    // child order. So a direct child wins over a deeper node of that name.
    static engine::Node::Ptr seekNodeByName(NodeArg root, std::string_view name);
    // The first node with that tag in depth-first pre-order.
    static engine::Node::Ptr seekNodeByTag(NodeArg root, int tag);
    // The same answer as seekNodeByName.
    static engine::Node::Ptr seekNodeByNameFast(NodeArg root, std::string_view name);
    // A "/"-separated list of names, each step a direct child of the last
    // ("panel/title"); empty steps are skipped, and an empty path finds
    // nothing.
    static engine::Node::Ptr seekNodeByPath(NodeArg root, std::string_view path);
};

} // namespace app
