/*
 * Builds the paytable popup and its text. Opening the control shows a closable background and then
 * the panel, whose onCreate fills its label from paysText. That text is worked out afresh each
 * time from the entered machine's reel strips and the symbol table, so nothing is kept between
 * openings.
 */
#include "packages/reference/ReferencePaytableControl.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/CommonDefine.h"

#include <set>

namespace refpkg {

namespace {

std::string nameOf(const core::Value& row) {
    std::string name = row.getString("res_name");
    // Only the part from the last dot goes: "a.b.png" becomes "a.b", and a name without a dot
    // stays whole.
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

const char* kindOf(std::int64_t type) {
    switch (type) {
    case app::CommonDefine::WildType: return " (wild)";
    case app::CommonDefine::ScatterType: return " (scatter: free spins)";
    case app::CommonDefine::BonusType: return " (bonus game, times the total bet)";
    case app::CommonDefine::JackpotType: return " (jackpot, times the total bet)";
    default: return "";
    }
}

} // namespace

// MachineInfo must be set before this runs, as it is dereferenced at once. The set drops the
// repeats of a symbol across the strips and puts the ids in ascending order, which is the order of
// the lines. Reels count from 1.
std::string ReferencePaytableControl::paysText() {
    const auto& machine = *app::GameDataCenter::instance().MachineInfo;
    std::set<std::int64_t> symbols;
    for (std::size_t reel = 1; reel <= machine.getCols(); ++reel) {
        const core::Value strip = machine.getReelStrip(reel);
        for (const core::Value& id : strip.items()) symbols.insert(app::cells::intOr(id, 0));
    }
    std::string text;
    for (std::int64_t id : symbols) {
        const core::Value row = app::ConfigDataCenter::getData("dict_symbol", id);
        // An id without a row in the symbol table gets no line.
        if (!row.isRecord()) continue;
        std::string line = nameOf(row) + kindOf(row.getInt("symbol_type"));
        const core::Value pays = row.get("mulitlist");
        for (const core::Value& pair : pays.items()) {
            // A pair of 3 and 50 adds "   3: 50" to the symbol's line.
            line += "   " + pair.at(0).toString() + ": " + pair.at(1).toString();
        }
        // The break goes before every line but the first, so the text never ends in an empty one.
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

void ReferencePaytablePanel::onCreate() {
    if (auto label = getNode("paysLabel")) app::LabelText::set(*label, ReferencePaytableControl::paysText());
}

void ReferencePaytableControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<app::BaseControl>(shared_from_this());
    app::Command::showPanel(
        this, app::BackGroundPanel::create(self, core::Value::record({{"isQuickClose", true}, {"isShowCloseBtn", true}})));
    app::Command::showPanel(this, app::BasePanel::create<ReferencePaytablePanel>(this, "ReferencePaytablePanel"),
                            core::Value::record({{"isShowAni", true}}));
}

} // namespace refpkg
