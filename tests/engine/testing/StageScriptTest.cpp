/*
 * Runs small text scripts against a live scene and checks both their effect and the exact error of
 * a failing line. The fixture offers a button and a label that counts finished touches on it, so a
 * script can prove its own input worked by expecting a number. Cases are mostly tables of script
 * and message, run one after another on the same stage, so state left by one script is seen by the
 * next. Commands that need the game, such as screenshots, machines and server controls, go through
 * hooks that each test supplies or leaves out.
 */
#include "engine/EngineFixture.h"

#include "engine/input/TouchListener.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageScript.h"
#include "engine/ui/TextField.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;
using namespace enginetest;

namespace {

// Reports its text through describeText(), which is what lets a script's `expect count text` read
// it.
class Label : public Node {
public:
    std::string kindName() const override { return "Label"; }
    std::optional<std::string> describeText() const override { return text; }
    // Has to start as a number, because the touch handler parses it with std::stoi, which throws
    // on anything else.
    std::string text = "0";
};

}  // namespace

class StageScriptTest : public EngineTest {
protected:
    Stage stage;
    std::shared_ptr<Label> counter;
    std::shared_ptr<Node> button;
    // The base set-up comes first, before a scene is run. With its corner at (500, 100) and a size
    // of 100 x 50, the button has its centre at (550, 125), the point the scripts use when they
    // give coordinates.
    void SetUp() override {
        EngineTest::SetUp();
        auto scene = runScene();
        button = named("btn spin", 100, 50);
        button->setPosition(500, 100);
        scene->addChild(button);
        counter = std::make_shared<Label>();
        counter->setName("count");
        scene->addChild(counter);
        auto l = TouchListener::create();
        // Claims only touches that start on the button; one that starts elsewhere and is dragged
        // onto it is not counted.
        l->onTouchBegan = [this](const Touch& t) { return button->hitTest(t.location); };
        // Counts on release, so a tap and a long press each add exactly one.
        l->onTouchEnded = [this](const Touch&) { counter->text = std::to_string(std::stoi(counter->text) + 1); };
        button->addTouchListener(l);
    }
};

TEST_F(StageScriptTest, RunsASessionAndReportsTheFirstFailingLine) {
    std::string dumped;
    std::vector<std::string> shots;
    StageScript::Hooks hooks;
    hooks.output = [&](const std::string& s) { dumped += s; };
    hooks.screenshot = [&](const std::string& f) {
        shots.push_back(f);
        return true;
    };
    // The two taps and the press bring the counter to 3. The drag starts at (10, 10), off the
    // button, so its end there adds nothing. Of the 14 lines the comment and the blank one are not
    // counted as commands, which leaves 12.
    auto r = StageScript::run(stage,
                              "# a session\n"
                              "\n"
                              "tap \"btn spin\"\n"
                              "tap 550 125\n"
                              "press \"btn spin\" 0.5\n"
                              "drag 10 10 550 125 0.1\n"
                              "wait 1\n"
                              "frames 3\n"
                              "key back\n"
                              "expect count text \"3\"\n"
                              "expect \"btn spin\" visible\n"
                              "expect nothing missing\n"
                              "screenshot shot.png\n"
                              "dump\n",
                              hooks);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.commands, 12);
    EXPECT_EQ(shots, (std::vector<std::string>{"shot.png"}));
    EXPECT_NE(dumped.find("Label \"count\""), std::string::npos);

    struct Case {
        const char* script;
        int line;
        const char* error;
    };
    // The counter still reads 3 from the session above, which the first message relies on. Line
    // numbers start at 1, and a failure ends the run with that line. The screenshot case fails
    // because this run is given no hooks.
    for (const Case& c : {Case{"frames 1\nexpect count text \"9\"\nframes 1", 2, "text of 'count' is \"3\", not \"9\""},
                          Case{"tap ghost", 1, "no visible node 'ghost' to tap"},
                          Case{"frames 1.5", 1, "frames needs a count"},
                          Case{"type ghost hi", 1, "no visible text field 'ghost'"},
                          Case{"type 1 2 3 4", 1, "type needs a text field or a point, and the text"},
                          Case{"jump 3", 1, "unknown command 'jump'"},
                          Case{"expect \"btn spin text", 1, "unclosed quote"},
                          Case{"screenshot a.png", 1, ""}}) {
        SCOPED_TRACE(c.script);
        auto bad = StageScript::run(stage, c.script);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.line, c.line);
        // A case with an empty message checks only that the script fails and on which line.
        if (*c.error) {
            EXPECT_EQ(bad.error, "line " + std::to_string(c.line) + ": " + c.error);
        }
    }
}

// A time past the limit is refused before a frame is stepped: a typo there
// would otherwise run for hours (or overflow the frame count).
TEST_F(StageScriptTest, TimesOutOfRangeAreErrorsNotHangs) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The time is checked before anything else happens: `drag ghost` complains about 700 and not
    // about the missing node. 1e999 does not fit a double and so counts as no time at all, while
    // 1e12 parses and fails on its range. Messages repeat the word as it was written. At 60 frames
    // a second, 600 seconds are the 36000 frames allowed to `frames`.
    for (const Case& c : {Case{"wait -1", "wait takes 0 to 600 seconds, not -1"},
                          Case{"wait 1e12", "wait takes 0 to 600 seconds, not 1e12"},
                          Case{"wait soon", "wait needs a time in seconds, not 'soon'"},
                          Case{"wait 1e999", "wait needs a time in seconds, not '1e999'"},
                          Case{"press \"btn spin\" 601", "press takes 0 to 600 seconds, not 601"},
                          Case{"press 10 10 1e300", "press takes 0 to 600 seconds, not 1e300"},
                          Case{"press 10,10 -2", "press takes 0 to 600 seconds, not -2"},
                          Case{"press 10 10 long", "press needs a time in seconds, not 'long'"},
                          Case{"drag 1 1 2 2 1e9", "drag takes 0 to 600 seconds, not 1e9"},
                          Case{"drag ghost \"btn spin\" 700", "drag takes 0 to 600 seconds, not 700"},
                          Case{"until scene LoginScene 86400", "until takes 0 to 600 seconds, not 86400"},
                          Case{"frames 36001", "frames takes 0 to 36000 frames, not 36001"}}) {
        SCOPED_TRACE(c.script);
        // Compared again after the run, to show that the refused command did not step even one
        // frame.
        const auto frames = director().getTotalFrames();
        auto r = StageScript::run(stage, c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, std::string("line 1: ") + c.error);
        EXPECT_EQ(director().getTotalFrames(), frames);
    }
    // The limit itself is a time.
    auto r = StageScript::run(stage, "press 10 10 0\ndrag 1 1 2 2 0\nwait 0.5");
    EXPECT_TRUE(r.ok) << r.error;
}

// `type` at a point taps there, and the field the tap focused takes the text;
// a field focused before never takes it.
TEST_F(StageScriptTest, TypesIntoTheFieldAtAPoint) {
    auto field = TextField::create();
    field->setName("username");
    field->setContentSize({200, 40});
    field->setPosition(300, 300);  // anchor 0.5: covers 200..400 x 280..320
    stage.scene()->addChild(field);
    auto other = TextField::create();
    other->setName("password");
    other->setContentSize({200, 40});
    other->setPosition(300, 400);
    stage.scene()->addChild(other);

    auto r = StageScript::run(stage,
                              "type 300,300 ann\n"
                              "type 390 285 \" lee\"\n"
                              "type password secret\n"
                              "expect text username \"ann lee\"\n"
                              "expect text password secret\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(field->isFocused());

    // Focuses the other field beforehand, so the unchanged "secret" below shows that text aimed at
    // an empty spot does not fall through to whatever has the focus.
    other->attachWithIME();
    r = StageScript::run(stage, "type 900,600 stray");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 1: no text field at 900,600");
    EXPECT_EQ(other->getString(), "secret");
    EXPECT_EQ(field->getString(), "ann lee");
}

TEST_F(StageScriptTest, RunsFromAFile) {
    const std::string path = ::testing::TempDir() + "stage_script_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before the script is run.
        std::ofstream out(path);
        // With Windows line ends the carriage return must not stay on the last word, or the
        // expected text would be "1\r" and not match.
        out << "tap \"btn spin\"\r\nexpect count text 1\r\n";
    }
    auto r = StageScript::runFile(stage, path);
    EXPECT_TRUE(r.ok) << r.error;
    // Removing the file here also turns its path into the missing file of the first case below.
    std::remove(path.c_str());

    // A missing file, a folder (which opens as an empty stream) and a file
    // that cannot be read fail instead of passing as an empty script.
    const std::string folder = ::testing::TempDir() + "stage_script_folder";
    std::filesystem::create_directories(folder);
    const std::string locked = ::testing::TempDir() + "stage_script_locked.txt";
    // The temporary stream is closed at the end of this statement, before the permissions are
    // taken away.
    std::ofstream(locked) << "frames 1\n";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Asks the system whether the lock works for this user; if the file still opens, its case is
    // skipped below.
    const bool lockHolds = !std::ifstream(locked);  // not when run as root
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{path, "script '" + path + "' cannot be read"},
                          Case{folder, "script '" + folder + "' is a folder"},
                          Case{locked, "script '" + locked + "' cannot be read"}}) {
        if (c.path == locked && !lockHolds) continue;
        SCOPED_TRACE(c.path);
        auto bad = StageScript::runFile(stage, c.path);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.line, 0);
        EXPECT_EQ(bad.error, c.error);
    }
    std::filesystem::remove(locked);
    std::filesystem::remove(folder);
}

// `machine ID` hands a whole id to the game's hook; anything else, or no
// hook, fails its line.
TEST_F(StageScriptTest, MachineAsksTheGameToEnterAMachineById) {
    std::vector<long> asked;
    StageScript::Hooks hooks;
    hooks.enterMachine = [&](long id) {
        asked.push_back(id);
        // Refuses only 9, so one table can cover both a malformed id and a well-formed one that
        // the game turns down.
        return id != 9;
    };
    auto r = StageScript::run(stage, "machine 4\nmachine 1", hooks);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(asked, (std::vector<long>{4, 1}));
    struct Case {
        const char* script;
        const char* error;
    };
    // Zero, a fraction, a word and no argument at all get the same usage message; only 9 reaches
    // the hook and gets the other one.
    for (const Case& c : {Case{"machine", "machine needs a machine id"}, Case{"machine 0", "machine needs a machine id"},
                          Case{"machine 2.5", "machine needs a machine id"},
                          Case{"machine five", "machine needs a machine id"},
                          Case{"machine 9", "machine 9 cannot be entered"}}) {
        SCOPED_TRACE(c.script);
        auto failed = StageScript::run(stage, c.script, hooks);
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(failed.error, std::string("line 1: ") + c.error);
    }
    // The id is valid here, so the failure comes from the hook that was not set.
    EXPECT_EQ(StageScript::run(stage, "machine 1").error, "line 1: machines need the game's machine hook");
}

// `server CONTROL [JSON]` hands the control's name and its JSON (an empty
// object when none) to the game's hook; a name that is not a plain word
// never reaches it, and a refusal fails the line with the reason.
TEST_F(StageScriptTest, ServerHandsATestControlToTheGame) {
    std::vector<std::pair<std::string, std::string>> asked;
    StageScript::Hooks hooks;
    hooks.serverControl = [&](const std::string& control, const std::string& json) {
        asked.emplace_back(control, json);
        // The returned text is the reason for a refusal; returning none means the control was
        // accepted.
        return control == "time" ? std::string() : std::string("HTTP 404 unknown admin path");
    };
    // Quotes are escaped twice, once for C++ and once for the script. The script itself reads
    // "{\"advance\": 3600}" and the hook receives {"advance": 3600}.
    auto r = StageScript::run(stage, "server time \"{\\\"advance\\\": 3600}\"\nserver time", hooks);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"time", "{\"advance\": 3600}"}, {"time", "{}"}}));
    asked.clear();
    struct Case {
        const char* script;
        const char* error;
    };
    const char* usage = "server needs a control name (letters) and at most one JSON object";
    // "Time" is refused as well, so capitals do not count as letters here. The first four cases
    // stop before the hook, and only "nothing" is passed on, which is the single request counted
    // below.
    for (const Case& c : {Case{"server", usage}, Case{"server ../quit", usage}, Case{"server Time", usage},
                          Case{"server time {} {}", usage},
                          Case{"server nothing", "server nothing: HTTP 404 unknown admin path"}}) {
        SCOPED_TRACE(c.script);
        auto failed = StageScript::run(stage, c.script, hooks);
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(failed.error, std::string("line 1: ") + c.error);
    }
    EXPECT_EQ(asked.size(), 1u) << "only the well-formed control was asked for";
    EXPECT_EQ(StageScript::run(stage, "server time").error, "line 1: server controls need the game's server hook");
}
