// The reference package in the game: every machine of the sample tables
// opens from its scene with its package's modules and five running reels,
// plays a winning spin whose line shows over the reels until the next
// spin, and leaves nothing of its package, reels or controls behind when
// the player goes back to the lobby; its paytable opens from the bar.

#include "app/entry/EntryFixture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/game/scenes/MachineScene.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/util/Notify.h"
#include "app/game/ui/line/control/SlotsLineControl.h"
#include "app/game/ui/line/view/SlotsLinePanel.h"
#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "packages/reference/ReferenceMachines.h"
#include "support/RecordingLink.h"

namespace entrytest {
namespace {

using core::Value;

class ReferencePackageTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        startGame();
        link = testsupport::RecordingLink::install();
        app::GameManager::initSceneAndState("LobbyScene");
        stage.stepFrames(1);
    }
    void TearDown() override {
        app::ServerLink::set(nullptr);
        EntryTest::TearDown();
    }

    std::shared_ptr<testsupport::RecordingLink> link;
};

TEST_F(ReferencePackageTest, EveryMachineOpensPlaysASpinAndLeavesNothingBehind) {
    const char* scenes[] = {"MagicWildScene", "HoldWildScene", "DropWildScene", "StepWildScene", "JackpotWildScene",
                            "FloatWildScene"};
    for (const auto& machine : refpkg::kMachines) {
        SCOPED_TRACE(machine.id);
        const std::string sceneName = scenes[machine.id - 1];
        auto& model = *app::GameDataCenter::instance().MachineInfo;
        ASSERT_TRUE(model.fillData(Value::record({{"machineID", machine.id}})));
        apptest::LogCapture log;
        ASSERT_TRUE(app::GameManager::initSceneAndState(sceneName, Value::record({{"isResLoading", true}})));
        const std::string bar(machine.interface);
        for (int n = 0; n < 600 && !isOpen(bar); ++n) stage.stepFrames(1);
        ASSERT_TRUE(isOpen(bar));
        ASSERT_EQ(app::PackageRegistry::active()->folder(), machine.folder);

        // Every module of the scene but the top bar is the package's.
        auto scene = std::dynamic_pointer_cast<app::MachineScene>(app::Command::getCurScene().scene);
        ASSERT_TRUE(scene);
        for (const auto& name : scene->getModules()) EXPECT_TRUE(isOpen(name)) << name;
        EXPECT_FALSE(log.contains("no control class"));
        EXPECT_EQ(app::SlotsManager::slots().size(), 5u);
        EXPECT_TRUE(app::SlotsManager::isStarted());
        EXPECT_EQ(app::ResourceManager::loadResourceData().get("aniList").size(), 2u);
        EXPECT_FALSE(app::ResourceManager::loadResourceData().get("audioList").empty());
        EXPECT_EQ(static_cast<bool>(stage.find("machineBackground")), true) << "the backdrop";

        // A spin with a result of the strips' first rows, won on the
        // machine's first line, then one that wins nothing.
        auto control = app::Command::getModuleAs<app::SlotsInterfaceControl>(bar);
        app::GameDataCenter::instance().UserInfo->set("gold", 1000);
        Value matrix = Value::list();
        for (int reel = 0; reel < 5; ++reel)
            for (std::int64_t r = 1; r <= model.getRows(); ++r) matrix.push(r);
        auto spinTo = [&](const Value& winLines) {
            control->normalSpin();
            ASSERT_EQ(link->named("user.spinStart").size(), 1u);
            Value reply = Value::record({{"curMatrixList", matrix}, {"winGold", 0}, {"messageType", "user.spinStartResp"}});
            if (!winLines.isAbsent()) reply.set("winLineList", winLines);
            ASSERT_TRUE(app::GameDataCenter::instance().SpinInfo->fillData(reply));
            app::Notify::dispatch("user.spinStartResp", reply);
            for (int n = 0;
                 n < 900 && control->getPanel()->getCurState() != app::SlotsInterfacePanel::State_NormalSpin_ON; ++n)
                stage.stepFrames(1);
            EXPECT_EQ(control->getPanel()->getCurState(), app::SlotsInterfacePanel::State_NormalSpin_ON);
            link->sent.clear();
        };
        const Value firstLine = app::ConfigDataCenter::getData("dict_machine", machine.id).get("used_lines").at(0);
        spinTo(Value::list({firstLine}));

        // The line flashes over the reels and keeps coming back.
        auto lines = app::Command::getModuleAs<app::SlotsLineControl>(std::string(machine.line));
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->getPanel()->lineCount(), 1u);
        EXPECT_EQ(lines->getLineList(), Value::list({firstLine}));
        EXPECT_TRUE(lines->getPanel()->getLine(1)->isVisible());
        EXPECT_TRUE(lines->isRepeating());
        const engine::Rect reels = stage.find("reelArea")->getWorldBoundingBox();
        const engine::Rect area = lines->getPanel()->getLineArea()->getWorldBoundingBox();
        EXPECT_NEAR(area.origin.x + area.size.width / 2, reels.origin.x + reels.size.width / 2, 2.0);
        EXPECT_NEAR(area.origin.y + area.size.height / 2, reels.origin.y + reels.size.height / 2, 2.0);
        // The next spin takes them away.
        spinTo(Value());
        EXPECT_EQ(lines->getPanel()->lineCount(), 0u);
        EXPECT_FALSE(lines->isRepeating());

        // The bar's paytable button opens the machine's paytable.
        control->getPanel()->onPaytableCallback(nullptr);
        ASSERT_TRUE(isOpen(std::string(machine.paytable)));
        const std::string pays = stage.textOf("paysLabel").value_or("");
        EXPECT_NE(pays.find("symbol_01   3: 50   4: 250   5: 1000"), std::string::npos) << pays;
        EXPECT_NE(pays.find("symbol_12 (scatter: free spins)   3: 10"), std::string::npos) << pays;

        app::GameManager::initSceneAndState("LobbyScene");
        stage.stepFrames(1);
        EXPECT_FALSE(app::PackageRegistry::active());
        EXPECT_TRUE(app::SlotsManager::slots().empty());
        EXPECT_FALSE(app::ControlFactory::has(app::ResourceManager::controlPath(machine.moduleFolder, bar)));
        EXPECT_FALSE(app::ControlFactory::has(app::ResourceManager::controlPath(machine.moduleFolder, machine.reels)));
        EXPECT_FALSE(isOpen(std::string(machine.paytable)));
    }
}

} // namespace
} // namespace entrytest
