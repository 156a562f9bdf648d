#pragma once
// StageScript: runs a session written as text against a Stage, so a whole
// run of the game can be replayed without a person (the desktop build's
// --script, and tests).
//
// One command per line; blank lines and lines starting with '#' are skipped.
// Words are separated by spaces; a word with spaces goes in double quotes
// (\" and \\ inside). A target is a node name, a "/"-separated path (from
// the scene, or from a node found by name: see Stage), a point "X,Y" in
// design coordinates, or "@callbackName": the first visible widget (in tree
// order) whose layout names that callback.
// A time (SECONDS) is 0 to 600 seconds; more is refused as a mistake.
//   wait SECONDS                    step frames covering the time
//   frames N                        step N frames (at most 600 s of them)
//   tap TARGET | tap X Y | touch X Y
//   press TARGET SECONDS | press X Y SECONDS
//   drag FROM TO [SECONDS] | drag X1 Y1 X2 Y2 [SECONDS]
//   type TARGET TEXT | type X Y TEXT
//                                   a text field: focus it, type, let go; a
//                                   point: tap it, and the field the tap
//                                   focused takes the text
//   key back|menu|enter|space
//   expect scene NAME               the game's current scene (sceneName hook)
//   expect module NAME              an open module (moduleOpen hook)
//   expect visible TARGET | expect hidden TARGET
//   expect exists TARGET | expect missing TARGET
//   expect text TARGET TEXT
//   expect TARGET exists|missing|visible|hidden   (the older order)
//   expect TARGET text "TEXT"
//   until CONDITION SECONDS         step frames, paced to real time, until the
//                                   expect CONDITION holds; fails after that
//                                   many seconds of real time
//   machine ID                      asks the game to enter machine ID, as a
//                                   lobby tile would (enterMachine hook);
//                                   the entry itself comes later: follow it
//                                   with an until
//   server CONTROL [JSON]           a test control of the local game server
//                                   (serverControl hook): the JSON object
//                                   (default {}) posted to its control
//                                   CONTROL (letters only: script, time,
//                                   clear); fails when it is refused
//   screenshot FILE                 through the screenshot hook
//   dump                            the scene dump through the output hook
//   dump FILE                       the scene dump written to the file
// The script stops at the first line that fails; the result names it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Node;
class Stage;

class StageScript {
public:
    struct Hooks {
        // Saves a picture of the current frame; false when it could not.
        std::function<bool(const std::string& file)> screenshot;
        // Receives the output of dump.
        std::function<void(const std::string& text)> output;
        // The name of the game's current scene.
        std::function<std::string()> sceneName;
        // Whether a module of that name is open.
        std::function<bool(const std::string& name)> moduleOpen;
        // Starts the entry of a machine; false when it cannot be asked for.
        std::function<bool(long id)> enterMachine;
        // Posts the JSON text to the game server's test control of that
        // name; empty when it was taken, else why not.
        std::function<std::string(const std::string& control, const std::string& json)> serverControl;
    };

    struct Result {
        bool ok = true;
        int line = 0;           // the failing line (1-based), 0 when ok
        std::string error;      // what went wrong, with the line
        int commands = 0;       // commands run successfully
    };

    static Result run(Stage& stage, std::string_view script, const Hooks& hooks = {});
    static Result runFile(Stage& stage, const std::string& path, const Hooks& hooks = {});

    // The node a target word names ("@callbackName" included); none for a
    // point or a miss.
    static std::shared_ptr<Node> findTarget(const Stage& stage, std::string_view target);
};

}  // namespace engine
