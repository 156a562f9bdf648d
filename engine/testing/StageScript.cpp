/*
 * Turns script text into calls on a Stage, one line at a time. run cuts the text into lines,
 * splitWords cuts a line into words, and runCommand picks the command by the first word, then
 * drives the stage or calls a hook. runCommand and check report failure as a text, with an empty
 * string for success; run puts the line number in front of it and stops there. The conditions of
 * expect and until both go through check, and node targets are looked up by findTarget, so a
 * target word names the same node in each of these commands.
 */
#include "engine/testing/StageScript.h"

#include "engine/testing/Stage.h"

#include "core/Value.h"

#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Splits a line into words; nothing when a quote is left open.
std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    // A quote opens a quoted word only at the start of a word; further in, it is a plain
    // character. So {"a":1} without spaces stays one word with its quotes. A closing quote ends
    // the word even with no space after it: "a"b gives a and b. An empty pair of quotes gives an
    // empty word, which is how a script can expect an empty text. '\r' counts as a space, so CRLF
    // scripts read the same.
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
                // The character after a backslash is taken as it is, so \" does not close the
                // word, and \n gives the letter n, not a line break.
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
    // The whole word must be one finite number. from_chars stops at the first character it cannot
    // use, so "5s" is caught by ptr != end; an empty word or one out of range sets ec, and "inf"
    // and "nan" parse but fail isfinite.
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool allNumbers(const std::vector<std::string>& w, std::size_t from, std::size_t count) {
    // A line that is too short answers false, so w[i] below stays in range.
    if (w.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!number(w[i])) return false;
    }
    return true;
}

// Times are game seconds (real seconds for until). More than this is a
// mistake in the script, which would otherwise keep the run going for hours.
constexpr double kMaxSeconds = 600;

// Empty when the word is a time in range; else why not.
std::string badTime(const std::string& cmd, const std::string& word) {
    const auto v = number(word);
    if (!v) return cmd + " needs a time in seconds, not '" + word + "'";
    if (*v < 0 || *v > kMaxSeconds) return cmd + " takes 0 to 600 seconds, not " + word;
    return {};
}

// "X,Y" in design coordinates.
std::optional<Vec2> point(const std::string& word) {
    // "10,20" gives (10, 20). Only the first comma splits, so "1,2,3" leaves "2,3" for y, which is
    // no number, and the word is not a point.
    const auto comma = word.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = number(word.substr(0, comma));
    auto y = number(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::shared_ptr<Node> seekCallback(const std::shared_ptr<Node>& node, std::string_view callback) {
    // A node that is hidden or not running ends the search of its whole subtree, so what is found
    // is visible through all its parents below the starting node. For an "@" target a hidden
    // widget therefore counts as missing, while a search by name can still return it.
    if (!node || !node->isRunning() || !node->isVisible()) return nullptr;
    if (auto w = std::dynamic_pointer_cast<Widget>(node); w && w->getCallbackName() == callback) return node;
    for (const auto& c : node->getChildren()) {
        if (auto found = seekCallback(c, callback)) return found;
    }
    return nullptr;
}

// Where a target word acts: a point, or the centre of a reachable node.
std::optional<Vec2> where(const Stage& stage, const std::string& word) {
    // The point form is tried first, so a node named like "3,4" cannot be reached through this.
    // The visibility test is needed for names and paths, which may find hidden nodes.
    if (auto p = point(word)) return p;
    auto node = StageScript::findTarget(stage, word);
    if (!node || !node->isRunning() || !node->isVisibleInTree()) return std::nullopt;
    return Stage::worldCentre(*node);
}

// Writes the whole text under a temporary name first, so a failed write
// never leaves half a file.
bool writeWhole(const std::string& path, const std::string& text) {
    // The temporary file sits beside the target, so the rename stays within one folder.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushing brings a write error out here, where it can still be reported; the stream is
        // closed by the end of the block, before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(part.c_str());
            return false;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// "text" is kept apart as it takes one more word than these checks.
const char* const kChecks[] = {"exists", "missing", "visible", "hidden"};
bool isCheckWord(const std::string& w) {
    for (const char* c : kChecks) {
        if (w == c) return true;
    }
    return w == "text";
}

// Evaluates an expect condition (the words after "expect"); returns an
// error text, empty when it holds.
std::string check(const Stage& stage, const std::vector<std::string>& c, const StageScript::Hooks& hooks) {
    const std::size_t n = c.size();
    if (n < 2) return "expect needs a target and a check";
    // The subject-first forms: expect scene NAME, expect module NAME,
    // expect visible TARGET, expect text TARGET TEXT.
    if (n == 2 && (c[0] == "scene" || c[0] == "module") && !isCheckWord(c[1])) {
        if (c[0] == "scene") {
            if (!hooks.sceneName) return "scenes need the game's scene hook";
            const std::string now = hooks.sceneName();
            return now == c[1] ? std::string() : "the scene is '" + now + "', not '" + c[1] + "'";
        }
        if (!hooks.moduleOpen) return "modules need the game's module hook";
        return hooks.moduleOpen(c[1]) ? std::string() : "no open module '" + c[1] + "'";
    }
    std::string target;
    std::string what;
    std::optional<std::string> text;
    // Tells the two word orders apart. "visible Shop" has its check first; "Shop visible" falls
    // through to the last branch. When both words are checks the older order wins: "visible
    // hidden" asks whether the node named "visible" is hidden. In the same way "text Title Hello"
    // is check first, and "text text Hello" reads the node named "text". Whichever branch sets
    // what to "text" also fills text, which the comparison below relies on.
    if (n == 2 && isCheckWord(c[0]) && c[0] != "text" && !isCheckWord(c[1])) {
        what = c[0];
        target = c[1];
    } else if (n == 3 && c[0] == "text" && c[1] != "text") {
        what = "text";
        target = c[1];
        text = c[2];
    } else {
        target = c[0];
        what = c[1];
        if (what == "text") {
            if (n != 3) return "expect text needs the text";
            text = c[2];
        } else if (n != 2) {
            return "too many words for expect " + what;
        }
    }
    auto node = StageScript::findTarget(stage, target);
    if (what == "text") {
        if (!node) return "no node '" + target + "' with a text";
        auto actual = node->describeText();
        if (!actual) return "no node '" + target + "' with a text";
        return *actual == *text ? std::string() : "text of '" + target + "' is \"" + *actual + "\", not \"" + *text + "\"";
    }
    if (what == "exists") return node ? std::string() : "no node '" + target + "'";
    if (what == "missing") return node ? "node '" + target + "' exists" : std::string();
    if (what == "visible" || what == "hidden") {
        if (!node) return "no node '" + target + "'";
        // A node that is found but not running counts as hidden. The comparison serves both
        // checks: with shown false, "hidden" gives false == false and holds, and "visible" gives
        // false == true and fails.
        const bool shown = node->isRunning() && node->isVisibleInTree();
        if (shown == (what == "visible")) return {};
        return "node '" + target + "' is " + (shown ? "visible" : "hidden");
    }
    return "unknown check '" + what + "'";
}

// Runs one command; returns an error text, empty on success.
std::string runCommand(Stage& stage, const std::vector<std::string>& w, const StageScript::Hooks& hooks) {
    // The list must hold at least one word; run skips empty lines before it calls this.
    const std::string& cmd = w[0];
    const std::size_t n = w.size();
    // Dereferences without a test, so call it only for words that number, allNumbers or badTime
    // has already accepted.
    auto num = [&](std::size_t i) { return *number(w[i]); };

    if (cmd == "wait") {
        if (n != 2) return "wait needs a time in seconds";
        if (auto bad = badTime(cmd, w[1]); !bad.empty()) return bad;
        stage.stepSeconds(num(1));
        return {};
    }
    if (cmd == "frames") {
        // The limit follows the stage's frame time: at 1/60 s it is 36000 frames. It is checked
        // before the cast, so the value fits an int.
        const int most = stage.framesFor(kMaxSeconds);
        if (n != 2 || !number(w[1]) || num(1) < 0 || num(1) != std::floor(num(1))) return "frames needs a count";
        if (num(1) > most) return "frames takes 0 to " + std::to_string(most) + " frames, not " + w[1];
        stage.stepFrames(static_cast<int>(num(1)));
        return {};
    }
    if (cmd == "tap") {
        if (n == 3 && allNumbers(w, 1, 2)) {
            stage.tap(Vec2{num(1), num(2)});
            return {};
        }
        if (n != 2) return "tap needs a target or a point";
        auto at = where(stage, w[1]);
        if (!at) return "no visible node '" + w[1] + "' to tap";
        stage.tap(*at);
        return {};
    }
    if (cmd == "touch") {
        if (n != 3 || !allNumbers(w, 1, 2)) return "touch needs a point X Y";
        stage.tap(Vec2{num(1), num(2)});
        return {};
    }
    if (cmd == "type") {
        std::optional<Vec2> at;
        // The word count decides the form: "type 100 200 hi" has four words and a point in two of
        // them, "type 100,200 hi" has three. With three words, one that is no point leaves at
        // empty and is looked up as a node further down. The text is the last word in both forms.
        if (n == 4 && allNumbers(w, 1, 2)) {
            at = Vec2{num(1), num(2)};
        } else if (n == 3) {
            at = point(w[1]);
        } else {
            return "type needs a text field or a point, and the text";
        }
        const std::string& text = w[n - 1];
        std::shared_ptr<TextField> field;
        if (at) {
            // As a finger would: the tap focuses the field that is there, so
            // a field focused before must not take the text instead.
            if (auto before = TextField::focusedField()) before->detachWithIME();
            stage.tap(*at);
            field = TextField::focusedField();
            if (!field) {
                return "no text field at " + core::formatDouble(at->x) + "," + core::formatDouble(at->y);
            }
        } else {
            // A miss and a node of another kind both give a null field here. A named field is
            // focused directly, without a tap, so it need not be where a touch would reach it.
            field = std::dynamic_pointer_cast<TextField>(StageScript::findTarget(stage, w[1]));
            if (!field || !field->isRunning() || !field->isVisibleInTree()) {
                return "no visible text field '" + w[1] + "'";
            }
            field->attachWithIME();
        }
        // The call names no field, so the focus has to be set before it and released only after
        // it.
        TextField::dispatchInsertText(text);
        field->detachWithIME();
        stage.stepFrames(1);
        return {};
    }
    if (cmd == "press") {
        if (n == 4 && allNumbers(w, 1, 2)) {
            if (auto bad = badTime(cmd, w[3]); !bad.empty()) return bad;
            stage.press(Vec2{num(1), num(2)}, num(3));
            return {};
        }
        if (n != 3) return "press needs a target or a point, and a time";
        // The time is checked before the target is looked up, so a bad time is reported even when
        // the node is missing too.
        if (auto bad = badTime(cmd, w[2]); !bad.empty()) return bad;
        auto at = where(stage, w[1]);
        if (!at) return "no visible node '" + w[1] + "' to press";
        stage.press(*at, num(2));
        return {};
    }
    if (cmd == "drag") {
        // Four numbers make two points, with an optional time as the sixth word; the forms with
        // targets have three or four words, so the counts never overlap.
        if ((n == 5 || n == 6) && allNumbers(w, 1, 4)) {
            if (n == 6) {
                if (auto bad = badTime(cmd, w[5]); !bad.empty()) return bad;
            }
            stage.drag(Vec2{num(1), num(2)}, Vec2{num(3), num(4)}, n == 6 ? num(5) : 0.25);
            return {};
        }
        if (n != 3 && n != 4) return "drag needs two targets or two points";
        if (n == 4) {
            if (auto bad = badTime(cmd, w[3]); !bad.empty()) return bad;
        }
        auto from = where(stage, w[1]);
        auto to = where(stage, w[2]);
        if (!from || !to) return "cannot drag from '" + w[1] + "' to '" + w[2] + "'";
        stage.drag(*from, *to, n == 4 ? num(3) : 0.25);
        return {};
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
        return check(stage, std::vector<std::string>(w.begin() + 1, w.end()), hooks);
    }
    if (cmd == "until") {
        // The shortest form has four words: "until visible Shop 5" passes {visible, Shop} to check
        // and keeps 5 as the limit.
        if (n < 4) return "until needs a condition and a time in seconds";
        if (auto bad = badTime(cmd, w[n - 1]); !bad.empty()) return bad;
        const std::vector<std::string> condition(w.begin() + 1, w.end() - 1);
        const auto limit = std::chrono::duration<double>(num(n - 1));
        const auto begin = std::chrono::steady_clock::now();
        const auto frame = std::chrono::duration<double>(stage.getDeltaTime());
        // The condition is tested before the clock, so one that already holds steps no frame, a
        // limit of 0 still gets one test, and a condition met during the last frame counts.
        while (true) {
            std::string error = check(stage, condition, hooks);
            if (error.empty()) return {};
            const auto now = std::chrono::steady_clock::now();
            if (now - begin >= limit) return "still not so after " + w[n - 1] + " s: " + error;
            stage.stepFrames(1);
            // Game time keeps pace with real time, as replies take real time.
            const auto spent = std::chrono::steady_clock::now() - now;
            // Sleeps only for what is left of the frame: with 1/60 s frames and 5 ms spent
            // stepping, about 11.7 ms. A slower frame goes straight on.
            if (spent < frame) std::this_thread::sleep_for(frame - spent);
        }
    }
    if (cmd == "machine") {
        // The upper bound of 1e9 keeps the cast within a 32-bit long.
        if (n != 2 || !number(w[1]) || num(1) < 1 || num(1) != std::floor(num(1)) || num(1) > 1e9) {
            return "machine needs a machine id";
        }
        if (!hooks.enterMachine) return "machines need the game's machine hook";
        return hooks.enterMachine(static_cast<long>(num(1))) ? std::string()
                                                               : "machine " + w[1] + " cannot be entered";
    }
    if (cmd == "server") {
        // all_of is true for an empty word, so that case is tested by itself. The JSON is passed
        // on unparsed.
        const bool word = n >= 2 && !w[1].empty() &&
                          std::all_of(w[1].begin(), w[1].end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (!word || n > 3) return "server needs a control name (letters) and at most one JSON object";
        if (!hooks.serverControl) return "server controls need the game's server hook";
        const std::string error = hooks.serverControl(w[1], n == 3 ? w[2] : std::string("{}"));
        return error.empty() ? std::string() : "server " + w[1] + ": " + error;
    }
    if (cmd == "screenshot") {
        if (n != 2) return "screenshot needs a file name";
        if (!hooks.screenshot) return "screenshots need a window renderer";
        return hooks.screenshot(w[1]) ? std::string() : "could not save screenshot '" + w[1] + "'";
    }
    if (cmd == "dump") {
        if (n == 2) return writeWhole(w[1], stage.dump()) ? std::string() : "could not write dump '" + w[1] + "'";
        if (n != 1) return "dump takes at most a file name";
        // Without an output hook the command still succeeds and prints nothing.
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
    // The last line sets pos to size + 1, which ends the loop. A script that ends in a newline
    // gives one more, empty line, which is skipped; so is the single line of an empty script,
    // which succeeds with 0 commands.
    while (pos <= script.size()) {
        const std::size_t eol = script.find('\n', pos);
        const std::string_view line = script.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? script.size() + 1 : eol + 1;
        // Counted before any skip, so blank and comment lines keep the number in step with the
        // text.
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

std::shared_ptr<Node> StageScript::findTarget(const Stage& stage, std::string_view target) {
    // A lone "@" is looked up as an ordinary name.
    if (target.size() > 1 && target.front() == '@') return seekCallback(stage.scene(), target.substr(1));
    return stage.find(target);
}

StageScript::Result StageScript::runFile(Stage& stage, const std::string& path, const Hooks& hooks) {
    // The line stays 0, as no line of the script has been run.
    auto failed = [&](const std::string& why) {
        Result r;
        r.ok = false;
        r.error = "script '" + path + "' " + why;
        return r;
    };
    // A folder opens as a stream that reads nothing, which would pass as an
    // empty script.
    std::error_code ec;
    // With ec the call does not throw; a path that does not exist answers false and is reported by
    // the open below.
    if (std::filesystem::is_directory(path, ec)) return failed("is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // run only views the text; the temporary string lives until the call returns.
    return run(stage, text.str(), hooks);
}

}  // namespace engine
