// The compiled-in machine packages: a package's controls, resource list and
// line evaluation exist only while it is active, one package at a time.

#include "app/LogCapture.h"

#include "app/framework/command/Command.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/MachinePackage.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "engine/asset/FileUtils.h"

#include <gtest/gtest.h>

namespace {

using core::Value;

// A control without behaviour of its own: the tests look at whether its module id is registered.
class ReelControl : public app::BaseControl {
public:
    static constexpr app::ModuleId kModule{"test_wild", "TestWildControl"};
};
class BarControl : public app::BaseControl {
public:
    static constexpr app::ModuleId kModule{"test_wild", "TestSlotsInterfaceControl"};
};

// A package whose two controls sit under module test_wild whatever folder it is given. Two
// instances therefore register the same paths, so registered() can tell that some package is
// active but not which one.
class TestPackage : public app::MachinePackage {
public:
    explicit TestPackage(std::string folder, bool ownLines = false) : MachinePackage(std::move(folder)), ownLines_(ownLines) {
        addControl<ReelControl>();
        addControl<BarControl>();
    }
    Value resourceData() const override {
        return Value::record({{"aniList", Value::list({8830000})}, {"audioList", Value::list({888101})}});
    }
    // An empty function means that the package brings no evaluation of its own. The other case
    // ignores the cells and answers 9, which cannot be mistaken for the empty result seen when no
    // evaluation is set.
    app::SlotsManager::SingleLineWinCard singleLineWinCard() const override {
        if (!ownLines_) return {};
        return [](const app::SlotsManager::LineCells&) { return std::vector<std::int64_t>{9}; };
    }
    // Notes the id and reports the animation as handled. showWinAnimation is left to the base
    // class, whose answer is false.
    bool showShineAnimation(std::int64_t aniId, const engine::Vec2&) override {
        shines.push_back(aniId);
        return true;
    }
    std::vector<std::int64_t> shines;

private:
    bool ownLines_;
};

class PackageRegistryTest : public ::testing::Test {
protected:
    // The registries are shared by the whole process, so anything left in them would show up in
    // the next test. TearDown runs the same resets for whatever follows this suite.
    void SetUp() override {
        app::Command::reset();
        app::PackageRegistry::reset();
        app::ResourceManager::reset();
        app::SlotsManager::reset();
        engine::FileUtils::reset();
    }
    void TearDown() override { SetUp(); }

    // Goes through the path made from the id, because the factory looks controls up by path.
    static bool registered(const app::ModuleId& id) { return app::ControlFactory::has(app::ModuleRegistry::controlPath(id)); }

    apptest::LogCapture log;
};

// Adding a package just makes it known; activate() brings in its parts and deactivate() takes them
// out again. The local pointer and the registry share one object, so ids recorded through active()
// can be read from package.
TEST_F(PackageRegistryTest, APackageIsPlayableOnlyWhileItsMachineRuns) {
    auto package = std::make_shared<TestPackage>("test_machine", true);
    app::PackageRegistry::add(package);
    EXPECT_FALSE(registered(ReelControl::kModule));
    EXPECT_TRUE(app::SlotsManager::getSingleLineWinCard({}).empty());

    app::ResourceManager::addGameSearchPath("test_machine");
    ASSERT_TRUE(app::PackageRegistry::activate("test_machine"));
    EXPECT_EQ(app::PackageRegistry::active(), package);
    EXPECT_TRUE(registered(ReelControl::kModule));
    EXPECT_TRUE(registered(BarControl::kModule));
    EXPECT_EQ(app::Command::MvcEngine().getModuleConfig().get("TestWildControl")->controlPath,
              "app.game.ui.test_wild.control.TestWildControl");
    EXPECT_EQ(app::ResourceManager::loadResourceData().get("aniList"), Value::list({8830000}));
    EXPECT_EQ(app::SlotsManager::getSingleLineWinCard({}), std::vector<std::int64_t>{9});
    // Building the machine's reels keeps its line evaluation.
    app::SlotsManager::createSlots(std::vector<std::int64_t>{}, Value::record());
    EXPECT_EQ(app::SlotsManager::getSingleLineWinCard({}), std::vector<std::int64_t>{9});
    // What the win-line display may ask of the active package.
    EXPECT_TRUE(app::PackageRegistry::active()->showShineAnimation(8890000, {10, 20}));
    EXPECT_FALSE(app::PackageRegistry::active()->showWinAnimation(Value::record(), {10, 20}));
    EXPECT_EQ(package->shines, std::vector<std::int64_t>{8890000});

    app::PackageRegistry::deactivate("test_machine");
    app::ResourceManager::removeGameSearchPath("test_machine");
    EXPECT_FALSE(app::PackageRegistry::active());
    EXPECT_FALSE(registered(ReelControl::kModule));
    EXPECT_FALSE(registered(BarControl::kModule));
    EXPECT_TRUE(app::SlotsManager::getSingleLineWinCard({}).empty());
    // The folder is on the search path again but no package is active, so the missing record shows
    // that the path alone does not bring the resource list.
    app::ResourceManager::addGameSearchPath("test_machine");
    EXPECT_FALSE(app::ResourceManager::loadResourceData().isRecord());
}

TEST_F(PackageRegistryTest, OneActiveAtATimeAndAnUnknownFolderActivatesNothing) {
    auto first = std::make_shared<TestPackage>("first_machine", true);
    auto second = std::make_shared<TestPackage>("second_machine");
    app::PackageRegistry::add(first);
    app::PackageRegistry::add(second);
    EXPECT_EQ(app::PackageRegistry::folders(), (std::vector<std::string>{"first_machine", "second_machine"}));

    ASSERT_TRUE(app::PackageRegistry::activate("first_machine"));
    // No deactivate() is needed before activating a second package: the first is taken out on the
    // way.
    ASSERT_TRUE(app::PackageRegistry::activate("second_machine"));
    EXPECT_EQ(app::PackageRegistry::active(), second);
    // The first one's evaluation went with it; the second has none.
    EXPECT_TRUE(app::SlotsManager::getSingleLineWinCard({}).empty());
    // Leaving a folder that is not the active one changes nothing.
    app::PackageRegistry::deactivate("first_machine");
    EXPECT_EQ(app::PackageRegistry::active(), second);

    // A failed activation does not fall back to the package that was running: second is active
    // before this call, and nothing is after it.
    EXPECT_FALSE(app::PackageRegistry::activate("no_such_machine"));
    EXPECT_TRUE(log.contains("no machine package is registered for 'no_such_machine'"));
    EXPECT_FALSE(app::PackageRegistry::active());
    EXPECT_FALSE(registered(ReelControl::kModule));

    // Replacing or removing the active package deactivates it first.
    ASSERT_TRUE(app::PackageRegistry::activate("first_machine"));
    // remove() has to undo the activation itself, or the controls of a package no longer in the
    // registry would stay in use.
    app::PackageRegistry::remove("first_machine");
    EXPECT_FALSE(app::PackageRegistry::active());
    EXPECT_FALSE(app::PackageRegistry::find("first_machine"));
    EXPECT_FALSE(registered(BarControl::kModule));
}

} // namespace
