#include "engine/testing/Stage.h"

#include "core/Log.h"
#include "core/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Phase = EventDispatcher::TouchPhase;

// The first node under `node` (in the by-name order) called `name` for
// which `accept` holds.
template <typename Accept>
std::shared_ptr<Node> seekChildren(const Node& node, std::string_view name, const Accept& accept) {
    for (const auto& c : node.getChildren()) {
        if (c->getName() == name && accept(c)) return c;
    }
    for (const auto& c : node.getChildren()) {
        if (auto found = seekChildren(*c, name, accept)) return found;
    }
    return nullptr;
}

bool anyNode(const std::shared_ptr<Node>&) { return true; }

std::string num(double v) { return core::formatDouble(v); }

void dumpInto(const Node& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += Stage::describe(node);
    out += '\n';
    for (const auto& c : node.getChildren()) dumpInto(*c, depth + 1, out);
}

}  // namespace

Stage::Stage(double dt) : dt_(dt > 0.0 && std::isfinite(dt) ? dt : 1.0 / 60) {}

Director& Stage::director() const { return Director::getInstance(); }

std::shared_ptr<Scene> Stage::scene() const { return director().getRunningScene(); }

void Stage::stepFrames(int n) {
    for (int i = 0; i < n; ++i) director().drawFrame(dt_);
}

int Stage::framesFor(double seconds) const {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    // Clamped, as a frame count past an int cannot be converted.
    const double frames = std::ceil(seconds / dt_ - 1e-6);
    return frames >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(frames);
}

int Stage::stepSeconds(double seconds) {
    const int n = framesFor(seconds);
    stepFrames(n);
    return n;
}

std::shared_ptr<Node> Stage::seekByName(const std::shared_ptr<Node>& root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    return seekChildren(*root, name, anyNode);
}

std::shared_ptr<Node> Stage::seekByPath(const std::shared_ptr<Node>& root, std::string_view path) {
    std::shared_ptr<Node> node = root;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        node = node->getChildByName(part);
    }
    return node;
}

std::shared_ptr<Node> Stage::findByName(std::string_view name) const { return seekByName(scene(), name); }

std::shared_ptr<Node> Stage::findByPath(std::string_view path) const {
    auto root = scene();
    if (!root) return nullptr;
    if (auto node = seekByPath(root, path)) return node;
    // The chain may start at a node found by name.
    while (path.starts_with('/')) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    std::shared_ptr<Node> found;
    auto goesOn = [&](const std::shared_ptr<Node>& start) {
        found = seekByPath(start, rest);
        return found != nullptr;
    };
    if (root->getName() == first && goesOn(root)) return found;
    return seekChildren(*root, first, goesOn) ? found : nullptr;
}

std::shared_ptr<Node> Stage::find(std::string_view nameOrPath) const {
    return nameOrPath.find('/') != std::string_view::npos ? findByPath(nameOrPath) : findByName(nameOrPath);
}

Vec2 Stage::worldCentre(const Node& node) {
    const auto& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool Stage::reachable(const Node* node) { return node && node->isRunning() && node->isVisibleInTree(); }

void Stage::tap(const Vec2& p) {
    auto& events = director().getEventDispatcher();
    events.queueTouch(Phase::Began, finger_, p);
    stepFrames(1);
    events.queueTouch(Phase::Ended, finger_, p);
    stepFrames(1);
}

bool Stage::tap(std::string_view nameOrPath) {
    auto node = find(nameOrPath);
    return node && tap(*node);
}

bool Stage::tap(const Node& node) {
    if (!reachable(&node)) return false;
    tap(worldCentre(node));
    return true;
}

void Stage::press(const Vec2& p, double seconds) {
    auto& events = director().getEventDispatcher();
    events.queueTouch(Phase::Began, finger_, p);
    stepFrames(std::max(1, framesFor(seconds)));
    events.queueTouch(Phase::Ended, finger_, p);
    stepFrames(1);
}

bool Stage::press(std::string_view nameOrPath, double seconds) {
    auto node = find(nameOrPath);
    return node && press(*node, seconds);
}

bool Stage::press(const Node& node, double seconds) {
    if (!reachable(&node)) return false;
    press(worldCentre(node), seconds);
    return true;
}

void Stage::drag(const Vec2& from, const Vec2& to, double seconds) {
    auto& events = director().getEventDispatcher();
    events.queueTouch(Phase::Began, finger_, from);
    stepFrames(1);
    const int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        events.queueTouch(Phase::Moved, finger_, Vec2::lerp(from, to, static_cast<double>(i) / steps));
        stepFrames(1);
    }
    events.queueTouch(Phase::Ended, finger_, to);
    stepFrames(1);
}

bool Stage::drag(std::string_view fromNode, std::string_view toNode, double seconds) {
    auto a = find(fromNode);
    auto b = find(toNode);
    return a && b && drag(*a, *b, seconds);
}

bool Stage::drag(const Node& from, const Node& to, double seconds) {
    // The drop target may be hidden (a slot that shows when filled), not gone.
    if (!reachable(&from) || !to.isRunning()) return false;
    drag(worldCentre(from), worldCentre(to), seconds);
    return true;
}

void Stage::key(KeyCode code) {
    auto& events = director().getEventDispatcher();
    events.queueKey(code, true);
    events.queueKey(code, false);
    stepFrames(1);
}

std::optional<std::string> Stage::textOf(std::string_view nameOrPath) const {
    auto node = find(nameOrPath);
    return node ? node->describeText() : std::nullopt;
}

std::string Stage::describe(const Node& node) {
    std::string line = node.kindName() + " " + core::quoteText(node.getName());
    if (node.getTag() != Node::kInvalidTag) line += " tag=" + std::to_string(node.getTag());
    if (node.getLocalZOrder() != 0) line += " z=" + std::to_string(node.getLocalZOrder());
    line += " pos=(" + num(node.getPositionX()) + "," + num(node.getPositionY()) + ")";
    line += " size=(" + num(node.getContentSize().width) + "," + num(node.getContentSize().height) + ")";
    line += node.isVisible() ? " visible=true" : " visible=false";
    line += " opacity=" + std::to_string(node.getOpacity());
    if (const auto text = node.describeText()) line += " text=" + core::quoteText(*text);
    const std::string detail = node.describeDetail();
    if (!detail.empty()) line += " " + detail;
    return line;
}

std::string Stage::dump(const Node& root) {
    std::string out;
    dumpInto(root, 0, out);
    return out;
}

std::string Stage::dump() const {
    auto s = scene();
    return s ? dump(*s) : std::string("(no running scene)\n");
}

}  // namespace engine
