/*
 * Turns options and a strip row into one drawn icon. Setters store the data and raise a flag, and
 * doRender, reached through invalidate, applies whatever is flagged: first the layout from the
 * options, then the icon from the row. The icon is rebuilt from scratch for each new row, and
 * destroy empties the cell without touching its options.
 */
#include "app/game/slots/Card.h"

#include "app/base/Debug.h"
#include "app/data/MachineInfo.h"
#include "app/game/ResourceManager.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"

namespace app {

namespace {

// Anything that is not a number, an absent key included, yields the default.
double number(const core::Value& v, double def) {
    return v.isNumber() ? v.asDouble() : def;
}

} // namespace

core::Value Card::defaultOptions() {
    return core::Value::record({
        {"scale", 1},
        {"width", 150},
        {"height", 120},
        {"anchorpoint", core::Value::list({0.5, 0.5})},
        {"plist", MachineInfo::kDefaultSymbolsPlist},
    });
}

// This sets no change flag, so a cell built without create has no layout until setOptions and
// invalidate have run.
Card::Card() : options(defaultOptions()) {}

Card::Ptr Card::create(const core::Value& opts) {
    auto card = std::make_shared<Card>();
    card->setOptions(opts);
    card->invalidate();
    return card;
}

// Starts again from the defaults, so keys given in an earlier call do not survive. Nothing is laid
// out until the next invalidate.
void Card::setOptions(const core::Value& opts) {
    options = defaultOptions();
    if (opts.isRecord()) {
        for (const auto& [key, value] : opts.entries())
            options.set(key, value);
    }
    isOptionChange = true;
}

// The old cover by a tall wild is dropped first, whatever the new row is.
void Card::setConf(const core::Value& row) {
    clearPointer();
    if (!row.isRecord()) {
        conf = {};
        if (iconSprite) {
            iconSprite->removeFromParent();
            iconSprite.reset();
        }
        return;
    }
    conf = row.clone();
    isInfoChange = true;
    invalidate();
}

void Card::replace(const core::Value& row) {
    setConf(row);
}

void Card::runWinAnimation() {
    if (!iconSprite)
        return;
    iconSprite->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2), engine::ScaleTo::create(0.2, 1.0)));
}

void Card::init() {
    setAnchorPoint({0.5, 0});
    setContentSize({number(options.get("width"), 150), number(options.get("height"), 120)});
    setScale(number(options.get("scale"), 1));
}

void Card::invalidate() {
    doRender();
}

void Card::doRender() {
    if (isOptionChange) {
        isOptionChange = false;
        init();
    }
    // Must follow init, because buildIcon places the icon by the content size set there. Without a
    // row the flag stays raised.
    if (isInfoChange && hasConf()) {
        isInfoChange = false;
        buildIcon();
    }
}

void Card::buildIcon() {
    if (iconSprite) {
        iconSprite->removeFromParent();
        iconSprite.reset();
    }
    const std::string changed = conf.getString("change_res_name");
    // The replacement frame needs both the option and a non-empty name; otherwise the row's
    // res_name is drawn.
    const bool useChanged = options.get("canChangeIcon").asBool() && !changed.empty();
    const std::string frameName = useChanged ? changed : conf.getString("res_name");
    if (!frameName.empty()) {
        if (auto frame = ResourceManager::getSpriteFrameByName(frameName, options.getString("plist"))) {
            iconSprite = engine::Sprite::createWithSpriteFrameName(frameName);
            iconSprite->setContentSize({frame->sourceSize.width, frame->sourceSize.height});
        }
    }
    if (iconSprite) {
        addChild(iconSprite, kIconZOrder);
        const core::Value anchor = options.get("anchorpoint");
        const double ax = number(anchor.at(0), 0.5);
        const double ay = symbolId() == kTallWildId ? 0.0 : number(anchor.at(1), 0.5);
        iconSprite->setAnchorPoint({ax, ay});
        const engine::Size& size = getContentSize();
        // With a 150 x 120 cell and anchor y 0.5 the icon stands at (75, 60); symbol 11 has ay 0
        // and stands at (75, 0).
        iconSprite->setPosition(size.width / 2, size.height * ay);
    }
    setLocalZOrder(getDisplayZOrder());
}

int Card::getDisplayZOrder() const {
    return static_cast<int>(conf.getInt("display_zorder"));
}

engine::Size Card::getCardSize() const {
    return iconSprite ? iconSprite->getContentSize() : engine::Size{};
}

void Card::showCardIcon(bool visible) {
    if (iconSprite)
        iconSprite->setVisible(visible);
}

// Can run twice for one cell, from onExit and from CardListNode::removeCard, so it must work on an
// already empty cell.
void Card::destroy() {
    removeAllChildren();
    iconSprite.reset();
    conf = {};
    clearPointer();
}

} // namespace app
