#pragma once

#include "engine/scene/Node.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace app {

// A node handed to one of the shorthand functions, however the caller holds
// it: a shared pointer of any node kind, a raw pointer (a parent), or
// nothing. It is never kept beyond the call.
class NodeArg {
public:
    NodeArg(std::nullptr_t) {}
    NodeArg(engine::Node* node) : node_(node) {}
    template <typename T>
    requires std::derived_from<T, engine::Node> NodeArg(T* node) : node_(node) {}
    template <typename T>
    requires std::derived_from<T, engine::Node> NodeArg(const std::shared_ptr<T>& node) : node_(node.get()) {}

    engine::Node* get() const { return node_; }
    engine::Node* operator->() const { return node_; }
    explicit operator bool() const { return node_ != nullptr; }

private:
    engine::Node* node_ = nullptr;
};

} // namespace app
