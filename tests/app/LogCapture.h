/*
 * Gives a scoped sink a callback that copies each line and its level into a vector, which tests
 * search or index.
 */
#pragma once
// Collects what is written to the process log while it lives.

#include "core/Log.h"

#include <string>
#include <vector>

namespace apptest {

class LogCapture {
public:
    struct Line {
        core::LogLevel level;
        std::string text;
    };

    LogCapture()
        : sink_([this](core::LogLevel level, std::string_view line) {
              lines.push_back({level, std::string(line)});
          }) {}

    std::string all() const {
        std::string out;
        for (const auto& l : lines) {
            out += l.text;
            out += '\n';
        }
        return out;
    }
    bool contains(std::string_view text) const { return all().find(text) != std::string::npos; }

    std::vector<Line> lines;

private:
    // Declared after lines, so it is destroyed first and its callback cannot write to a vector
    // that is already gone.
    core::ScopedLogSink sink_;
};

} // namespace apptest
