// The session script against the running game: scenes and modules by name,
// widgets by the callback their layout names, typing, waiting for a
// condition, and the first failing line named.

#include "app/entry/EntryFixture.h"

#include "app/base/UITag.h"
#include "engine/testing/StageScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

#include <fstream>
#include <sstream>

namespace entrytest {
namespace {

// Runs session scripts on a started game and checks the result they return: success, number of
// commands, failing line and error text. Hooks answer the script's questions about the current
// scene and open modules. The set-up places a button and a text field on the login scene's ui
// layer, so the scripts have known targets at known points. A click on the button is counted and
// asks for the lobby, which opens on the next frame.
class ScriptCommandsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        startGame();
        hooks.sceneName = [] { return app::Command::getCurScene().name; };
        hooks.moduleOpen = [](const std::string& name) { return app::Command::getModule(name) != nullptr; };

        // This layer belongs to the scene that startGame() opened, so it can be fetched only after
        // that call, and its widgets leave with the login scene.
        auto ui = app::Command::getUILayerWithTag("", app::UITag::Common::uiTag);
        auto guest = engine::Button::create();
        guest->setName("btn_guest");
        guest->setContentSize({200, 80});
        guest->setPosition({300, 200});
        // Scripts find the button by this name, as in "tap @onLoginWithGuestClick". The click
        // itself is handled by the listener below.
        guest->setCallbackName("onLoginWithGuestClick");
        guest->addClickEventListener([this](const engine::Widget::Ptr&) {
            ++clicks;
            app::GameManager::initSceneAndState("LobbyScene");
        });
        ui->addChild(guest);
        field = engine::TextField::create("number");
        field->setName("txt_number");
        field->setContentSize({200, 40});
        field->setPosition({600, 200});
        ui->addChild(field);
    }

    engine::StageScript::Result run(const std::string& script) { return engine::StageScript::run(stage, script, hooks); }

    engine::StageScript::Hooks hooks;
    // Holding the field here keeps it alive after the lobby has replaced its scene, so a test can
    // still read the typed text.
    std::shared_ptr<engine::TextField> field;
    int clicks = 0;
};

TEST_F(ScriptCommandsTest, ASessionTypesTapsByCallbackAndWaitsForTheNextScene) {
    const auto r = run(R"(# a guest login, end to end
expect scene LoginScene
expect visible @onLoginWithGuestClick
type txt_number 12345
expect text txt_number 12345
tap @onLoginWithGuestClick
until scene LobbyScene 5
until module LobbyControl 5
expect module TopBarControl
)");
    EXPECT_TRUE(r.ok) << r.error;
    // The comment on the script's first line is not counted as a command.
    EXPECT_EQ(r.commands, 8);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->getString(), "12345");
}

TEST_F(ScriptCommandsTest, PointsAndTouchesActInDesignCoordinates) {
    // The touch only asks for the lobby. Without the one frame after it, the scene would still be
    // LoginScene.
    const auto r = run("touch 300 200\nframes 1\nexpect scene LobbyScene\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(clicks, 1);
    // The button is gone with the login scene, yet the line succeeds: a tap at a point names no
    // node that could be missing. A comma may part the coordinates as well as a space.
    EXPECT_TRUE(run("tap 300,200\n").ok);
}

TEST_F(ScriptCommandsTest, TheFirstFailingLineIsNamed) {
    struct Case {
        std::string script;
        int line;
        std::string error;
    };
    const Case cases[] = {
        {"frames 1\nexpect scene LobbyScene\n", 2, "the scene is 'LoginScene', not 'LobbyScene'"},
        {"expect module NoSuchControl\n", 1, "no open module 'NoSuchControl'"},
        {"\n# nothing\ntap @onNobody\n", 3, "no visible node '@onNobody' to tap"},
        {"until scene LobbyScene 0.05\n", 1, "still not so after 0.05 s"},
        {"type btn_guest hello\n", 1, "no visible text field 'btn_guest'"},
        {"expect text txt_number \"x\"\n", 1, "text of 'txt_number' is \"\", not \"x\""},
        {"until scene\n", 1, "until needs a condition and a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = run(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST_F(ScriptCommandsTest, DumpWritesTheSceneToAFile) {
    const std::string path = testing::TempDir() + "scene_dump.txt";
    ASSERT_TRUE(run("dump " + path + "\n").ok);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.str().rfind("Scene \"LoginScene\"", 0), 0u);
    EXPECT_NE(text.str().find("btn_guest"), std::string::npos);
    EXPECT_FALSE(run("dump /no/such/folder/dump.txt\n").ok);
}

} // namespace
} // namespace entrytest
