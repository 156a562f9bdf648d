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
#include <initializer_list>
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
    std::vector<std::int64_t> effectIds() const { return idsOf({"playEffect"}); }
    // The ids of the music and the effects played since the last clear, in
    // order.
    std::vector<std::int64_t> playedIds() const { return idsOf({"playMusic", "playEffect"}); }
    // How often the backend was asked for `op` ("pauseMusic", "stopEffect", ...).
    std::size_t count(const std::string& op) const {
        std::size_t n = 0;
        for (const auto& call : backend->calls()) n += call.op == op ? 1 : 0;
        return n;
    }
    void clear() { backend->clearCalls(); }

    std::shared_ptr<engine::NullAudioBackend> backend;

private:
    std::vector<std::int64_t> idsOf(std::initializer_list<const char*> ops) const {
        std::map<std::string, std::int64_t> idOfFile;
        const core::Value rows = app::ConfigDataCenter::getAllRowData("dict_music");
        for (const auto& row : rows.items()) {
            idOfFile.emplace(row.getString("file"), row.getInt("music_id"));
        }
        std::vector<std::int64_t> ids;
        for (const auto& call : backend->calls()) {
            for (const char* op : ops) {
                if (call.op != op) continue;
                auto it = idOfFile.find(call.file);
                ids.push_back(it == idOfFile.end() ? -1 : it->second);
            }
        }
        return ids;
    }
};

} // namespace testsupport
