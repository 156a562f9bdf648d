#pragma once
// Shared set-up of the data tests: the tables come from a chosen folder (the
// small fixtures or the shipped sample tables), the models and settings start
// fresh, and every log line is kept for the test to read.

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "config/Settings.h"
#include "core/Log.h"
#include "engine/asset/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace datatest {

inline const std::string kFixtureTables = std::string(SLOTS_FIXTURES_DIR) + "/data/";
inline const std::string kSampleTables = std::string(SLOTS_SOURCE_DIR) + "/res/";

class DataTest : public ::testing::Test {
protected:
    void SetUp() override { useTables(kFixtureTables); }

    void TearDown() override {
        app::ConfigDataCenter::clearAll();
        engine::FileUtils::reset();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
    }

    // Tables are read from `folder` + "config/".
    void useTables(const std::string& folder) {
        engine::FileUtils::reset();
        engine::FileUtils::instance().setPopupNotify(false);
        engine::FileUtils::instance().addSearchPath(folder);
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        errors_.clear();
    }

    bool loggedError(const std::string& part) const {
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    app::GameDataCenter& center() { return app::GameDataCenter::instance(); }

    std::vector<std::string> errors_;
    core::ScopedLogSink sink_{[this](core::LogLevel level, std::string_view line) {
        if (level == core::LogLevel::Error) {
            errors_.emplace_back(line);
        }
    }};
};

// A list of whole numbers as a Value.
inline core::Value ints(std::initializer_list<long long> items) {
    core::Value list = core::Value::list();
    for (long long i : items) {
        list.push(i);
    }
    return list;
}

} // namespace datatest
