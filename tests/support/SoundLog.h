#pragma once
// The sounds a test played, by sound id: a silent recording player in place
// of the native one, with the game's sound table on the search path, so a
// test can ask which ids sounded (the click sound of a button, a coin
// flight) without a sound card.

#include "app/data/ConfigDataCenter.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/NullAudioBackend.h"
#include "qz/AudioLoader.h"
#include "qz/CsvReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class SoundLog {
public:
    // Call after the test has set its search paths: the game's tables are
    // added behind them.
    SoundLog() {
        qz::AudioLoader::reset();
        qz::CsvReader::reset();
        app::ConfigDataCenter::clearAll();
        engine::FileUtils::instance().addSearchPath(SLOTS_RUNTIME_RES_DIR);
        backend = std::make_shared<engine::NullAudioBackend>();
        qz::AudioLoader::getInstance().setBackend(backend);
    }
    ~SoundLog() { qz::AudioLoader::reset(); }

    // The ids of the effects played since the last clear, in order.
    std::vector<std::int64_t> effectIds() const {
        std::map<std::string, std::int64_t> idOfFile;
        const core::Value rows = app::ConfigDataCenter::getAllRowData("dict_music");
        for (const auto& row : rows.items()) {
            idOfFile.emplace(row.getString("file"), row.getInt("music_id"));
        }
        std::vector<std::int64_t> ids;
        for (const auto& call : backend->calls()) {
            if (call.op == "playEffect") {
                auto it = idOfFile.find(call.file);
                ids.push_back(it == idOfFile.end() ? -1 : it->second);
            }
        }
        return ids;
    }
    void clear() { backend->clearCalls(); }

    std::shared_ptr<engine::NullAudioBackend> backend;
};

} // namespace testsupport
