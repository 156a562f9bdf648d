#pragma once
// A fresh Director for every test, torn down again afterwards, and a
// recording node kind for life-cycle checks.

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }

    engine::Director& director() { return engine::Director::getInstance(); }
    // Starts a fresh running scene.
    std::shared_ptr<engine::Scene> runScene() {
        auto scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) director().drawFrame(dt);
    }
};

// Writes "enter:<name>" and "exit:<name>" into a shared journal.
class JournalNode : public engine::Node {
public:
    JournalNode(std::string name, std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {
        setName(std::move(name));
    }
    static std::shared_ptr<JournalNode> create(std::string name, std::shared_ptr<std::vector<std::string>> journal) {
        return std::make_shared<JournalNode>(std::move(name), std::move(journal));
    }
    void onEnter() override { journal_->push_back("enter:" + getName()); }
    void onExit() override { journal_->push_back("exit:" + getName()); }

private:
    std::shared_ptr<std::vector<std::string>> journal_;
};

inline std::shared_ptr<engine::Node> named(const std::string& name, double w = 0, double h = 0) {
    auto n = engine::Node::create();
    n->setName(name);
    n->setContentSize({w, h});
    return n;
}

}  // namespace enginetest
