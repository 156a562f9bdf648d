#pragma once
// The version label of the login screen: "Version：" and the resource
// version, its bottom-right corner 10 left of and 30 above the node's origin,
// so a node placed in the screen's bottom-right corner keeps the text clear
// of the edges.

#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace app {

class VersionNode : public engine::Node {
public:
    VersionNode();
    static std::shared_ptr<VersionNode> create();

    std::string kindName() const override { return "VersionNode"; }

    // The resource version of the finished start-up update, or "1.0" (the
    // desktop platforms, which never update).
    static std::string getVersion();

    const std::shared_ptr<engine::Text>& label() const { return label_; }

private:
    std::shared_ptr<engine::Text> label_;
};

} // namespace app
