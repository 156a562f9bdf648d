#include "engine/testing/StageScript.h"

#include "engine/testing/Stage.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Splits a line into words; nothing when a quote is left open.
std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> number(const std::string& s) {
    double v = 0;
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool allNumbers(const std::vector<std::string>& w, std::size_t from, std::size_t count) {
    if (w.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!number(w[i])) return false;
    }
    return true;
}

// Runs one command; returns an error text, empty on success.
std::string runCommand(Stage& stage, const std::vector<std::string>& w, const StageScript::Hooks& hooks) {
    const std::string& cmd = w[0];
    const std::size_t n = w.size();
    auto num = [&](std::size_t i) { return *number(w[i]); };
    auto seconds = [&](std::size_t i) -> std::optional<double> {
        auto v = number(w[i]);
        if (!v || *v < 0) return std::nullopt;
        return v;
    };

    if (cmd == "wait") {
        if (n != 2 || !seconds(1)) return "wait needs a time in seconds";
        stage.stepSeconds(num(1));
        return {};
    }
    if (cmd == "frames") {
        if (n != 2 || !seconds(1) || num(1) != std::floor(num(1)) || num(1) > 1e7) return "frames needs a count";
        stage.stepFrames(static_cast<int>(num(1)));
        return {};
    }
    if (cmd == "tap") {
        if (n == 3 && allNumbers(w, 1, 2)) {
            stage.tap(Vec2{num(1), num(2)});
            return {};
        }
        if (n != 2) return "tap needs a target or a point";
        return stage.tap(w[1]) ? std::string() : "no visible node '" + w[1] + "' to tap";
    }
    if (cmd == "press") {
        if (n == 4 && allNumbers(w, 1, 3) && seconds(3)) {
            stage.press(Vec2{num(1), num(2)}, num(3));
            return {};
        }
        if (n != 3 || !seconds(2)) return "press needs a target or a point, and a time";
        return stage.press(w[1], num(2)) ? std::string() : "no visible node '" + w[1] + "' to press";
    }
    if (cmd == "drag") {
        if ((n == 5 || n == 6) && allNumbers(w, 1, 4)) {
            if (n == 6 && !seconds(5)) return "drag needs a time in seconds";
            stage.drag(Vec2{num(1), num(2)}, Vec2{num(3), num(4)}, n == 6 ? num(5) : 0.25);
            return {};
        }
        if (n != 3 && n != 4) return "drag needs two targets or two points";
        if (n == 4 && !seconds(3)) return "drag needs a time in seconds";
        return stage.drag(w[1], w[2], n == 4 ? num(3) : 0.25) ? std::string()
                                                              : "cannot drag from '" + w[1] + "' to '" + w[2] + "'";
    }
    if (cmd == "key") {
        if (n != 2) return "key needs a key name";
        if (w[1] == "back") {
            stage.key(KeyCode::Back);
        } else if (w[1] == "menu") {
            stage.key(KeyCode::Menu);
        } else if (w[1] == "enter") {
            stage.key(KeyCode::Enter);
        } else if (w[1] == "space") {
            stage.key(KeyCode::Space);
        } else {
            return "unknown key '" + w[1] + "'";
        }
        return {};
    }
    if (cmd == "expect") {
        if (n < 3) return "expect needs a target and a check";
        auto node = stage.find(w[1]);
        const std::string& what = w[2];
        if (what == "text") {
            if (n != 4) return "expect text needs the text";
            auto text = stage.textOf(w[1]);
            if (!text) return "no node '" + w[1] + "' with a text";
            return *text == w[3] ? std::string() : "text of '" + w[1] + "' is \"" + *text + "\", not \"" + w[3] + "\"";
        }
        if (n != 3) return "too many words for expect " + what;
        if (what == "exists") return node ? std::string() : "no node '" + w[1] + "'";
        if (what == "missing") return node ? "node '" + w[1] + "' exists" : std::string();
        if (what == "visible" || what == "hidden") {
            if (!node) return "no node '" + w[1] + "'";
            const bool shown = node->isRunning() && node->isVisibleInTree();
            if (shown == (what == "visible")) return {};
            return "node '" + w[1] + "' is " + (shown ? "visible" : "hidden");
        }
        return "unknown check '" + what + "'";
    }
    if (cmd == "screenshot") {
        if (n != 2) return "screenshot needs a file name";
        if (!hooks.screenshot) return "screenshots need a window renderer";
        return hooks.screenshot(w[1]) ? std::string() : "could not save screenshot '" + w[1] + "'";
    }
    if (cmd == "dump") {
        if (n != 1) return "dump takes no words";
        if (hooks.output) hooks.output(stage.dump());
        return {};
    }
    return "unknown command '" + cmd + "'";
}

}  // namespace

StageScript::Result StageScript::run(Stage& stage, std::string_view script, const Hooks& hooks) {
    Result result;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= script.size()) {
        const std::size_t eol = script.find('\n', pos);
        const std::string_view line = script.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? script.size() + 1 : eol + 1;
        ++lineNo;
        auto words = splitWords(line);
        std::string error;
        if (!words) {
            error = "unclosed quote";
        } else if (words->empty() || (*words)[0].starts_with('#')) {
            continue;
        } else {
            error = runCommand(stage, *words, hooks);
        }
        if (!error.empty()) {
            result.ok = false;
            result.line = lineNo;
            result.error = "line " + std::to_string(lineNo) + ": " + error;
            return result;
        }
        ++result.commands;
    }
    return result;
}

StageScript::Result StageScript::runFile(Stage& stage, const std::string& path, const Hooks& hooks) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Result r;
        r.ok = false;
        r.error = "cannot read script '" + path + "'";
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(stage, text.str(), hooks);
}

}  // namespace engine
