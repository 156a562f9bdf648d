#pragma once
// Stage: drives the Director headless for tests and scripted sessions.
//
// It steps whole frames at a fixed dt (1/60 s unless told otherwise), finds
// nodes of the running scene, acts on them as a finger would (the touches go
// through the normal input queue, so they arrive in the input step of the
// next frame), reads label texts and dumps the scene as text.
//
// Finding. By name: the root itself, then its direct children in order, then
// the same search inside each child in order; the first match wins. By path:
// "a/b/c" names a chain of direct children from the running scene; when the
// scene has no such chain, "a" may be any node found by name (the first one,
// in the by-name order, under which "b/c" goes on). find() takes either (a
// "/" makes it a path).
//
// Acting. A node is acted on at its world position: the centre of its
// content box in world space. Acting on a node that is missing, not running
// or hidden does nothing and answers false.
//
// Dump. One line per node, children indented under their parent in
// insertion order:
//   Kind "name" tag=3 pos=(10,20) size=(100,50) visible=true opacity=255 text="..." file=...
// (the tag only when set, z only when not 0, text only for kinds that have
// it, then the kind's own detail).

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Vec2.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Director;
class Scene;

class Stage {
public:
    explicit Stage(double dt = 1.0 / 60);

    double getDeltaTime() const { return dt_; }
    Director& director() const;
    std::shared_ptr<Scene> scene() const;

    // --- Time -------------------------------------------------------------
    void stepFrames(int n = 1);
    // As many frames as cover the time (a whole number of frames; a time that
    // is a hair over a frame boundary because of rounding does not add one).
    // Returns the frames stepped.
    int stepSeconds(double seconds);
    int framesFor(double seconds) const;

    // --- Finding ----------------------------------------------------------
    std::shared_ptr<Node> find(std::string_view nameOrPath) const;
    std::shared_ptr<Node> findByName(std::string_view name) const;
    std::shared_ptr<Node> findByPath(std::string_view path) const;
    static std::shared_ptr<Node> seekByName(const std::shared_ptr<Node>& root, std::string_view name);
    static std::shared_ptr<Node> seekByPath(const std::shared_ptr<Node>& root, std::string_view path);
    // The centre of the node's content box in world space.
    static Vec2 worldCentre(const Node& node);

    // --- Acting -----------------------------------------------------------
    // Down, one frame, up, one frame.
    void tap(const Vec2& worldPoint);
    bool tap(std::string_view nameOrPath);
    bool tap(const Node& node);
    // Down, the given time, up, one frame.
    void press(const Vec2& worldPoint, double seconds);
    bool press(std::string_view nameOrPath, double seconds);
    bool press(const Node& node, double seconds);
    // Down at `from`, one frame; then moves in equal steps, one per frame,
    // over the given time (at least one step); up at `to`, one frame.
    void drag(const Vec2& from, const Vec2& to, double seconds = 0.25);
    bool drag(std::string_view fromNode, std::string_view toNode, double seconds = 0.25);
    bool drag(const Node& from, const Node& to, double seconds = 0.25);
    // Keys, as the window would send them: press and release, one frame.
    void key(KeyCode code);

    // --- Reading ----------------------------------------------------------
    // The node's text (Node::describeText); nothing when the node is missing
    // or has no text.
    std::optional<std::string> textOf(std::string_view nameOrPath) const;
    std::string dump() const;
    static std::string dump(const Node& root);
    static std::string describe(const Node& node);

private:
    static bool reachable(const Node* node);

    double dt_;
    int finger_ = 1;
};

}  // namespace engine
