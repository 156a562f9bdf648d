#include "app/ext/string.h"

#include "core/Value.h"

#include "app/base/Debug.h"
#include "app/ext/number.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <regex>

namespace app::string {

namespace {

constexpr int kMaxWidth = 512;

bool isAsciiPunct(unsigned char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Runs snprintf with a directive we built ourselves and a value of the type
// it names, so the buffer size is always right.
template <typename T> std::string snprintfOne(const std::string& directive, T value) {
    int n = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (n <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), directive.c_str(), value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// A number read from a value for a numeric directive: numbers as they are,
// numeric texts parsed; anything else is not a number.
bool numericArg(const core::Value& v, core::Value& out) {
    if (v.isNumber()) {
        out = v;
        return true;
    }
    if (v.isString()) {
        out = number::fromText(v.asString());
        return out.isNumber();
    }
    return false;
}

std::string padText(std::string text, const std::string& flags, int width, int precision) {
    if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) {
        text.resize(static_cast<std::size_t>(precision));
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
        text = flags.find('-') != std::string::npos ? text + pad : pad + text;
    }
    return text;
}

} // namespace

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = text.find_first_not_of(separators, i);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (separators.empty()) {
            end = text.size();
        }
        out.emplace_back(text.substr(start, end - start));
        i = end;
    }
    return out;
}

std::string quote(std::string_view text) { return core::quoteText(text); }

std::string displayText(const core::Value& value) {
    if (value.isAbsent()) {
        return "nil";
    }
    if (value.isList() || value.isRecord()) {
        core::Value::DumpOptions opts;
        opts.indent = 0;
        opts.maxDepth = 4;
        opts.mask = [](std::string_view key) { return Debug::isSecretKey(key); };
        return value.dump(opts);
    }
    return value.toString();
}

std::string formatArgs(std::string_view fmt, const core::ValueList& args) {
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> core::Value { return next < args.size() ? args[next++] : core::Value(); };
    auto takeCount = [&]() {
        core::Value v = take();
        return static_cast<int>(std::clamp<std::int64_t>(v.asInt(0), -kMaxWidth, kMaxWidth));
    };

    std::size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        std::size_t start = i++;
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::string flags;
        while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) {
            if (flags.find(fmt[i]) == std::string::npos) {
                flags += fmt[i];
            }
            ++i;
        }
        int width = 0;
        if (i < fmt.size() && fmt[i] == '*') {
            width = takeCount();
            if (width < 0) {
                flags += '-';
                width = -width;
            }
            ++i;
        } else {
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                width = std::min(kMaxWidth, width * 10 + (fmt[i] - '0'));
                ++i;
            }
        }
        int precision = -1;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            precision = 0;
            if (i < fmt.size() && fmt[i] == '*') {
                precision = takeCount();
                ++i;
            } else {
                while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                    precision = std::min(kMaxWidth, precision * 10 + (fmt[i] - '0'));
                    ++i;
                }
            }
        }
        // Length modifiers mean nothing here: every argument knows its size.
        while (i < fmt.size() && std::string_view("hlLjzt").find(fmt[i]) != std::string_view::npos) {
            ++i;
        }
        if (i >= fmt.size()) {
            out.append(fmt.substr(start));
            break;
        }
        char conv = fmt[i++];
        std::string directive = "%";
        directive += flags;
        if (width > 0) {
            directive += std::to_string(width);
        }
        if (precision >= 0) {
            directive += '.';
            directive += std::to_string(precision);
        }

        switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'c':
        case 'o':
        case 'x':
        case 'X': {
            core::Value arg = take();
            core::Value num;
            if (!numericArg(arg, num)) {
                out += padText(displayText(arg), flags, width, -1);
                break;
            }
            std::int64_t n = num.isInt() ? num.asInt() : num.asInt(0);
            if (conv == 'c') {
                out += padText(std::string(1, static_cast<char>(n)), flags, width, -1);
            } else if (conv == 'd' || conv == 'i' || conv == 'u') {
                out += snprintfOne(directive + "lld", static_cast<long long>(n));
            } else {
                out += snprintfOne(directive + "ll" + conv, static_cast<unsigned long long>(n));
            }
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            core::Value arg = take();
            core::Value num;
            if (!numericArg(arg, num)) {
                out += padText(displayText(arg), flags, width, -1);
                break;
            }
            out += snprintfOne(directive + conv, num.asDouble());
            break;
        }
        case 's':
            out += padText(displayText(take()), flags, width, precision);
            break;
        case 'q':
            out += quote(displayText(take()));
            break;
        default:
            // Not a directive we know: keep it as written.
            out.append(fmt.substr(start, i - start));
            break;
        }
    }
    return out;
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (isAsciiPunct(u) || isControl(u)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", u);
            out += buf;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string strip(std::string_view text, std::string_view pattern) {
    std::string s(text);
    try {
        std::regex head("^(?:" + std::string(pattern) + ")");
        std::regex tail("(?:" + std::string(pattern) + ")$");
        std::smatch m;
        if (std::regex_search(s, m, head, std::regex_constants::match_continuous)) {
            s.erase(0, static_cast<std::size_t>(m.length(0)));
        }
        if (std::regex_search(s, m, tail)) {
            s.erase(static_cast<std::size_t>(m.position(0)));
        }
    } catch (const std::regex_error& e) {
        Debug::logError("string.strip: bad pattern %q: %s", std::string(pattern), e.what());
        return std::string(text);
    }
    return s;
}

std::string camelCase(std::string_view text) {
    auto pieces = split(text, "_-");
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        if (i > 0 && !piece.empty() && piece[0] >= 'a' && piece[0] <= 'z') {
            piece[0] = static_cast<char>(piece[0] - 'a' + 'A');
        }
        out += piece;
    }
    return out;
}

namespace {
struct Entity {
    const char* name;
    char32_t code;
};
// The fixed list of named entities we decode; all others stay as written.
constexpr std::array<Entity, 38> kEntities{{
    {"amp", U'&'},   {"lt", U'<'},     {"gt", U'>'},     {"quot", U'"'},   {"apos", U'\''},  {"nbsp", U' '},
    {"iexcl", 0xA1}, {"cent", 0xA2},   {"pound", 0xA3},  {"curren", 0xA4}, {"yen", 0xA5},    {"brvbar", 0xA6},
    {"sect", 0xA7},  {"uml", 0xA8},    {"copy", 0xA9},   {"ordf", 0xAA},   {"laquo", 0xAB},  {"shy", 0xAD},
    {"reg", 0xAE},   {"macr", 0xAF},   {"deg", 0xB0},    {"plusmn", 0xB1}, {"sup2", 0xB2},   {"sup3", 0xB3},
    {"acute", 0xB4}, {"micro", 0xB5},  {"para", 0xB6},   {"middot", 0xB7}, {"cedil", 0xB8},  {"sup1", 0xB9},
    {"ordm", 0xBA},  {"raquo", 0xBB},  {"frac14", 0xBC}, {"frac12", 0xBD}, {"frac34", 0xBE}, {"iquest", 0xBF},
    {"times", 0xD7}, {"divide", 0xF7},
}};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        // Every entity we decode lies below U+0800.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::string decodeEntities(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            std::size_t j = i + 1;
            while (j < text.size() && (isAsciiLetter(text[j]) || (text[j] >= '0' && text[j] <= '9'))) {
                ++j;
            }
            if (j < text.size() && text[j] == ';' && j > i + 1) {
                std::string_view name = text.substr(i + 1, j - i - 1);
                auto it = std::find_if(kEntities.begin(), kEntities.end(),
                                       [&](const Entity& e) { return name == e.name; });
                if (it != kEntities.end()) {
                    appendUtf8(out, it->code);
                    i = j + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string caseInsensitive(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (isAsciiLetter(c)) {
            char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            out += '[';
            out += lower;
            out += upper;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

bool hasPrefix(const core::Value& text, const core::Value& prefix) {
    if (!text.isString() || !prefix.isString()) {
        return false;
    }
    return text.asString().starts_with(prefix.asString());
}

bool hasSuffix(const core::Value& text, const core::Value& suffix) {
    if (!text.isString() || !suffix.isString()) {
        return false;
    }
    return text.asString().ends_with(suffix.asString());
}

} // namespace app::string
