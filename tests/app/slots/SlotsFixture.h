#pragma once
// A running scene with the reel fixtures: the symbol table and the symbol
// atlas of tests/fixtures/slots, a scripted random source, a recorder of the
// reel events and of the reel-stop sound, and reels driven once per frame at
// 1/60 s from the scheduler's per-frame step, as the coordinator drives them.

#include "app/LogCapture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/slots/SlotInfo.h"
#include "app/game/slots/SlotUnit.h"
#include "app/game/util/Notify.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "qz/CsvReader.h"
#include "qz/ResLoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace slotstest {

constexpr double kDt = 1.0 / 60;
// A window 426 high with three rows gives whole cell heights (142).
constexpr double kWidth = 147;
constexpr double kHeight = 426;
constexpr double kCell = 142;

struct Event {
    std::string name;
    core::Value data;
    std::uint64_t frame;
};

class SlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::SpriteFrameCache::reset();
        qz::CsvReader::reset();
        qz::ResLoad::reset();
        app::ConfigDataCenter::clearAll();
        app::NotificationCenter::getInstance().reset();
        auto& files = engine::FileUtils::instance();
        files.addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/slots/");
        files.setPopupNotify(false);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("symbols.plist", true);
        for (const char* name : {"Notify_Reel_Stop", "Notify_Reel_SpeedUp", "Notify_Wild_Card_Float"}) {
            app::Notify::addListener(name, [this](const std::string& n, const core::Value& d) {
                events.push_back({n, d, engine::Director::getInstance().getTotalFrames()});
            });
        }
        app::SlotUnit::setRandomSource([this](std::int64_t lo, std::int64_t) {
            ++draws;
            if (scripted.empty())
                return lo;
            const std::int64_t v = scripted.front();
            scripted.pop_front();
            return v;
        });
        app::SlotUnit::setReelStopSound([this](int reel) { stopSounds.push_back(reel); });
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }

    void TearDown() override {
        app::SlotUnit::setRandomSource({});
        app::SlotUnit::setReelStopSound({});
        reels.clear();
        scene.reset();
        engine::Director::reset();
        app::NotificationCenter::getInstance().reset();
        app::ConfigDataCenter::clearAll();
        qz::ResLoad::reset();
        qz::CsvReader::reset();
        engine::SpriteFrameCache::reset();
        engine::FileUtils::reset();
    }

    static core::Value ints(std::initializer_list<std::int64_t> items) {
        core::Value list = core::Value::list();
        for (std::int64_t i : items)
            list.push(i);
        return list;
    }

    // The reel options of a 3-row machine of play type 0 whose wild is 10.
    static core::Value reelOptions() {
        return core::Value::record({
            {"fsm_name", "float_wild"},
            {"symbols_plist", "symbols.plist"},
            {"width", kWidth},
            {"height", kHeight},
            {"anchorpoint", core::Value::list({0.5, 0.5})},
            {"size", 3},
            {"type", 0},
            {"wild_id", ints({10})},
            {"speed_normal", 30},
            {"speed_faster", 60},
        });
    }

    // A strip of the symbols 1..9 repeated to `length` rows, with the given
    // ids placed at their 1-based positions.
    static std::shared_ptr<app::SlotInfo>
    strip(std::int64_t length, std::vector<std::pair<std::int64_t, std::int64_t>> placed = {},
          std::int64_t type = 0) {
        core::Value ids = core::Value::list();
        for (std::int64_t i = 1; i <= length; ++i) {
            std::int64_t id = (i - 1) % 9 + 1;
            for (const auto& [pos, symbol] : placed) {
                if (pos == i)
                    id = symbol;
            }
            ids.push(id);
        }
        auto info = std::make_shared<app::SlotInfo>(type);
        info->fill(ids);
        return info;
    }

    // A reel on the scene, set up (with `stops` when given) and updated
    // once per frame from now on.
    app::SlotUnit::Ptr addReel(std::shared_ptr<app::SlotInfo> info, core::Value options = reelOptions(),
                               const core::Value& stops = {}, int id = 1) {
        auto reel = app::SlotUnit::create(id, std::move(info), options);
        reel->initView(stops);
        reel->setPosition(400, 300);
        scene->addChild(reel);
        std::weak_ptr<app::SlotUnit> weak = reel;
        engine::Director::getInstance().getScheduler().scheduleUpdate([weak](double dt) {
            if (auto r = weak.lock())
                r->update(dt);
        });
        reels.push_back(reel);
        return reel;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance().drawFrame(kDt);
    }

    // Steps frames until the named event has come `count` times, at most
    // `limit` frames; the frames stepped.
    int framesUntil(const std::string& name, int limit = 600, std::size_t count = 1) {
        int n = 0;
        while (countOf(name) < count && n < limit) {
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

    // The strip positions of the visible screen's rows, bottom first.
    static std::vector<std::int64_t> visiblePositions(const app::SlotUnit& reel) {
        std::vector<std::int64_t> out;
        if (auto screen = reel.getCurMatrixListCard()) {
            for (const core::Value& row : screen->getConfList())
                out.push_back(row.getInt("pos"));
        }
        return out;
    }

    static std::vector<double> screenYs(const app::SlotUnit& reel) {
        std::vector<double> out;
        for (const auto& s : reel.curCardList)
            out.push_back(s->getPositionY());
        return out;
    }

    static core::Value command(const core::Value& data, bool willStop, bool speedUp = false) {
        core::Value c = core::Value::record({{"willStop", willStop}, {"speedUp", speedUp}});
        if (!data.isAbsent())
            c.set("data", data);
        return c;
    }

    apptest::LogCapture log;
    std::shared_ptr<engine::Scene> scene;
    std::vector<app::SlotUnit::Ptr> reels;
    std::vector<Event> events;
    std::vector<int> stopSounds;
    std::deque<std::int64_t> scripted;
    int draws = 0;
};

} // namespace slotstest
