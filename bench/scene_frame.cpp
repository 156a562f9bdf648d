// One frame of a busy screen: a tree of 5,000 nodes, 1,000 of them running
// actions, stepped and drawn through the headless renderer.

#include "engine/action/ActionManager.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// 50 panels of 4 groups, each group holding 24 sprites: 50 + 200 + 4,800 = 5,050
// nodes under the scene, trimmed to 5,000 in total.
std::shared_ptr<Scene> buildScene(int totalNodes, int animated) {
    // The vector only lets the last step pick nodes by index; it is dropped on return. It is
    // filled in creation order: scene at 0, first panel at 1, its first group at 2, that group's
    // sprites at 3 to 26.
    auto scene = Scene::create();
    std::vector<std::shared_ptr<Node>> all;
    all.reserve(static_cast<std::size_t>(totalNodes));
    all.push_back(scene);
    // Counts the scene itself. Each loop tests it, so building stops exactly at the limit: with
    // 5,000, 49 full panels of 101 nodes bring it to 4,950, and the last panel gets two groups,
    // the second with 23 sprites.
    int made = 1;
    for (int p = 0; p < 50 && made < totalNodes; ++p) {
        auto panel = Node::create();
        panel->setContentSize({200, 100});
        panel->setPosition(p * 20.0, p * 10.0);
        // The second arguments vary among siblings here, in groups (0 down to -3) and in sprites
        // (0 to 4), so children are not added in ascending order.
        scene->addChild(panel, p % 3);
        all.push_back(panel);
        ++made;
        for (int g = 0; g < 4 && made < totalNodes; ++g) {
            auto group = Node::create();
            group->setPosition(g * 5.0, 0);
            group->setRotation(g * 7.0);
            panel->addChild(group, -g);
            all.push_back(group);
            ++made;
            for (int s = 0; s < 24 && made < totalNodes; ++s) {
                auto sprite = Sprite::create("symbols/cell.png");
                sprite->setContentSize({32, 32});
                sprite->setPosition(s * 4.0, s * 2.0);
                group->addChild(sprite, s % 5);
                all.push_back(sprite);
                ++made;
            }
        }
    }
    // Spread the animated ones over the tree.
    const std::size_t stride = all.size() / static_cast<std::size_t>(animated);
    // Needs animated above zero and at least two nodes, or the divisions fail. The 1 + keeps the
    // scene at index 0 out. With 5,000 and 1,000 the stride is 5, giving 1, 6, 11 up to 4,996, all
    // distinct.
    for (int i = 0; i < animated; ++i) {
        auto& node = all[1 + static_cast<std::size_t>(i) * stride % (all.size() - 1)];
        switch (i % 3) {
        case 0:
            // Out and back by the same distance, so the node does not drift however many frames
            // run.
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0}))));
            break;
        case 1:
            node->runAction(RepeatForever::create(RotateBy::create(0.1, 18)));
            break;
        default:
            node->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.2, 1.2), ScaleTo::create(0.2, 1.0))));
            break;
        }
    }
    return scene;
}

void BM_SceneFrame(benchmark::State& state) {
    // The director is shared by the whole process, and the library may call this function several
    // times to find an iteration count, so each call starts and ends with a reset.
    Director::reset();
    auto& director = Director::getInstance();
    auto renderer = std::make_shared<HeadlessRenderer>();
    renderer->setRecording(false);
    director.setRenderer(renderer);
    director.runWithScene(buildScene(5000, 1000));
    director.drawFrame(1.0 / 60);  // settle

    for (auto _ : state) {
        director.drawFrame(1.0 / 60);
        benchmark::DoNotOptimize(renderer->drawCount());
    }
    state.counters["drawn"] = static_cast<double>(renderer->drawCount());
    state.counters["action_nodes"] = static_cast<double>(director.getActionManager().targetCount());
    Director::reset();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
