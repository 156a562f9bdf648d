#pragma once
// The five reels of a machine of the sample tables (res/config) on a
// running scene, built and driven by the coordinator at 1/60 s, with the
// sounds recorded, a scripted random source, the reel and spin events
// recorded by frame, and the control bar's stop order (each reel that
// stops tells the next one to stop).

#include "app/LogCapture.h"
#include "support/SoundLog.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/util/Notify.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "qz/CsvReader.h"
#include "qz/ResLoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coordtest {

constexpr double kDt = 1.0 / 60;

struct Event {
    std::string name;
    core::Value data;
    std::uint64_t frame;
};

class CoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::SpriteFrameCache::reset();
        qz::ResLoad::reset();
        app::NotificationCenter::getInstance().reset();
        app::SlotsManager::reset();
        sounds = std::make_unique<testsupport::SoundLog>(); // the sample tables
        auto& files = engine::FileUtils::instance();
        files.addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/slots/"); // the symbol atlas
        files.setPopupNotify(false);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("symbols.plist", true);
        app::GameDataCenter::instance().reset();

        for (const char* name : {"Notify_Reel_Stop", "Notify_Spin_Stop", "Notify_Wild_Card_Float"}) {
            app::Notify::addListener(name, [this](const std::string& n, const core::Value& d) {
                events.push_back({n, d, engine::Director::getInstance().getTotalFrames()});
            });
        }
        // The control bar's order: a reel that has stopped stops the next.
        app::Notify::addListener("Notify_Reel_Stop", [this](const std::string&, const core::Value& d) {
            if (stopInOrder)
                app::SlotsManager::setCommandOptionWithIndex(static_cast<int>(d.getInt("id")) + 1,
                                                             core::Value::record({{"willStop", true}}));
        });
        app::SlotUnit::setRandomSource([this](std::int64_t lo, std::int64_t) {
            if (scripted.empty())
                return lo;
            const std::int64_t v = scripted.front();
            scripted.pop_front();
            return v;
        });
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        parent = engine::Node::create();
        parent->setContentSize({800, 500});
        scene->addChild(parent);
    }

    void TearDown() override {
        app::SlotsManager::finish();
        app::SlotsManager::destroySlots();
        app::SlotUnit::setRandomSource({});
        parent.reset();
        scene.reset();
        engine::Director::reset();
        app::SlotsManager::reset();
        app::NotificationCenter::getInstance().reset();
        sounds.reset();
        app::ConfigDataCenter::clearAll();
        qz::ResLoad::reset();
        qz::CsvReader::reset();
        engine::SpriteFrameCache::reset();
        engine::FileUtils::reset();
        app::GameDataCenter::instance().reset();
    }

    static app::MachineInfo& machine() { return *app::GameDataCenter::instance().MachineInfo; }
    static app::SpinInfo& spin() { return *app::GameDataCenter::instance().SpinInfo; }

    // Enters machine `id` of the sample tables, its reels drawn from the
    // fixture atlas.
    static void enterMachine(std::int64_t id) {
        ASSERT_TRUE(machine().fillData(core::Value::record({{"machineID", id}})));
        machine().setup("float_wild", "symbols.plist");
    }
    static std::int64_t rows() { return machine().getRows(); }

    // The dict_symbol id at strip position `pos` of reel `reel`.
    static std::int64_t symbolAt(int reel, std::int64_t pos) {
        const core::Value strip = machine().getReelStrip(static_cast<std::size_t>(reel));
        return app::cells::intOr(strip.at(static_cast<std::size_t>(pos - 1)), 0);
    }
    static std::int64_t typeOf(std::int64_t symbol) {
        return app::ConfigDataCenter::getData("dict_symbol", symbol).getInt("symbol_type", -1);
    }
    // The first strip position of the reel whose symbol passes `test`, or 0.
    static std::int64_t posWhere(int reel, const std::function<bool(std::int64_t symbol)>& test,
                                 std::int64_t after = 0) {
        const core::Value strip = machine().getReelStrip(static_cast<std::size_t>(reel));
        for (std::size_t i = static_cast<std::size_t>(after); i < strip.size(); ++i) {
            if (test(app::cells::intOr(strip.at(i), 0)))
                return static_cast<std::int64_t>(i) + 1;
        }
        return 0;
    }
    static std::int64_t posOfSymbol(int reel, std::int64_t symbol) {
        return posWhere(reel, [symbol](std::int64_t s) { return s == symbol; });
    }
    static std::int64_t posOfType(int reel, std::int64_t type) {
        return posWhere(reel, [type](std::int64_t s) { return typeOf(s) == type; });
    }
    static std::int64_t stripLength(int reel) {
        return static_cast<std::int64_t>(machine().getReelStrip(static_cast<std::size_t>(reel)).size());
    }

    static core::Value ints(std::initializer_list<std::int64_t> items) {
        core::Value list = core::Value::list();
        for (std::int64_t i : items)
            list.push(i);
        return list;
    }
    // The positions a reel shows from `bottom` up, as the server sends them.
    static core::Value column(int reel, std::int64_t bottom) {
        core::Value list = core::Value::list();
        const std::int64_t length = stripLength(reel);
        for (std::int64_t r = 0; r < rows(); ++r)
            list.push((bottom - 1 + r) % length + 1);
        return list;
    }
    // One column per reel, reel i from `bottoms[i - 1]` up.
    static core::Value columns(std::initializer_list<std::int64_t> bottoms) {
        core::Value lists = core::Value::list();
        int reel = 1;
        for (std::int64_t b : bottoms)
            lists.push(column(reel++, b));
        return lists;
    }
    // Stop lists of all five reels at one plain position each (a cell of
    // every row showing that position, a normal symbol).
    static core::Value plainLists() {
        core::Value lists = core::Value::list();
        for (int reel = 1; reel <= 5; ++reel) {
            const std::int64_t p = posOfType(reel, 0);
            core::Value list = core::Value::list();
            for (std::int64_t r = 0; r < rows(); ++r)
                list.push(p);
            lists.push(list);
        }
        return lists;
    }

    // Builds the machine's reels, places them on the parent with these stop
    // lists, starts the work and lets the set-up bounces end.
    void build(const core::Value& stops = {}) {
        ASSERT_TRUE(app::SlotsManager::createSlots(machine().reels, machine().getOptions()));
        ASSERT_TRUE(app::SlotsManager::setup(parent, stops));
        app::SlotsManager::start();
        frames(30);
    }

    // A spin stopping on `stops`: reel 1 is told to stop 10 updates in, the
    // others follow in order.
    void spinTo(const core::Value& stops) {
        app::SlotsManager::startSpin();
        frames(10);
        for (int i = 1; i <= 5; ++i) {
            app::SlotsManager::setCommandOptionWithIndex(
                i, core::Value::record(
                       {{"data", stops.at(static_cast<std::size_t>(i - 1))}, {"willStop", i == 1}}));
        }
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance().drawFrame(kDt);
    }
    static std::uint64_t frameNow() { return engine::Director::getInstance().getTotalFrames(); }

    int framesUntil(const std::string& name, int limit = 1200) {
        int n = 0;
        while (countOf(name) == 0 && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    std::size_t countOf(const std::string& name) const {
        std::size_t c = 0;
        for (const auto& e : events)
            c += e.name == name ? 1 : 0;
        return c;
    }
    const Event* last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name)
                return &*it;
        }
        return nullptr;
    }

    static std::vector<std::int64_t> visiblePositions(int reel) {
        std::vector<std::int64_t> out;
        if (auto unit = app::SlotsManager::getSlot(reel)) {
            if (auto screen = unit->getCurMatrixListCard()) {
                for (const core::Value& row : screen->getConfList())
                    out.push_back(row.getInt("pos", -1));
            }
        }
        return out;
    }
    static std::vector<std::int64_t> asInts(const core::Value& list) {
        std::vector<std::int64_t> out;
        for (const core::Value& v : list.items())
            out.push_back(v.asInt());
        return out;
    }

    apptest::LogCapture log;
    std::unique_ptr<testsupport::SoundLog> sounds;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Node> parent;
    std::vector<Event> events;
    std::deque<std::int64_t> scripted;
    bool stopInOrder = true;
};

} // namespace coordtest
