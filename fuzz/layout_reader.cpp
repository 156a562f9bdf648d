// Feeds arbitrary bytes to the layout reader: the verifier must refuse what
// it cannot read, and whatever it accepts must build without fault.

#include "core/Log.h"
#include "engine/asset/LayoutFile.h"
#include "engine/asset/LayoutReader.h"
#include "engine/asset/TimelineData.h"
#include "engine/asset/FileUtils.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser runs once, on the first input, and silences logging and popups for the whole
    // process.
    static const bool quiet = [] {
        core::Log::setSink([](core::LogLevel, std::string_view) {});
        engine::FileUtils::instance().setPopupNotify(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    auto file = engine::LayoutFile::fromBytes(std::string(reinterpret_cast<const char*>(data), size), error);
    // Refusal is a normal outcome for arbitrary bytes, so the run just ends here.
    if (!file) return 0;
    int bound = 0;
    auto root = engine::LayoutReader::build(*file, [&](const std::string&, const std::string&,
                                                       const std::shared_ptr<engine::Widget>&) { ++bound; });
    const auto& timeline = *file->timeline();
    for (const auto& track : timeline.tracks) {
        // Takes 19 samples in steps of a sixteenth of the duration, including one before the start
        // and one past the end: a duration of 160 is sampled from -10 to 170. The results are
        // discarded, since only sampling without a fault matters.
        for (int i = -1; i <= 17; ++i) {
            const double f = timeline.duration * (i / 16.0);
            (void)engine::sampleVec2(track.position, f);
            (void)engine::sampleNumber(track.opacity, f);
            (void)engine::sampleColor(track.color, f);
            (void)engine::samplePicture(track.picture, f);
        }
    }
    return 0;
}
