/*
 * Loads layout trees through the engine's reader and searches node trees by name, tag or path. The
 * public searches first turn their argument into an owning pointer, and a null root gives null.
 * Name and tag searches visit nodes in different orders, so with duplicates they can settle on
 * nodes at different depths.
 */
#include "app/framework/view/UILoader.h"

#include "app/ext/string.h"
#include "engine/asset/LayoutReader.h"

namespace app {

namespace {

engine::Node::Ptr ptrOf(NodeArg node) {
    // A node that no shared_ptr owns also gives null here, and the search then finds nothing.
    return node ? node->weak_from_this().lock() : nullptr;
}

engine::Node::Ptr byName(const engine::Node::Ptr& root, std::string_view name) {
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (const auto& child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
    }
    // The preference for shallow nodes holds within one subtree only: a match three levels down
    // under the first child beats one two levels down under the second.
    for (const auto& child : root->getChildren()) {
        if (auto found = byName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Node::Ptr byTag(const engine::Node::Ptr& root, int tag) {
    if (!root) {
        return nullptr;
    }
    if (root->getTag() == tag) {
        return root;
    }
    for (const auto& child : root->getChildren()) {
        if (auto found = byTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// The extension of the last path component ("" when it has none).
std::string_view extensionOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    auto base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last component counts, so "ui.v2/panel" has no extension; a result keeps its dot,
    // as in ".csb".
    auto dot = base.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : base.substr(dot);
}

} // namespace

engine::Node::Ptr UILoader::load(std::string_view path, const BindHandler& bind) {
    if (path.empty()) {
        return nullptr;
    }
    auto ext = extensionOf(path);
    if (!ext.empty() && ext != ".csb") {
        return nullptr;
    }
    return engine::LayoutReader::instance().createNode(path, bind);
}

engine::Node::Ptr UILoader::seekNodeByName(NodeArg root, std::string_view name) {
    return byName(ptrOf(root), name);
}

engine::Node::Ptr UILoader::seekNodeByTag(NodeArg root, int tag) {
    return byTag(ptrOf(root), tag);
}

engine::Node::Ptr UILoader::seekNodeByNameFast(NodeArg root, std::string_view name) {
    return seekNodeByName(root, name);
}

engine::Node::Ptr UILoader::seekNodeByPath(NodeArg root, std::string_view path) {
    auto steps = string::split(path, "/");
    if (steps.empty()) {
        return nullptr;
    }
    // The root's own name is not tested; the first step already names a child.
    engine::Node::Ptr node = ptrOf(root);
    for (const auto& step : steps) {
        if (!node) {
            return nullptr;
        }
        node = node->getChildByName(step);
    }
    return node;
}

} // namespace app
