/*
 * Checks when TopLayer shows the tips it is given and when its timer runs. A tip added while the
 * timer is idle shows at once and starts it; later ones wait in the queue for the half-second
 * ticks, and a tick that finds the queue empty stops the timer. The tests add tips, step time with
 * wait() and compare which of them are visible.
 */
#include "ServiceFixture.h"

#include "app/game/component/TopLayer.h"

#include <gtest/gtest.h>

using app::TopLayer;
using servicestest::ServiceTest;

namespace {

class TopLayerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scene = runScene();
        top = TopLayer::create();
        scene->addChild(top, 505, 505);
    }
    // Each node is also kept in tips, in order of creation, so tests can reach it by index even
    // after the layer has dropped it.
    std::shared_ptr<engine::Node> tip() {
        auto n = engine::Node::create();
        tips.push_back(n);
        return n;
    }
    // Seconds, at 60 frames a second.
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const auto& t : tips) out.push_back(t->isVisible());
        return out;
    }

    std::shared_ptr<engine::Scene> scene;
    // Held here as well as by the scene, so it can still be asked about its timer and queue once
    // the scene has been replaced.
    std::shared_ptr<TopLayer> top;
    std::vector<std::shared_ptr<engine::Node>> tips;
};

TEST_F(TopLayerTest, TipsAskedTogetherComeUpHalfASecondApart) {
    top->addTips(tip());
    top->addTips(tip());
    top->addTips(tip());
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(tips[1]->getPosition(), engine::Vec2(568, 240)) << "centre, 80 below";
    EXPECT_EQ(tips[1]->getLocalZOrder(), 0);
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    wait(0.5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(top->isTipsTimerRunning());
    wait(0.5);
    EXPECT_FALSE(top->isTipsTimerRunning()) << "the tick at 1.5 s finds the queue empty";
}

TEST_F(TopLayerTest, ATipAfterTheTimerStoppedComesUpAtOnce) {
    top->addTips(tip());
    // The tick at 0.5 s has found nothing queued by now, so the timer is off.
    wait(0.7);
    EXPECT_FALSE(top->isTipsTimerRunning());
    top->addTips(tip());
    EXPECT_TRUE(tips[1]->isVisible());
    EXPECT_TRUE(top->isTipsTimerRunning());
}

TEST_F(TopLayerTest, ATipWhileTheTimerRunsWaitsForItsTick) {
    top->addTips(tip());
    wait(0.3);
    top->addTips(tip());
    EXPECT_FALSE(tips[1]->isVisible());
    // 18 frames and these 12 make 30, which is the tick at 0.5 s.
    wait(0.2);
    EXPECT_TRUE(tips[1]->isVisible());
}

TEST_F(TopLayerTest, ATipRisesFromWhereItIsSetThenFadesAndGoes) {
    auto t = tip();
    top->addTips(t);
    t->setPositionY(400);  // as showTips does, after queuing
    wait(1.5);
    // The rise of 150 counts from the height set above; from the usual 240 it would end at 390.
    EXPECT_NEAR(t->getPositionY(), 550, 1e-9);
    EXPECT_EQ(t->getOpacity(), 255);
    EXPECT_EQ(t->getParent(), top.get());
    wait(0.2);
    EXPECT_EQ(t->getParent(), nullptr);
}

TEST_F(TopLayerTest, LeavingTheSceneStopsTheTimer) {
    top->addTips(tip());
    top->addTips(tip());
    director().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_FALSE(top->isTipsTimerRunning());
    // The first tip was shown at once, so only the second is still queued, and it stays hidden.
    EXPECT_EQ(top->queuedTips(), 1u);
    EXPECT_FALSE(tips[1]->isVisible());
}

} // namespace
