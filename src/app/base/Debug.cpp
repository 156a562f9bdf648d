#include "app/base/Debug.h"

#include "core/Log.h"

#include <array>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace app {

namespace {

// Fields that carry the login token or the player's sign-on secrets. The
// "zr" pair is how the native login answer and the login model name them.
constexpr std::array<std::string_view, 9> kSecretKeys{
    "token", "encryptSeed", "sso", "person", "passwd", "password", "zrsso", "zrperson", "zrpasswd",
};

constexpr std::string_view kMask = "***";

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the value after a secret key starting at `pos` begins (its first
// character after "=" or ":" and blanks), or npos when no value follows.
std::size_t valueStart(std::string_view text, std::size_t afterKey) {
    std::size_t j = afterKey;
    // The closing quote of a quoted key ("token": or \"token\":).
    for (int k = 0; k < 2 && j < text.size() && (text[j] == '"' || text[j] == '\'' || text[j] == '\\'); ++k) {
        ++j;
    }
    while (j < text.size() && isBlank(text[j])) {
        ++j;
    }
    if (j >= text.size() || (text[j] != '=' && text[j] != ':')) {
        return std::string_view::npos;
    }
    ++j;
    while (j < text.size() && isBlank(text[j])) {
        ++j;
    }
    return j;
}

// A quoted value opens with " or ' (or \" inside an escaped text); the
// opening quote stays in the line and the mask replaces what it encloses.
std::size_t quotedValueStart(std::string_view text, std::size_t v) {
    if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
        return v + 1;
    }
    if (v + 1 < text.size() && text[v] == '\\' && (text[v + 1] == '"' || text[v + 1] == '\'')) {
        return v + 2;
    }
    return v;
}

// Where the value starting at v ends: at its closing quote (escaped quotes
// inside it skipped), or for a bare value at the first separator.
std::size_t valueEndAt(std::string_view text, std::size_t v) {
    std::size_t start = quotedValueStart(text, v);
    if (start != v) {
        const bool escapedQuotes = start - v == 2;
        const char quote = text[start - 1];
        std::size_t j = start;
        while (j < text.size()) {
            if (escapedQuotes && text[j] == '\\' && j + 1 < text.size() && text[j + 1] == quote) {
                return j;
            }
            if (!escapedQuotes && text[j] == quote) {
                return j;
            }
            j += (text[j] == '\\' && j + 1 < text.size()) ? 2 : 1;
        }
        return text.size();
    }
    std::size_t j = v;
    while (j < text.size() &&
           std::string_view(" \t\r\n&,;}])\"'\\").find(text[j]) == std::string_view::npos) {
        ++j;
    }
    return j;
}

std::int64_t residentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) {
        return 0;
    }
    long size = 0;
    long resident = 0;
    int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (got != 2) {
        return 0;
    }
    return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE) / 1024;
}

int& currentLevel() {
    static int level = 2;
    return level;
}

// Set while this log hands an already masked line to core::Log, so the
// masking sink on the same thread passes it on untouched. Lines of other
// threads and of other writers are masked as before.
thread_local bool writingMaskedLine = false;

void writeMasked(core::LogLevel level, std::string_view line) {
    try {
        const std::string masked = Debug::maskSecrets(line);
        writingMaskedLine = true;
        core::Log::write(level, masked);
    } catch (...) {
        // A sink that throws must not take the caller down with it.
    }
    writingMaskedLine = false;
}

Debug::MemoryReader& memoryReader() {
    static Debug::MemoryReader reader;
    return reader;
}

Debug::Collector& collector() {
    static Debug::Collector c;
    return c;
}

} // namespace

bool Debug::isSecretKey(std::string_view key) {
    for (auto secret : kSecretKeys) {
        if (equalsIgnoreCase(key, secret)) {
            return true;
        }
    }
    return false;
}

std::string Debug::maskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool masked = false;
        if (isWordChar(text[i]) && (i == 0 || !isWordChar(text[i - 1]))) {
            std::size_t end = i;
            while (end < text.size() && isWordChar(text[end])) {
                ++end;
            }
            std::string_view word = text.substr(i, end - i);
            if (isSecretKey(word)) {
                std::size_t v = valueStart(text, end);
                if (v != std::string_view::npos) {
                    out.append(text.substr(i, v - i));
                    out.append(text.substr(v, quotedValueStart(text, v) - v));
                    std::size_t valueEnd = valueEndAt(text, v);
                    out.append(kMask);
                    i = valueEnd;
                    masked = true;
                } else {
                    out.append(word);
                    i = end;
                    masked = true;
                }
            }
        }
        if (!masked) {
            out += text[i++];
        }
    }
    return out;
}

void Debug::setLevel(int level) { currentLevel() = level < 0 ? 0 : (level > 2 ? 2 : level); }

int Debug::level() { return currentLevel(); }

bool Debug::willWrite(Line line) {
    switch (line) {
    case Line::Error: return true;
    case Line::Info: return currentLevel() >= 1;
    case Line::Dump: return currentLevel() >= 2;
    }
    return true;
}

void Debug::info(std::string_view line) {
    if (willWrite(Line::Info)) {
        writeMasked(core::LogLevel::Info, line);
    }
}

void Debug::error(std::string_view line) { writeMasked(core::LogLevel::Error, line); }

void Debug::installMaskingSink() {
    auto downstream = std::make_shared<core::Log::Sink>(core::Log::setSink(nullptr));
    core::Log::setSink([downstream](core::LogLevel level, std::string_view line) {
        std::string masked = writingMaskedLine ? std::string(line) : maskSecrets(line);
        if (*downstream) {
            (*downstream)(level, masked);
            return;
        }
        const char* prefix = level == core::LogLevel::Error     ? "[error] "
                             : level == core::LogLevel::Warning ? "[warn] "
                                                                : "[info] ";
        std::fprintf(stderr, "%s%s\n", prefix, masked.c_str());
    });
}

void Debug::dump(const core::Value& value, std::string_view description, int nesting) {
    if (!willWrite(Line::Dump)) {
        return;
    }
    core::Value::DumpOptions opts;
    opts.maxDepth = nesting < 1 ? 1 : nesting;
    opts.mask = [](std::string_view key) { return isSecretKey(key); };
    std::string text;
    try {
        text = value.dump(opts);
    } catch (...) {
        text = "<unprintable>";
    }
    info("- " + std::string(description) + " = " + text);
}

void Debug::collectgarbage(std::string_view moduleName, std::string_view description) {
    log(">>>>>>>> %s%s", description, moduleName);
    auto read = memoryReader() ? memoryReader() : MemoryReader(residentKilobytes);
    auto collect = collector() ? collector() : Collector([] { malloc_trim(0); });
    std::int64_t before = 0;
    std::int64_t after = 0;
    try {
        before = read();
        collect();
        after = read();
    } catch (...) {
        // A failed measurement is reported as nothing freed.
        after = before;
    }
    // Resident memory can grow while we measure; that freed nothing.
    log(">>>>>>>> %s%s  释放内存：%d", description, moduleName, before > after ? before - after : 0);
}

void Debug::setMemoryHooks(MemoryReader reader, Collector c) {
    memoryReader() = std::move(reader);
    collector() = std::move(c);
}

} // namespace app
