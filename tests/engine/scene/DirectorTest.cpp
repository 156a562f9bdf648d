/*
 * Steps the director one frame at a time and checks what a frame does and in which order: input,
 * timers, actions, pollers, scene switch, drawing. A scene replacement waits for the next frame,
 * so the tests request it, run frames and then look at the result. Callbacks, nodes and a renderer
 * write into one shared journal, which shows the order across subsystems as a single list.
 */
#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/action/CallFunc.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/action/Delay.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using namespace enginetest;

class DirectorTest : public EngineTest {};

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Draws by writing into the journal.
class JournalRenderer : public Renderer {
public:
    explicit JournalRenderer(Journal j) : j_(std::move(j)) {}
    void drawNode(const Node& node, const DrawState&) override { j_->push_back("draw:" + node.getName()); }

private:
    Journal j_;
};

}  // namespace

TEST_F(DirectorTest, TheFrameRunsItsStepsInTheDocumentedOrder) {
    auto j = std::make_shared<std::vector<std::string>>();
    auto scene = runScene();
    auto widget = named("widget", 100, 100);
    scene->addChild(widget);
    auto touch = TouchListener::create();
    touch->onTouchBegan = [j](const Touch&) {
        j->push_back("input");
        // Added during the frame: waits for the next one.
        Director::getInstance().getScheduler().scheduleUpdate([j](double) { j->push_back("late"); });
        return true;
    };
    widget->addTouchListener(touch);

    auto& s = director().getScheduler();
    // Registered first, yet expected after the per-frame and interval timers: one-shots run as a
    // later step.
    s.scheduleOnce([j] { j->push_back("one-shot"); }, 0);
    s.scheduleUpdate([j](double) { j->push_back("per-frame-1"); });
    // The interval equals the frame's delta, so it comes due in both frames.
    s.scheduleInterval([j](double) { j->push_back("interval"); }, 1.0 / 60);
    s.scheduleUpdate([j](double) { j->push_back("per-frame-2"); });
    widget->runAction(CallFunc::create([j] { j->push_back("action"); }));
    director().addFramePoller("http", [j] { j->push_back("poller-http"); });
    director().addFramePoller("native", [j] { j->push_back("poller-native"); });
    director().setRenderer(std::make_shared<JournalRenderer>(j));

    auto next = Scene::create();
    auto entering = JournalNode::create("entering", j);
    next->addChild(entering);
    auto leaving = JournalNode::create("leaving", j);
    scene->addChild(leaving);
    // Adding the leaving node to the running scene has already written its enter line, which is
    // dropped here.
    j->clear();

    director().getEventDispatcher().queueTouch(EventDispatcher::TouchPhase::Began, 1, {50, 50});
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene);  // not before the frame
    director().drawFrame(1.0 / 60);

    // The action still runs in the old scene, which exits before the new one enters. Drawing comes
    // last and shows just the new scene; its root has no name, hence the bare "draw:".
    EXPECT_EQ(*j, (std::vector<std::string>{"input", "per-frame-1", "interval", "per-frame-2", "one-shot", "action",
                                            "poller-http", "poller-native", "exit:leaving", "enter:entering",
                                            "draw:", "draw:entering"}));
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(leaving->isRunning());
    j->clear();
    director().drawFrame(1.0 / 60);
    // The one-shot and the action are spent, and the timer added by the touch handler runs behind
    // the older ones.
    EXPECT_EQ(*j, (std::vector<std::string>{"per-frame-1", "interval", "per-frame-2", "late", "poller-http",
                                            "poller-native", "draw:", "draw:entering"}));
}

TEST_F(DirectorTest, ReplacedSceneIsCleanedUpAndTheLastRequestWins) {
    auto a = runScene();
    int ticks = 0;
    auto worker = named("worker");
    a->addChild(worker);
    worker->scheduleUpdate([&](double) { ++ticks; });
    auto b = Scene::create(), c = Scene::create();
    director().replaceScene(b);
    director().replaceScene(c);
    // The frame's timers run before the switch, so the old scene's worker ticks once and then no
    // more.
    frames(1);
    EXPECT_EQ(director().getRunningScene(), c);
    EXPECT_EQ(ticks, 1);
    frames(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(b->isRunning());
}

TEST_F(DirectorTest, PollersCanRemoveThemselvesAndAThrowDoesNotStopTheFrame) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    int calls = 0;
    director().addFramePoller("once", [&] {
        ++calls;
        // Removes the entry while the pollers are being run, so that loop has to survive a change
        // of its own list.
        director().removeFramePoller("once");
    });
    // Sits between the other two, so the throw must be caught per poller for "count" to run.
    director().addFramePoller("bad", [] { throw std::runtime_error("x"); });
    director().addFramePoller("count", [&] { ++calls; });
    frames(3);
    // One call from "once" plus three from "count".
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(director().hasFramePoller("once"));
    EXPECT_TRUE(director().hasFramePoller("bad"));
}

TEST_F(DirectorTest, FixedWidthPolicyKeepsTheWidthAndFollowsTheWindowShape) {
    auto& d = director();
    EXPECT_EQ(d.getDesignResolutionSize(), (Size{1136, 640}));
    EXPECT_EQ(d.getWinSize(), (Size{1136, 640}));
    d.setFrameSize(2048, 1536);  // 4:3
    // The width stays and the height follows the window: 1536 * 1136 / 2048 = 852.
    EXPECT_DOUBLE_EQ(d.getWinSize().width, 1136);
    EXPECT_DOUBLE_EQ(d.getWinSize().height, 852);
    EXPECT_EQ(d.getVisibleOrigin(), (Vec2{0, 0}));
    EXPECT_EQ(d.getVisibleSize(), d.getWinSize());
    EXPECT_DOUBLE_EQ(d.getFrameScale(), 2048.0 / 1136);
    // Frame points count down from the top, world points up from the bottom: half the window width
    // gives 1136 / 2 = 568, and the top edge gives the full height, 852.
    const Vec2 p = d.convertFramePointToWorld(1024, 0);
    EXPECT_DOUBLE_EQ(p.x, 568);
    EXPECT_DOUBLE_EQ(p.y, 852);
    d.setFrameSize(0, 100);  // refused
    EXPECT_EQ(d.getFrameSize(), (Size{2048, 1536}));
}

TEST_F(DirectorTest, ResetExitsTheRunningSceneAndStartsClean) {
    auto j = std::make_shared<std::vector<std::string>>();
    auto scene = runScene();
    scene->addChild(JournalNode::create("n", j));
    director().getScheduler().scheduleUpdate([](double) {});
    Director::reset();
    // The journal was not cleared, so it also holds the enter line from addChild.
    EXPECT_EQ(*j, (std::vector<std::string>{"enter:n", "exit:n"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getScheduler().size(), 0u);
    EXPECT_EQ(director().getTotalFrames(), 0u);
}

TEST_F(DirectorTest, HeadlessRendererRecordsDrawOrderAndDisplayedValues) {
    auto scene = runScene();
    scene->setName("scene");
    auto renderer = std::make_shared<HeadlessRenderer>();
    director().setRenderer(renderer);
    auto panel = named("panel");
    auto back = named("back"), front = named("front"), hidden = named("hidden"), under = named("under");
    scene->addChild(panel);
    panel->addChild(front, 1);
    // A negative z draws before the parent itself, so back comes ahead of panel and front after
    // it.
    panel->addChild(back, -1);
    panel->addChild(hidden);
    hidden->addChild(under);
    hidden->setVisible(false);
    panel->setOpacity(51);
    front->setPosition(5, 6);
    frames(1);
    EXPECT_EQ(renderer->drawnNames(), (std::vector<std::string>{"scene", "back", "panel", "front"}));
    // The last record is front: it shows the panel's 51 because its own opacity was left alone.
    const auto& rec = renderer->records().back();
    EXPECT_EQ(rec.state.opacity, 51);
    EXPECT_EQ(rec.state.world.apply({0, 0}), (Vec2{5, 6}));
    EXPECT_EQ(rec.kind, "Node");
}

TEST_F(DirectorTest, AnEndingSceneDropsTheImagesItMarked) {
    FileUtils::instance().addSearchPath(SLOTS_FIXTURES_DIR "/atlas");
    auto& cache = TextureCache::instance();
    ASSERT_NE(cache.addImage("coin.png"), nullptr);
    ASSERT_NE(cache.addImage("symbols.png"), nullptr);
    auto scene = runScene();
    // One marked image is cached and one never was; the second is simply passed over. symbols.png
    // is cached but unmarked, so it stays.
    scene->setAutoCleanupEnabled().markAutoCleanupImage("coin.png").markAutoCleanupImage("never-loaded.png");
    director().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(cache.getTextureForKey("coin.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("symbols.png"), nullptr);
    TextureCache::reset();
    FileUtils::reset();
}
