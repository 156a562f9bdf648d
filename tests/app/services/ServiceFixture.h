#pragma once
// A fresh director and fresh framework services for every test, a label
// kind that records its texts, and a frame stepper.

#include "app/framework/util/LabelText.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/TimeManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/audio/NullAudioBackend.h"
#include "qz/AudioLoader.h"
#include "qz/CsvReader.h"
#include "app/data/ConfigDataCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace servicestest {

// A silent, recording sound player in place of the native one, and the
// sound table read afresh.
inline std::shared_ptr<engine::NullAudioBackend> silentPlayer() {
    qz::AudioLoader::reset();
    qz::CsvReader::reset();
    app::ConfigDataCenter::clearAll();
    auto player = std::make_shared<engine::NullAudioBackend>();
    qz::AudioLoader::getInstance().setBackend(player);
    player->clearCalls();
    return player;
}

// How many button clicks a recording player has sounded.
inline int clickSoundsOf(const engine::NullAudioBackend& player) {
    int n = 0;
    for (const auto& c : player.calls()) n += c.op == "playEffect" && c.file == "sound/button.mp3";
    return n;
}

// A label as the services see one: a node that shows a text.
class TestLabel : public engine::Node {
public:
    static std::shared_ptr<TestLabel> create(std::string text = {}) {
        auto l = std::make_shared<TestLabel>();
        l->text = std::move(text);
        return l;
    }
    std::string kindName() const override { return "TestLabel"; }
    std::optional<std::string> describeText() const override { return text; }

    std::string text;
    std::vector<std::string> history;  // every text set, in order
};

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        resetServices();
        previousSetter_ = app::LabelText::setExtraSetter([](engine::Node& node, const std::string& text) {
            auto* label = dynamic_cast<TestLabel*>(&node);
            if (!label) return false;
            label->text = text;
            label->history.push_back(text);
            return true;
        });
    }
    void TearDown() override {
        engine::Director::reset();
        resetServices();
        app::LabelText::setExtraSetter(std::move(previousSetter_));
    }
    static void resetServices() {
        app::TimeManager::reset();
        qz::AudioLoader::reset();
        qz::CsvReader::reset();
        app::ConfigDataCenter::clearAll();
        app::AnimationUtil::setRandomSource(nullptr);
    }

    engine::Director& director() { return engine::Director::getInstance(); }
    std::shared_ptr<engine::Scene> runScene() {
        auto scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) director().drawFrame(dt);
    }

private:
    app::LabelText::Setter previousSetter_;
};

} // namespace servicestest
