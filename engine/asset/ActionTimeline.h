#pragma once
// ActionTimeline: plays a layout's timeline on the tree built from the same
// layout. Run it on the layout's root (Node::runAction, usually tagged
// kLayoutTimelineTag so it can be found again), then choose what to play:
// the whole timeline, a named segment or a frame range, once or looping.
//
// Time. Frames advance at the layout's frame rate times the speed factor;
// each step shows the frame reached, blending between key frames. A pass from
// `start` to `end` takes (end - start) frames of time; when it completes the
// end frame is shown and the last-frame callback runs (after every pass of a
// loop, too). A loop then starts over from `start`; a single pass stays on its
// last frame, still running (and findable by tag) so it can be played again.
// The timeline never finishes by itself; stopping the node's actions or
// removing the node ends it.
//
// One per tag. Starting a tagged timeline on a node stops the timelines with
// the same tag already running there, so a follow-up animation started from
// a last-frame callback takes over instead of fighting the one before it.
//
// Targets. Each track names its node by the names from the root joined with
// '/'; they are looked up when the timeline starts on a root. Nodes that are
// gone are skipped.

#include "engine/action/Action.h"
#include "engine/asset/TimelineData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ActionTimeline : public Action {
public:
    // The tag callers give layout timelines.
    static constexpr int kLayoutTimelineTag = 100101;
    // Passes a single long step may complete before the rest is dropped, so a
    // huge time jump on a short loop cannot stall a frame.
    static constexpr int kMaxPassesPerStep = 64;

    explicit ActionTimeline(std::shared_ptr<const TimelineData> data);
    static std::shared_ptr<ActionTimeline> create(std::shared_ptr<const TimelineData> data);

    double getDuration() const override { return -1; }
    void startWithTarget(Node& target) override;
    double step(double dt) override;

    // Plays frames [start, end]; a range outside [0, duration] is clamped,
    // an empty or reversed one refused (false, logged).
    bool gotoFrameAndPlay(int start, int end, bool loop);
    bool gotoFrameAndPlay(int start, bool loop) { return gotoFrameAndPlay(start, data_->duration, loop); }
    // The named segment; false (logged) when the timeline has none of that name.
    bool play(std::string_view segment, bool loop);
    // Shows one frame and stops advancing.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    // Carries on from where pause() stopped; a finished single pass stays finished.
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    // 1 plays as authored; 2 twice as fast; 0 holds. Negative counts as 0.
    void setTimeSpeed(double speed) { speed_ = speed > 0 ? speed : 0; }
    double getTimeSpeed() const { return speed_; }

    // Called at the end of every pass. It may replay, stop or remove the
    // timeline or its node; a failure inside is logged.
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    // The frame shown, rounded down.
    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDurationFrames() const { return data_->duration; }
    double getFrameRate() const { return data_->frameRate; }
    const TimelineData& data() const { return *data_; }

private:
    struct Bound {
        const TimelineTrack* track;
        std::weak_ptr<Node> node;
    };

    void apply(double frame);
    void bindTracks(Node& root);

    std::shared_ptr<const TimelineData> data_;
    std::vector<Bound> bound_;
    int start_ = 0;
    int end_ = 0;
    double position_ = 0;  // frames since `start_` in this pass
    bool loop_ = false;
    bool playing_ = false;
    bool started_ = false;  // something was asked to play
    double speed_ = 1;
    std::uint64_t generation_ = 0;  // bumps when playback is re-aimed
    std::function<void()> lastFrame_;
};

}  // namespace engine
