/*
 * Plays keyframed tracks on a node and its descendants. Starting on a target resolves each track's
 * path to a node, and apply() then samples the keys of those tracks at a given frame. The goto
 * methods choose a range of frames and may be called before there is a target; the first pose is
 * then applied at the start. step() moves position_, which counts frames from start_, and handles
 * loops and the last-frame callback. When a play without looping ends, it stops playing but does
 * not mark the action done.
 */
#include "engine/asset/ActionTimeline.h"

#include "core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {
// Frame time accumulates in doubles; a pass that is this close to done is done.
constexpr double kFrameEpsilon = 1e-6;

// Picks the loader by the node's type; a node of another type is left as it is, and so is any node
// when the key has no picture.
void applyPicture(Node& node, const PictureKey& key) {
    if (key.picture.empty()) return;
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (key.isFrame) sprite->setSpriteFrame(key.picture);
        else sprite->setTexture(key.picture);
    } else if (auto* image = dynamic_cast<ImageView*>(&node)) {
        image->loadTexture(key.picture, key.isFrame);
    } else if (auto* button = dynamic_cast<Button*>(&node)) {
        button->loadTextureNormal(key.picture, key.isFrame);
    }
}
}  // namespace

// Null data becomes an empty timeline, so data_ is never null. end_ reads data_ because the
// parameter has been moved from.
ActionTimeline::ActionTimeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {
    end_ = data_->duration;
}

std::shared_ptr<ActionTimeline> ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return std::make_shared<ActionTimeline>(std::move(data));
}

void ActionTimeline::bindTracks(Node& root) {
    bound_.clear();
    for (const auto& track : data_->tracks) {
        Node* node = &root;
        std::string_view path = track.target;
        // Goes down one child name per slash. Empty parts are skipped, so "a//b" means "a/b" and
        // an empty path is the root itself.
        while (node && !path.empty()) {
            auto slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            if (!name.empty()) node = node->getChildByName(name).get();
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        if (!node) {
            core::Log::warning("ActionTimeline: no node \"" + track.target + "\" for a track");
            continue;
        }
        // The track pointer stays valid because data_ keeps the tracks alive; the weak node
        // pointer lets nodes be freed while bound.
        bound_.push_back({&track, node->weak_from_this()});
    }
}

void ActionTimeline::startWithTarget(Node& target) {
    if (getTag() != kInvalidTag) {
        // Older timelines come first in the node's list.
        while (auto older = target.getActionByTag(getTag())) {
            // Stops at this timeline or at another kind of action with the same tag, so only
            // timelines are replaced.
            if (older.get() == this || !dynamic_cast<ActionTimeline*>(older.get())) break;
            target.stopAction(older);
        }
    }
    Action::startWithTarget(target);
    bindTracks(target);
    // Shows a range chosen before the target existed; position_ is not reset, so a restart
    // continues where it was.
    if (started_) apply(start_ + position_);
}

void ActionTimeline::apply(double frame) {
    // Channels without keys are left alone, so other code may drive them on the same node.
    for (const auto& b : bound_) {
        auto node = b.node.lock();
        if (!node) continue;
        const TimelineTrack& t = *b.track;
        if (!t.position.empty()) node->setPosition(sampleVec2(t.position, frame));
        if (!t.scale.empty()) {
            const Vec2 s = sampleVec2(t.scale, frame);
            node->setScale(s.x, s.y);
        }
        if (!t.rotation.empty()) node->setRotation(sampleNumber(t.rotation, frame));
        if (!t.opacity.empty())
            node->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(sampleNumber(t.opacity, frame)), 0L, 255L)));
        if (!t.visible.empty()) node->setVisible(sampleBool(t.visible, frame));
        if (!t.color.empty()) node->setColor(sampleColor(t.color, frame));
        if (!t.picture.empty()) applyPicture(*node, samplePicture(t.picture, frame));
    }
}

bool ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    const int lo = std::clamp(start, 0, data_->duration);
    const int hi = std::clamp(end, 0, data_->duration);
    // In a timeline of 60, 5 to 900 plays 5 to 60. 70 to 80 would clamp to 60 to 60, so a start
    // past the end is refused separately.
    if (hi < lo || start > data_->duration) {
        core::Log::warning("ActionTimeline: cannot play frames " + std::to_string(start) + " to " +
                           std::to_string(end) + " of a timeline of " + std::to_string(data_->duration));
        return false;
    }
    start_ = lo;
    end_ = hi;
    loop_ = loop;
    position_ = 0;
    playing_ = started_ = true;
    // Tells a step() in progress that its callback chose a new range.
    ++generation_;
    if (target()) apply(start_);
    return true;
}

bool ActionTimeline::play(std::string_view segment, bool loop) {
    const TimelineSegment* s = data_->findSegment(segment);
    if (!s) {
        core::Log::warning("ActionTimeline: no segment \"" + std::string(segment) + "\"");
        return false;
    }
    return gotoFrameAndPlay(s->start, s->end, loop);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // A range of one frame: resuming from here has a length of 0.
    start_ = end_ = std::clamp(frame, 0, data_->duration);
    position_ = 0;
    playing_ = false;
    started_ = true;
    ++generation_;
    if (target()) apply(start_);
}

void ActionTimeline::resume() {
    if (!started_) return;
    // A finished play without looping stays stopped; it takes a new goto or play to run again.
    // One-frame ranges are let through.
    if (!loop_ && position_ + kFrameEpsilon >= end_ - start_ && end_ > start_) return;
    playing_ = true;
}

int ActionTimeline::getCurrentFrame() const {
    // The epsilon keeps 2.9999999 from being reported as frame 2.
    return start_ + static_cast<int>(std::floor(position_ + kFrameEpsilon));
}

double ActionTimeline::step(double dt) {
    if (!target()) return dt;
    if (!playing_ || dt <= 0 || speed_ <= 0) return 0;
    const double length = end_ - start_;
    // Seconds become frames: 0.1 at speed 2 and 30 frames per second advances 6.
    position_ += dt * speed_ * data_->frameRate;
    int passes = 0;
    // Each turn completes one pass. With frames 10 to 20 looping and position_ at 23, two passes
    // end and frame 13 is shown.
    while (position_ + kFrameEpsilon >= length) {
        // The end pose is set before the callback, which therefore sees the last frame even when
        // the step jumped past it.
        apply(end_);
        const std::uint64_t gen = generation_;
        if (lastFrame_) {
            auto fn = lastFrame_;  // the callback may replace itself
            // A throwing callback is logged and playback goes on.
            try {
                fn();
            } catch (const std::exception& e) {
                core::Log::error(std::string("timeline last-frame callback failed: ") + e.what());
            } catch (...) {
                core::Log::error("timeline last-frame callback failed");
            }
        }
        // The callback re-aimed, stopped or removed us: its word stands.
        if (gen != generation_ || isCancelled() || !target()) return 0;
        if (!loop_) {
            playing_ = false;
            position_ = length;
            return 0;
        }
        // With length 0 the loop condition would stay true, and fmod by 0 would give NaN.
        if (length <= 0) {
            // A one-frame loop completes one pass per step.
            position_ = 0;
            apply(start_);
            return 0;
        }
        position_ -= length;
        // Past the limit, the remaining whole passes are dropped together, without their
        // callbacks.
        if (++passes >= kMaxPassesPerStep) position_ = std::fmod(position_, length);
        // The epsilon can end a pass slightly early, which leaves a tiny negative remainder.
        if (position_ < 0) position_ = 0;
    }
    apply(start_ + position_);
    return 0;
}

}  // namespace engine
