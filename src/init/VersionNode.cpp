/*
 * Sets the label's text once, in the constructor, from GAME_RES_VER as it stands then; a node made
 * before that value is set goes on showing 1.0.
 */
#include "init/VersionNode.h"

#include "engine/ui/Text.h"
#include "init/GameResVer.h"

namespace app {

VersionNode::VersionNode() {
    label_ = engine::Text::create("Version：" + getVersion(), "", 20);
    label_->setName("txt_version");
    label_->setAnchorPoint({1.0, 0.0});
    label_->setPosition(-10.0, 30.0);
    addChild(label_);
}

std::shared_ptr<VersionNode> VersionNode::create() { return std::make_shared<VersionNode>(); }

std::string VersionNode::getVersion() {
    const auto& version = GAME_RES_VER();
    return version ? *version : std::string("1.0");
}

} // namespace app
