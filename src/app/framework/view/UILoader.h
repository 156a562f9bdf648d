#pragma once
// Loading layouts, and finding nodes in a loaded layout.

#include "app/framework/util/NodeArg.h"
#include "engine/asset/LayoutReader.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace app {

class UILoader {
public:
    using BindHandler = engine::LayoutReader::BindHandler;

    // The one way the game loads a layout: the root of its tree, or none.
    // Layouts are ".csb" files; a path without an extension finds the same
    // file, and any other extension gives none. `bind` hears this load's
    // widgets that name a callback (a panel's binder(), or none: then no
    // widget of the layout is bound).
    static engine::Node::Ptr load(std::string_view path, const BindHandler& bind = {});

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
