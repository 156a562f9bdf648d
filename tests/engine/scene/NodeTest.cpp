/*
 * Checks the node tree: child order and lookup, enter and exit hooks, the life of timers and
 * actions, transforms, hit tests, and opacity and colour passed down from parents. Tests about
 * running nodes hang them under the scene from runScene and advance time with frames; the purely
 * geometric ones use a bare root and need no frame. Hook order is read from a journal shared by
 * the nodes of a test. Since nodes are held by shared pointers, a local variable keeps a removed
 * node alive so that it can be inspected or added again.
 */
#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveBy.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace engine;
using namespace enginetest;

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;
Journal journal() { return std::make_shared<std::vector<std::string>>(); }

// Allows for rounding, since rotated and scaled points rarely come out exact.
void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

}  // namespace

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenKeepInsertionOrderWhileDrawingFollowsZThenArrival) {
    auto root = Node::create();
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);

    std::vector<std::string> inserted;
    for (auto& n : root->getChildren()) inserted.push_back(n->getName());
    EXPECT_EQ(inserted, (std::vector<std::string>{"a", "b", "c", "d"}));

    auto drawNames = [&] {
        std::vector<std::string> out;
        for (auto* n : root->childrenInDrawOrder()) out.push_back(n->getName());
        return out;
    };
    // b has z -1 and d has 0; a and c share 1, so the one added first is drawn first.
    EXPECT_EQ(drawNames(), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Changing z counts as arriving anew among equals.
    a->setLocalZOrder(0);
    // The trip through 0 ends at the old z, so a's place among equals is all that changes: it now
    // follows c.
    a->setLocalZOrder(1);
    EXPECT_EQ(drawNames(), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(NodeTest, LookupsByTagAndNameSeeOnlyDirectChildrenFirstWins) {
    auto root = Node::create();
    auto first = named("x"), second = named("x"), deep = named("deep");
    // The third argument is the tag. Both children share tag 7 and the name "x", so the lookups
    // have to choose.
    root->addChild(first, 0, 7);
    root->addChild(second, 0, 7);
    first->addChild(deep, 0, 9);
    EXPECT_EQ(root->getChildByTag(7), first);
    EXPECT_EQ(root->getChildByName("x"), first);
    // The tag exists, but on a grandchild, and the lookup does not descend.
    EXPECT_EQ(root->getChildByTag(9), nullptr);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(deep->getParent(), first.get());
}

TEST_F(NodeTest, EnterAndExitRecurseSynchronouslyAndReAddEntersAgain) {
    auto scene = runScene();
    auto j = journal();
    auto parent = JournalNode::create("parent", j);
    auto child = JournalNode::create("child", j);
    parent->addChild(child);
    EXPECT_TRUE(j->empty());  // not in the running scene yet
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    // The enter hooks have run by the time addChild returns, parent before child; no frame is
    // needed.
    EXPECT_EQ(*j, (std::vector<std::string>{"enter:parent", "enter:child"}));
    EXPECT_TRUE(child->isRunning());

    j->clear();
    parent->removeFromParent();
    // Exit runs in the same order as enter, parent first, not in reverse.
    EXPECT_EQ(*j, (std::vector<std::string>{"exit:parent", "exit:child"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());

    j->clear();
    scene->addChild(parent);
    EXPECT_EQ(*j, (std::vector<std::string>{"enter:parent", "enter:child"}));
}

TEST_F(NodeTest, HooksThatChangeTheTreeDoNotDoubleNotify) {
    auto scene = runScene();
    auto j = journal();

    // An exit hook that removes a sibling: the sibling exits once.
    struct Remover : JournalNode {
        using JournalNode::JournalNode;
        // Set after construction and may stay null, which makes the hook a plain journal entry.
        std::shared_ptr<Node> victim;
        void onExit() override {
            // The base hook writes the journal line, so calling it first puts "exit:remover" ahead
            // of the victim's line.
            JournalNode::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    auto holder = JournalNode::create("holder", j);
    auto remover = std::make_shared<Remover>("remover", j);
    auto victim = JournalNode::create("victim", j);
    remover->victim = victim;
    holder->addChild(remover);
    holder->addChild(victim);
    scene->addChild(holder);
    j->clear();
    // Exiting the holder walks its children. The remover's hook takes the next child out during
    // that walk, so the walk must cope with a shrinking list and not notify the victim a second
    // time.
    holder->removeFromParent();
    EXPECT_EQ(*j, (std::vector<std::string>{"exit:holder", "exit:remover", "exit:victim"}));
    // The victim was detached by the hook; the remover is still a child, because removing the
    // holder does not take its own subtree apart.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

TEST_F(NodeTest, AThrowingHookIsLoggedAndTheTreeStaysConsistent) {
    struct Bad : Node {
        // Never reaches the base hook, yet node and child are expected to be running: neither the
        // running state nor the descent to children may depend on the hook finishing.
        void onEnter() override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto scene = runScene();
    auto bad = std::make_shared<Bad>();
    auto child = named("child");
    bad->addChild(child);
    scene->addChild(bad);
    EXPECT_TRUE(bad->isRunning());
    EXPECT_TRUE(child->isRunning());
    ASSERT_FALSE(lines.empty());
    // The text of the exception must reach the log, here as the last line written.
    EXPECT_NE(lines.back().find("boom"), std::string::npos);
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersOfTheSubtreeButKeepsTheNodeUsable) {
    auto scene = runScene();
    auto parent = named("parent");
    auto child = named("child");
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->scheduleUpdate([&](double) { ++ticks; });
    child->runAction(MoveBy::create(1.0, {100, 0}));
    frames(1);
    EXPECT_EQ(ticks, 1);

    // Clean-up is asked of the parent but has to reach the child, which owns the timer and the
    // action.
    parent->removeFromParent(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(parent);
    frames(3);
    // The node is back in the scene for three frames and the old timer stays silent, so clean-up
    // ended it instead of pausing it.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director().getScheduler().size(), 0u);

    // Without clean-up, actions and timers pause while out of the scene and go on after.
    child->scheduleUpdate([&](double) { ++ticks; });
    child->runAction(MoveBy::create(1.0, {60, 0}));
    // Taken after the earlier move was cut short, so later positions are measured from here and
    // not from zero.
    const double x0 = child->getPositionX();
    parent->removeFromParent(false);
    frames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(child->getPositionX(), x0);
    scene->addChild(parent);
    frames(1);
    EXPECT_EQ(ticks, 2);
    // 60 units in one second make 1 unit per frame at 60 frames a second. The five frames spent
    // outside the scene add nothing.
    EXPECT_NEAR(child->getPositionX(), x0 + 1.0, 1e-9);
}

TEST_F(NodeTest, TimersAndActionsDieWithTheirNode) {
    auto scene = runScene();
    int ticks = 0;
    std::weak_ptr<Node> watch;
    {
        auto n = named("short-lived");
        watch = n;
        scene->addChild(n);
        n->scheduleUpdate([&](double) { ++ticks; });
        n->schedule([&](double) { ++ticks; }, 0.1);
        // Far longer than the frames run below, so the action cannot end by itself and hide a
        // leak.
        n->runAction(Delay::create(10));
        n->removeFromParent(false);  // no clean-up: only destruction ends them
    }
    // Timers and a running action are still registered at this point, so neither may hold a strong
    // reference to the node.
    EXPECT_TRUE(watch.expired());
    // About half a second, enough for the 0.1 second timer to come due several times if it had
    // survived.
    frames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().getScheduler().size(), 0u);
    EXPECT_EQ(director().getActionManager().targetCount(), 0u);
}

TEST_F(NodeTest, AddingUnderItselfOrADescendantIsRefused) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    auto a = named("a"), b = named("b");
    a->addChild(b);
    // a is already the parent of b, so accepting this would close a cycle of shared pointers.
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(nullptr);
    // The null child is not stored: b is still the single entry.
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ReparentingMovesTheNodeAndKeepsItsActions) {
    auto scene = runScene();
    auto left = named("left"), right = named("right"), item = named("item");
    scene->addChild(left);
    scene->addChild(right);
    left->addChild(item);
    item->runAction(MoveBy::create(1.0, {60, 0}));
    // No removal beforehand: addChild takes the node out of its old parent, and does so without
    // clean-up, or the action would be gone.
    right->addChild(item);
    EXPECT_EQ(left->getChildrenCount(), 0u);
    EXPECT_EQ(item->getParent(), right.get());
    EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeTest, RemoveAllChildrenExitsEachAndDetachesThem) {
    auto scene = runScene();
    auto j = journal();
    auto a = JournalNode::create("a", j), b = JournalNode::create("b", j);
    scene->addChild(a);
    scene->addChild(b);
    j->clear();
    scene->removeAllChildren();
    EXPECT_EQ(*j, (std::vector<std::string>{"exit:a", "exit:b"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The local pointer keeps a alive, so its link to the parent must be cleared and not left
    // behind.
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, TransformsHonourAnchorScaleAndClockwiseRotation) {
    auto root = Node::create();  // at the origin, identity
    auto box = named("box", 100, 50);
    root->addChild(box);
    box->setAnchorPoint({0.5, 0.5});
    box->setPosition(200, 100);
    // The anchor sits on the position.
    expectNear(box->convertToWorldSpace({50, 25}), {200, 100});
    // The anchor is the centre, (50, 25) inside the box, so the corner lies at 200 - 50 and 100 -
    // 25.
    expectNear(box->convertToWorldSpace({0, 0}), {150, 75});

    box->setScale(2.0, 3.0);
    // Scaling works outward from the anchor: 200 - 2 * 50 = 100 and 100 - 3 * 25 = 25.
    expectNear(box->convertToWorldSpace({0, 0}), {100, 25});

    box->setScale(1.0);
    box->setRotation(90);  // clockwise: the box's right side points down
    // This point lies 50 to the right of the anchor and ends up 50 below it; the next lies 25
    // above and ends up 25 to the right.
    expectNear(box->convertToWorldSpace({100, 25}), {200, 50});
    expectNear(box->convertToWorldSpace({50, 50}), {225, 100});
    box->setRotation(30);
    // At 30 degrees the 50 units split into 50 * cos 30 across and 50 * sin 30 = 25 down, so y is
    // 100 - 25 = 75.
    expectNear(box->convertToWorldSpace({100, 25}), {200 + 50 * std::sqrt(3.0) / 2, 75});
    expectNear(box->convertToNodeSpace(box->convertToWorldSpace({7, 9})), {7, 9});
    box->setRotation(-270);  // a quarter turn either way comes out exact
    // Compared without tolerance on purpose: -270 is the same turn as 90, and quarter turns must
    // not carry the rounding of sine and cosine.
    EXPECT_EQ(box->convertToWorldSpace({100, 25}), (Vec2{200, 50}));
    // An absurd angle must still give finite coordinates.
    box->setRotation(1e300);
    EXPECT_TRUE(std::isfinite(box->convertToWorldSpace({1, 1}).x));
    box->setRotation(0);

    // Round trip and nesting.
    auto inner = named("inner", 10, 10);
    box->addChild(inner);
    inner->setPosition(10, 5);
    const Vec2 w = inner->convertToWorldSpace({3, 4});
    expectNear(inner->convertToNodeSpace(w), {3, 4});
    // A node's world position is its position mapped through the parent, here (10, 5) in the box.
    expectNear(inner->getWorldPosition(), box->convertToWorldSpace({10, 5}));
}

// The local transform is kept between frames; every change it depends on,
// made after it was last read, must show in the next read and in the next
// frame's draw state.
TEST_F(NodeTest, KeptTransformsFollowEveryChangeMadeAfterTheyWereRead) {
    auto scene = runScene();
    auto renderer = std::make_shared<HeadlessRenderer>();
    director().setRenderer(renderer);
    auto left = named("left", 10, 10), right = named("right", 10, 10);
    left->setPosition(100, 0);
    right->setPosition(0, 300);
    // The turn makes the two parents differ by more than an offset, so a world transform kept from
    // the old parent would show after the move.
    right->setRotation(90);
    scene->addChild(left);
    scene->addChild(right);
    auto box = Sprite::create("box.png");
    box->setName("box");
    box->setContentSize({40, 20});
    left->addChild(box);

    // The same geometry on a node whose transform was never read.
    auto fresh = [](const Node& n) {
        // Copies the properties that the local transform depends on. A new property of that kind
        // has to be added here and to the list of changes, or this copy stops matching the box.
        auto f = Node::create();
        f->setContentSize(n.getContentSize());
        f->setAnchorPoint(n.getAnchorPoint());
        f->setIgnoreAnchorPointForPosition(n.isIgnoreAnchorPointForPosition());
        f->setPosition(n.getPosition());
        f->setScale(n.getScaleX(), n.getScaleY());
        f->setRotation(n.getRotation());
        return f->getNodeToParentTransform();
    };
    // Runs a frame and returns the world transform the renderer was given. It takes the first
    // record named "box", which relies on the records covering just the latest frame.
    auto drawnWorld = [&] {
        frames(1);
        for (const auto& r : renderer->records())
            if (r.name == "box") return r.state.world;
        ADD_FAILURE() << "box not drawn";
        return Transform{};
    };
    auto expectSame = [](const Transform& a, const Transform& b, const std::string& what) {
        // Walks the six coefficients in pairs; the label tells which change broke them.
        for (auto [x, y] : {std::pair{a.a, b.a}, {a.b, b.b}, {a.c, b.c}, {a.d, b.d}, {a.tx, b.tx}, {a.ty, b.ty}})
            EXPECT_NEAR(x, y, 1e-9) << what;
    };

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on the same box, so each one is checked on top of those before it.
    const std::vector<Change> changes = {
        {"position", [&] { box->setPosition(12, 34); }},
        {"position x", [&] { box->setPositionX(-5); }},
        {"position y", [&] { box->setPositionY(7.5); }},
        {"scale", [&] { box->setScale(2); }},
        {"scale pair", [&] { box->setScale(0.5, 3); }},
        {"scale x", [&] { box->setScaleX(-1); }},
        {"scale y", [&] { box->setScaleY(1.25); }},
        {"rotation", [&] { box->setRotation(30); }},
        {"quarter turn", [&] { box->setRotation(-90); }},
        {"anchor", [&] { box->setAnchorPoint({0, 1}); }},
        {"corner placement", [&] { box->setIgnoreAnchorPointForPosition(true); }},
        {"content size", [&] { box->setContentSize({64, 8}); }},
        {"flip (drawn by the renderer, no part of the transform)", [&] { box->setFlippedX(true); }},
    };
    for (const Change& c : changes) {
        drawnWorld();  // read and keep the current transform
        c.apply();
        // Checked twice: first by reading the node directly, then through the next frame's draw
        // state, where the parent's transform comes in on the left.
        expectSame(box->getNodeToParentTransform(), fresh(*box), c.what);
        expectSame(drawnWorld(), left->getNodeToWorldTransform() * fresh(*box), c.what);
    }

    // A new parent changes the world transform, not the local one.
    const Vec2 before = box->convertToWorldSpace({0, 0});
    // Moves the box out of left; its own properties stay as the loop left them, so the fresh copy
    // still serves for comparison.
    right->addChild(box);
    expectSame(drawnWorld(), right->getNodeToWorldTransform() * fresh(*box), "new parent");
    EXPECT_NE(box->convertToWorldSpace({0, 0}), before);
    // And a change of the parent reaches the child drawn under it.
    right->setPosition(50, 50);
    expectSame(drawnWorld(), right->getNodeToWorldTransform() * fresh(*box), "parent moved");
    expectNear(box->convertToWorldSpace({0, 0}), right->convertToWorldSpace(box->getNodeToParentTransform().apply({0, 0})));
}

TEST_F(NodeTest, LayersPlaceTheirCornerButTurnAroundTheirCentre) {
    auto root = Node::create();
    auto layer = Layer::create();
    root->addChild(layer);
    layer->setContentSize({200, 100});
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getAnchorPoint(), (Vec2{0.5, 0.5}));
    // The anchor is the centre, yet the position places the lower left corner.
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    layer->setRotation(180);
    // The centre is at (10 + 100, 20 + 50) = (110, 70), and a half turn sends the corner to the
    // opposite side: (210, 120). The centre itself stays put.
    expectNear(layer->convertToWorldSpace({0, 0}), {210, 120});
    expectNear(layer->convertToWorldSpace({100, 50}), {110, 70});
}

TEST_F(NodeTest, HitTestIsInclusiveAndIgnoresTheAnchor) {
    auto root = Node::create();
    auto box = named("box", 100, 50);
    root->addChild(box);
    struct Case {
        Vec2 anchor;
        Vec2 position;
        Vec2 lowerLeft;
    };
    // Three anchors with matching positions that all describe the same rectangle, (10, 10) to
    // (110, 60); for the centre anchor, 60 - 50 = 10 and 35 - 25 = 10.
    for (const Case& c : {Case{{0, 0}, {10, 10}, {10, 10}}, Case{{0.5, 0.5}, {60, 35}, {10, 10}},
                          Case{{1, 1}, {110, 60}, {10, 10}}}) {
        box->setAnchorPoint(c.anchor);
        box->setPosition(c.position);
        EXPECT_TRUE(box->hitTest(c.lowerLeft));
        EXPECT_TRUE(box->hitTest(c.lowerLeft + Vec2{100, 50}));  // edges count
        EXPECT_TRUE(box->hitTest(c.lowerLeft + Vec2{50, 25}));
        EXPECT_FALSE(box->hitTest(c.lowerLeft + Vec2{-0.01, 0}));
        EXPECT_FALSE(box->hitTest(c.lowerLeft + Vec2{100.01, 50}));
    }
    // At scale zero the box has no area, and its transform has no inverse to bring the point into
    // node space.
    box->setScale(0);
    EXPECT_FALSE(box->hitTest({10, 10}));
}

TEST_F(NodeTest, OpacityCascadesByDefaultColourOnlyWhenAsked) {
    auto root = Node::create();
    auto panel = named("panel"), label = named("label");
    root->addChild(panel);
    panel->addChild(label);
    panel->setOpacity(128);
    label->setOpacity(255);
    // Displayed opacity is the product over 255: 128 * 255 / 255 = 128 here, and 128 * 128 / 255 =
    // 64 after rounding below.
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
    label->setOpacity(128);
    EXPECT_EQ(label->getDisplayedOpacity(), 64);
    panel->setCascadeOpacityEnabled(false);
    // With the cascade off at the panel, the label shows its own value again.
    EXPECT_EQ(label->getDisplayedOpacity(), 128);

    panel->setColor({128, 255, 0});
    EXPECT_EQ(label->getDisplayedColor(), Color3::white());
    panel->setCascadeColorEnabled(true);
    // The label is white, so multiplying by the panel's colour gives that colour unchanged.
    EXPECT_EQ(label->getDisplayedColor(), (Color3{128, 255, 0}));
}

TEST_F(NodeTest, AttributesAreAPerNodeRecord) {
    auto n = Node::create();
    // Reading a key that was never set gives an absent value, not an error.
    EXPECT_TRUE(n->getAttribute("srcColor").isAbsent());
    n->setAttribute("srcColor", core::Value::list({1, 2, 3}));
    n->setAttribute("flag", true);
    EXPECT_TRUE(n->hasAttribute("flag"));
    EXPECT_EQ(n->getAttribute("srcColor").size(), 3u);
    // Storing an empty value removes the key, so hasAttribute turns false.
    n->setAttribute("flag", core::Value());
    EXPECT_FALSE(n->hasAttribute("flag"));
}

TEST_F(NodeTest, SpritesKeepTheirPictureAsData) {
    auto fromFile = Sprite::create("public/tips_bg.png");
    EXPECT_EQ(fromFile->getSource(), Sprite::Source::File);
    EXPECT_EQ(fromFile->getFileName(), "public/tips_bg.png");
    // The size stays at its default: creating the sprite does not measure the picture, so callers
    // set a size themselves.
    EXPECT_EQ(fromFile->getContentSize(), Size());
    auto fromFrame = Sprite::createWithSpriteFrameName("float_wild_bg0026.png");
    EXPECT_EQ(fromFrame->getSource(), Sprite::Source::Frame);
    fromFrame->setContentSize({80, 90});
    fromFrame->setTexture("images/login_pg.png");
    // Switching to a file drops the frame name but keeps the size set by hand.
    EXPECT_EQ(fromFrame->getSpriteFrameName(), "");
    EXPECT_EQ(fromFrame->getContentSize(), (Size{80, 90}));
    // The rectangle is x, y, width, height, and its last two numbers become the content size.
    auto part = Sprite::create("atlas.png", {10, 10, 32, 16});
    EXPECT_EQ(part->getContentSize(), (Size{32, 16}));
}
