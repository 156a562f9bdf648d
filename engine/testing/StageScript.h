#pragma once
// StageScript: runs a session written as text against a Stage, so a whole
// run of the game can be replayed without a person (the desktop build's
// --script, and tests).
//
// One command per line; blank lines and lines starting with '#' are skipped.
// Words are separated by spaces; a word with spaces goes in double quotes
// (\" and \\ inside). A target is a node name or a "/"-separated path.
//   wait SECONDS                    step frames covering the time
//   frames N                        step N frames
//   tap TARGET | tap X Y
//   press TARGET SECONDS | press X Y SECONDS
//   drag FROM TO [SECONDS] | drag X1 Y1 X2 Y2 [SECONDS]
//   key back|menu|enter|space
//   expect TARGET exists|missing|visible|hidden
//   expect TARGET text "TEXT"
//   screenshot FILE                 through the screenshot hook
//   dump                            the scene dump through the output hook
// The script stops at the first line that fails; the result names it.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Stage;

class StageScript {
public:
    struct Hooks {
        // Saves a picture of the current frame; false when it could not.
        std::function<bool(const std::string& file)> screenshot;
        // Receives the output of dump.
        std::function<void(const std::string& text)> output;
    };

    struct Result {
        bool ok = true;
        int line = 0;           // the failing line (1-based), 0 when ok
        std::string error;      // what went wrong, with the line
        int commands = 0;       // commands run successfully
    };

    static Result run(Stage& stage, std::string_view script, const Hooks& hooks = {});
    static Result runFile(Stage& stage, const std::string& path, const Hooks& hooks = {});
};

}  // namespace engine
