/*
 * Drives a running scene the way a player would and reads it back: finding nodes by name or path,
 * stepping frames, sending touches and keys, and dumping the tree as text. The fixture builds a
 * panel with two nodes named "button" at different depths, so lookups have something to choose
 * between. Input tests attach a recorder to a node and compare the phases and points it saw with
 * the frames the director counted.
 */
#include "engine/EngineFixture.h"

#include "engine/action/MoveBy.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <limits>

using namespace engine;
using namespace enginetest;

namespace {

class Label : public Node {
public:
    std::string kindName() const override { return "Label"; }
    std::optional<std::string> describeText() const override { return text; }
    std::string text;
};

// Records the phases it sees, claiming touches on its box.
struct Recorder {
    std::vector<std::string> phases;
    std::vector<Vec2> points;
    void attach(const std::shared_ptr<Node>& node) {
        auto l = TouchListener::create();
        // The node owns the listener, so a strong pointer in the callback would form a cycle and
        // keep the node alive.
        std::weak_ptr<Node> weak = node;
        l->onTouchBegan = [this, weak](const Touch& t) {
            auto n = weak.lock();
            if (!n || !n->hitTest(t.location)) return false;
            phases.push_back("began");
            points.push_back(t.location);
            return true;
        };
        l->onTouchMoved = [this](const Touch& t) {
            phases.push_back("moved");
            points.push_back(t.location);
        };
        l->onTouchEnded = [this](const Touch& t) {
            phases.push_back("ended");
            points.push_back(t.location);
        };
        l->onTouchCancelled = [this](const Touch&) { phases.push_back("cancelled"); };
        l->setSwallowTouches(true);
        // Makes a release off the node arrive as "cancelled" instead of "ended", which the drag
        // test relies on.
        l->setEndOutsideAsCancel(true);
        node->addTouchListener(l);
    }
};

}  // namespace

class StageTest : public EngineTest {
protected:
    Stage stage;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> panel, button, deepButton;
    std::shared_ptr<Label> label;

    // The panel's corner is at (100, 100) and the button is centred at (200, 150) inside it, so
    // its centre in the world is (300, 250). The deeper button covers only the ten units at the
    // panel's corner, clear of that point.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        panel = named("panel", 400, 300);
        panel->setPosition(100, 100);
        scene->addChild(panel, 0, 12);
        auto group = named("group");
        panel->addChild(group);
        deepButton = named("button", 10, 10);  // deeper: found after the shallower one
        group->addChild(deepButton);
        button = named("button", 80, 40);
        button->setAnchorPoint({0.5, 0.5});
        button->setPosition(200, 150);
        panel->addChild(button);
        label = std::make_shared<Label>();
        label->setName("txt_percent");
        label->text = "42%";
        panel->addChild(label);
    }
};

TEST_F(StageTest, FindsByNameDirectChildrenFirstAndByPath) {
    EXPECT_EQ(stage.findByName("button"), button);
    EXPECT_EQ(stage.find("panel/group/button"), deepButton);
    EXPECT_EQ(stage.find("/panel/button"), button);
    EXPECT_EQ(stage.find("panel/missing/button"), nullptr);
    EXPECT_EQ(stage.find("nothing"), nullptr);
    // A path may start at a node found by name: the first such node under
    // which the rest goes on, past a scene child of that name without it.
    auto decoy = named("group");
    scene->addChild(decoy);
    EXPECT_EQ(stage.find("group/button"), deepButton);
    // The bare name gives the decoy, a direct child of the scene, although the panel's group was
    // added earlier.
    EXPECT_EQ(stage.find("group"), decoy);
    EXPECT_EQ(stage.find("group/missing"), nullptr);
    EXPECT_EQ(stage.find("missing/button"), nullptr);
    EXPECT_EQ(Stage::worldCentre(*button), (Vec2{300, 250}));
}

TEST_F(StageTest, StepsFramesAndSeconds) {
    button->runAction(MoveBy::create(1.0, {60, 0}));
    EXPECT_EQ(stage.stepSeconds(0.5), 30);
    // Half of the 60 units are done after 30 frames: 200 + 30.
    EXPECT_NEAR(button->getPositionX(), 230, 1e-9);
    EXPECT_EQ(stage.stepSeconds(0.1 * 5), 30);  // no extra frame from rounding
    EXPECT_EQ(button->getPositionX(), 260);
    EXPECT_EQ(director().getTotalFrames(), 60u);
    EXPECT_EQ(stage.framesFor(0), 0);
    // A huge time is clamped to the largest int instead of overflowing the conversion.
    EXPECT_EQ(stage.framesFor(1e300), std::numeric_limits<int>::max());
}

TEST_F(StageTest, TapPressAndDragGoThroughTheInputQueue) {
    Recorder r;
    r.attach(button);
    EXPECT_TRUE(stage.tap("button"));
    EXPECT_EQ(r.phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(r.points.front(), (Vec2{300, 250}));
    // One frame with the finger down and one to lift it.
    EXPECT_EQ(director().getTotalFrames(), 2u);

    r.phases.clear();
    const auto before = director().getTotalFrames();
    EXPECT_TRUE(stage.press("button", 0.7));
    EXPECT_EQ(director().getTotalFrames() - before, 43u);  // 42 frames down, one to lift
    EXPECT_EQ(r.phases, (std::vector<std::string>{"began", "ended"}));

    r.phases.clear();
    r.points.clear();
    stage.drag({300, 250}, {320, 250}, 2.0 / 60);
    // Two frames of dragging give two moves, the first halfway at x = 310, and the release
    // follows.
    EXPECT_EQ(r.phases, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(r.points[1], (Vec2{310, 250}));

    r.phases.clear();
    stage.drag({300, 250}, {900, 600});  // off the button: cancelled
    EXPECT_EQ(r.phases.back(), "cancelled");

    r.phases.clear();
    EXPECT_TRUE(stage.tap(*button));
    EXPECT_EQ(r.phases, (std::vector<std::string>{"began", "ended"}));
    button->setVisible(false);
    EXPECT_FALSE(stage.tap("button"));
    // A hidden node is refused even when it is passed directly and not looked up by name.
    EXPECT_FALSE(stage.press(*button, 1.0));
    EXPECT_FALSE(stage.tap("missing"));
}

TEST_F(StageTest, DragBetweenNodesAndKeys) {
    Recorder r;
    r.attach(panel);
    // The button has no listener here, so the touch on it is claimed by the panel, whose box holds
    // both ends of the drag.
    EXPECT_TRUE(stage.drag("button", "txt_percent"));
    EXPECT_EQ(r.points.front(), (Vec2{300, 250}));
    EXPECT_EQ(r.points.back(), (Vec2{100, 100}));  // a 0 x 0 label: its origin
    std::vector<KeyCode> keys;
    auto k = KeyListener::create();
    // Listens for the release, so one entry shows that key() also lets the key go.
    k->onKeyReleased = [&](KeyCode code) { keys.push_back(code); };
    panel->addKeyListener(k);
    stage.key(KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back}));
}

TEST_F(StageTest, ReadsTextsAndDumpsTheScene) {
    EXPECT_EQ(stage.textOf("txt_percent"), std::optional<std::string>("42%"));
    // A node without text and a missing node give the same answer, so a caller cannot tell them
    // apart by it.
    EXPECT_EQ(stage.textOf("panel"), std::nullopt);
    EXPECT_EQ(stage.textOf("missing"), std::nullopt);

    auto sprite = Sprite::create("public/btn_close_n.png");
    sprite->setName("close");
    sprite->setContentSize({64, 64});
    sprite->setOpacity(128);
    sprite->setVisible(false);
    scene->addChild(sprite, 3);
    label->text = "say \"hi\"";
    // Each level is indented by two spaces. The panel prints a tag and the sprite a z, while nodes
    // that were given neither leave the field out. Quotes inside a text are escaped, so each node
    // keeps to one readable line.
    EXPECT_EQ(stage.dump(),
              "Scene \"\" pos=(0,0) size=(1136,640) visible=true opacity=255\n"
              "  Node \"panel\" tag=12 pos=(100,100) size=(400,300) visible=true opacity=255\n"
              "    Node \"group\" pos=(0,0) size=(0,0) visible=true opacity=255\n"
              "      Node \"button\" pos=(0,0) size=(10,10) visible=true opacity=255\n"
              "    Node \"button\" pos=(200,150) size=(80,40) visible=true opacity=255\n"
              "    Label \"txt_percent\" pos=(0,0) size=(0,0) visible=true opacity=255 text=\"say \\\"hi\\\"\"\n"
              "  Sprite \"close\" z=3 pos=(0,0) size=(64,64) visible=false opacity=128 file=public/btn_close_n.png\n");
}
