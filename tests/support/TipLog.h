#pragma once
// The tips shown while it lives, read from the log line every tip writes
// ("Tips: <text>"), so a test sees each tip once even after it has faded.
// Lines go on to the sink that was in place.

#include "core/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TipLog {
public:
    TipLog() {
        auto previous = std::make_shared<core::Log::Sink>(core::Log::setSink(nullptr));
        previous_ = previous;
        core::Log::setSink([this, previous](core::LogLevel level, std::string_view line) {
            constexpr std::string_view kPrefix = "Tips: ";
            if (auto at = line.find(kPrefix); at != std::string_view::npos) {
                tips.emplace_back(line.substr(at + kPrefix.size()));
            }
            if (*previous) (*previous)(level, line);
        });
    }
    ~TipLog() { core::Log::setSink(std::move(*previous_)); }
    TipLog(const TipLog&) = delete;
    TipLog& operator=(const TipLog&) = delete;

    std::vector<std::string> tips;

private:
    std::shared_ptr<core::Log::Sink> previous_;
};

} // namespace testsupport
