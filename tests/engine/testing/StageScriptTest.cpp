#include "engine/EngineFixture.h"

#include "engine/input/TouchListener.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageScript.h"

#include <cstdio>
#include <fstream>

using namespace engine;
using namespace enginetest;

namespace {

class Label : public Node {
public:
    std::string kindName() const override { return "Label"; }
    std::optional<std::string> describeText() const override { return text; }
    std::string text = "0";
};

}  // namespace

class StageScriptTest : public EngineTest {
protected:
    Stage stage;
    std::shared_ptr<Label> counter;
    std::shared_ptr<Node> button;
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
        l->onTouchBegan = [this](const Touch& t) { return button->hitTest(t.location); };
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
    for (const Case& c : {Case{"frames 1\nexpect count text \"9\"\nframes 1", 2, "text of 'count' is \"3\", not \"9\""},
                          Case{"tap ghost", 1, "no visible node 'ghost' to tap"},
                          Case{"wait -1", 1, "wait needs a time in seconds"},
                          Case{"frames 1.5", 1, "frames needs a count"},
                          Case{"jump 3", 1, "unknown command 'jump'"},
                          Case{"expect \"btn spin text", 1, "unclosed quote"},
                          Case{"screenshot a.png", 1, ""}}) {
        SCOPED_TRACE(c.script);
        auto bad = StageScript::run(stage, c.script);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.line, c.line);
        if (*c.error) {
            EXPECT_EQ(bad.error, "line " + std::to_string(c.line) + ": " + c.error);
        }
    }
}

TEST_F(StageScriptTest, RunsFromAFile) {
    const std::string path = ::testing::TempDir() + "stage_script_test.txt";
    {
        std::ofstream out(path);
        out << "tap \"btn spin\"\r\nexpect count text 1\r\n";
    }
    auto r = StageScript::runFile(stage, path);
    EXPECT_TRUE(r.ok) << r.error;
    std::remove(path.c_str());
    EXPECT_FALSE(StageScript::runFile(stage, path).ok);
}
