#pragma once
// The process-wide log sink every layer writes through. The application's
// debug log installs its own sink (to gate and mask lines); tests install one
// to read what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    // Replaces the sink and returns the previous one. An empty sink restores
    // the default (standard error).
    static Sink setSink(Sink sink);
};

// Installs a sink for the life of a scope and restores the previous one.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : previous_(Log::setSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::setSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink previous_;
};

}  // namespace core
