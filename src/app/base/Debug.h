#pragma once
// The game's debug log. Every failure the game survives is written here, and
// nothing here ever stops the game: formatting cannot misread its arguments
// and writing never throws.
//
// Secrets never reach the log: the login token, the encryption seed and the
// sign-on fields are masked in every line this log writes (record dumps by
// key, text lines where a key is followed by "=" or ":"), so a logged
// request, envelope, reply or URL shows "***" in their place.
//
// Lines go to core::Log, the process sink.

#include "app/ext/string.h"
#include "core/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class Debug {
public:
    // The log's own switch; on for the whole run.
    static constexpr bool isDebug = true;

    // printf-style information line ("%s", "%d", ...; see string::format).
    template <typename... Args> static void log(std::string_view fmt, const Args&... args) {
        info(string::format(fmt, args...));
    }
    template <typename... Args> static void logInfo(std::string_view fmt, const Args&... args) {
        info(string::format(fmt, args...));
    }
    template <typename... Args> static void logError(std::string_view fmt, const Args&... args) {
        error(string::format(fmt, args...));
    }

    // A readable dump of a value, nested `nesting` levels deep (deeper
    // containers print as "{...}").
    static void dump(const core::Value& value, std::string_view description = "var", int nesting = 3);

    // The memory check run when a module closes: logs the module, collects
    // what can be given back, and logs how many kilobytes that freed.
    static void collectgarbage(std::string_view moduleName, std::string_view description = "退出");

    // Plain lines, masked; used by the templates above and by puts.
    static void info(std::string_view line);
    static void error(std::string_view line);

    // True for the field names whose values never appear in the log
    // (compared without regard to case).
    static bool isSecretKey(std::string_view key);
    // The text with the value after every secret key ("token=...",
    // "token = \"...\"", "\"token\":\"...\"", "token: ...") replaced by "***".
    static std::string maskSecrets(std::string_view text);

    // Masks every line of the process log from now on, including lines that
    // lower layers write to core::Log directly (a failed request's URL
    // carries the token). The sink in place keeps receiving the lines.
    static void installMaskingSink();

    // How the memory check measures and collects. The default reads the
    // process's resident memory and hands free heap pages back to the
    // system. Empty functions restore the default.
    using MemoryReader = std::function<std::int64_t()>; // kilobytes in use
    using Collector = std::function<void()>;
    static void setMemoryHooks(MemoryReader reader, Collector collector);
};

} // namespace app
