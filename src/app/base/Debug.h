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
// Lines go to core::Log, the process sink. How much is written follows the
// debug level (the DEBUG setting): 0 failures only, 1 also information
// lines, 2 (the default) also value dumps. A line below the level is never
// built: formats are not filled and values not dumped. Each written line is
// masked once, here; the masking sink passes it on as it is.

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

    // What a line is, for the level check.
    enum class Line { Error, Info, Dump };

    // The debug level; values outside 0..2 are brought to the nearest.
    static void setLevel(int level);
    static int level();
    // True when a line of this kind is written at the current level. Callers
    // that build a costly line themselves (a value's text) ask first.
    static bool willWrite(Line line);

    // printf-style information line ("%s", "%d", ...; see string::format).
    template <typename... Args> static void log(std::string_view fmt, const Args&... args) {
        if (willWrite(Line::Info)) {
            info(string::format(fmt, args...));
        }
    }
    template <typename... Args> static void logInfo(std::string_view fmt, const Args&... args) {
        if (willWrite(Line::Info)) {
            info(string::format(fmt, args...));
        }
    }
    template <typename... Args> static void logError(std::string_view fmt, const Args&... args) {
        error(string::format(fmt, args...));
    }

    // A readable dump of a value, nested `nesting` levels deep (deeper
    // containers print as "{...}"). Written at level 2 only.
    static void dump(const core::Value& value, std::string_view description = "var", int nesting = 3);

    // The memory check run when a module closes: logs the module, collects
    // what can be given back, and logs how many kilobytes that freed.
    static void collectgarbage(std::string_view moduleName, std::string_view description = "退出");

    // Plain lines, masked; used by the templates above and by puts. An
    // information line below the level is dropped; errors are always written.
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
    // carries the token). The sink in place keeps receiving the lines. Lines
    // this log wrote were masked already and are not masked again.
    static void installMaskingSink();

    // How the memory check measures and collects. The default reads the
    // process's resident memory and hands free heap pages back to the
    // system. Empty functions restore the default.
    using MemoryReader = std::function<std::int64_t()>; // kilobytes in use
    using Collector = std::function<void()>;
    static void setMemoryHooks(MemoryReader reader, Collector collector);
};

} // namespace app
