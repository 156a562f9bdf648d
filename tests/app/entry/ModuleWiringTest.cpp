// Every module name the game registers, and every layout button, is wired
// to something: a name of the game's own screens makes its control class, and
// a layout's callback names a handler its panel offers. Names of screens not
// built yet, and of the machines (whose classes come with their packages),
// are listed here; a screen's issue takes its names off the list.

#include "app/entry/EntryFixture.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/ScreenModules.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace entrytest {
namespace {

const std::set<std::string> kMachineFolders = {"float_wild", "magic_wild", "hold_wild",
                                               "jackpot_wild", "step_wild", "drop_wild"};

// The game's own modules whose screens are still to be built.
const std::set<std::string> kNotBuiltYet = {
};

// Layouts whose buttons their own code binds by name (the start-up check
// screen runs before the module framework) or that only the layout viewer
// shows.
const std::set<std::string> kBoundByTheirOwnCode = {"loading/CheckVersionLayer.csb", "samples/ButtonPanel.csb"};

// Layouts a panel loads inside itself with its binder(): their buttons bind
// to that panel's handlers.
const std::map<std::string, std::string> kLoadedInsidePanel = {
    {"shengji/Layer.csb", "shengji/LevelupLayer.csb"},
    {"vipshengji/vipshengji.csb", "shengji/LevelupLayer.csb"},
    // The offer popup is built from the layout of its offer in place of its
    // own (AdPanel's "res"); their buttons bind to AdPanel's handlers.
    {"ad/WelcomeAdLayer.csb", "ad/AdLayer.csb"},
    {"ad/SpecailAdLayer.csb", "ad/AdLayer.csb"},
    {"ad/MegaAdLayer.csb", "ad/AdLayer.csb"},
};

void collectCallbacks(const nlohmann::json& node, std::vector<std::string>& out) {
    if (!node.is_object()) return;
    if (auto it = node.find("callback_name"); it != node.end() && it->is_string() && !it->get<std::string>().empty())
        out.push_back(it->get<std::string>());
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) collectCallbacks(child, out);
    if (auto it = node.find("root"); it != node.end()) collectCallbacks(*it, out);
}

TEST_F(EntryTest, EveryOwnModuleNameMakesItsControlClass) {
    app::ResourceManager::loadAllModules();
    app::ScreenModules::registerAll();
    const auto& config = app::Command::MvcEngine().getModuleConfig();
    for (const auto& [folder, name] : app::ResourceManager::allModules()) {
        SCOPED_TRACE(name);
        auto info = config.get(name);
        ASSERT_TRUE(info);
        if (kMachineFolders.count(folder) || kNotBuiltYet.count(name)) continue;
        EXPECT_TRUE(app::ControlFactory::has(info->controlPath)) << info->controlPath;
    }
    // A screen on the list that has been built must leave it.
    for (const auto& name : kNotBuiltYet) {
        auto info = config.get(name);
        ASSERT_TRUE(info) << name;
        EXPECT_FALSE(app::ControlFactory::has(info->controlPath)) << name << " is built: take it off the list";
    }
}

TEST_F(EntryTest, EveryLayoutCallbackNamesAHandlerOfItsPanel) {
    app::ResourceManager::loadAllModules();
    app::ScreenModules::registerAll();
    const auto& panels = app::ModuleRegistry::allPanels();
    const std::filesystem::path root = std::filesystem::path(SLOTS_SOURCE_DIR) / "res" / "ui";
    int layoutsWithCallbacks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::string layout = std::filesystem::relative(entry.path(), root).replace_extension(".csb").generic_string();
        SCOPED_TRACE(layout);
        std::ifstream in(entry.path());
        std::vector<std::string> callbacks;
        collectCallbacks(nlohmann::json::parse(in), callbacks);
        if (callbacks.empty() || kBoundByTheirOwnCode.count(layout)) continue;
        ++layoutsWithCallbacks;
        auto host = kLoadedInsidePanel.find(layout);
        auto panel = panels.find(host != kLoadedInsidePanel.end() ? host->second : layout);
        ASSERT_NE(panel, panels.end()) << "no registered panel is built from this layout";
        for (const auto& name : callbacks) EXPECT_TRUE(panel->second->find(name)) << name;
    }
    EXPECT_GE(layoutsWithCallbacks, 3);
}

} // namespace
} // namespace entrytest
