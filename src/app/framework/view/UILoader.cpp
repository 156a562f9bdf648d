#include "app/framework/view/UILoader.h"

#include "app/ext/string.h"

namespace app {

namespace {

engine::Node::Ptr ptrOf(NodeArg node) {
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

} // namespace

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
