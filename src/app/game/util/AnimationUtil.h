#pragma once
// Ready-made motions many screens share: the popup entrance and exit, the
// number counter of coin and win labels, and the coin flight to the top
// bar's gold label. Motions are actions of the nodes they move, so they end
// with those nodes.
//
// Number counter. setLabelStepCounter counts a label's text from one amount
// to another at an even rate, one step per frame, showing the comma-grouped
// whole part; the first new text shows one frame after the call and the last
// is exactly the end amount. The running counter is kept on the label (its
// attribute "counterEntry"); a new counter on the same label replaces it. A
// counter never outlives its label: it stops, keeping the number it showed,
// when the label is destroyed or leaves the running scene. A duration of 0 or
// less, or a frame of no time, shows the end amount at once.
//
// Coin flight. The coin is added to the running scene (world coordinates)
// at z-order 1000, flies along a cubic curve from the start node to the
// target node after a random start delay of 0 to 0.29 s, and is removed
// when it arrives, 1 s later. The random source can be replaced for tests.

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class AnimationUtil {
public:
    static constexpr const char* kCounterEntry = "counterEntry";
    static constexpr int kCoinZOrder = 1000;

    // The popup entrance: the panel grows from 0.4 to 1 over 0.8 s with an
    // elastic overshoot while `layoutRoot` fades in over 0.5 s.
    static void EnterScale(const std::shared_ptr<engine::Node>& panel, const std::shared_ptr<engine::Node>& layoutRoot);
    // The same entrance, faded on the node itself.
    static void EnterScalePopup(const std::shared_ptr<engine::Node>& node);
    // Shrinks the node to nothing (sine-in), then calls the callback.
    static void ExitScale(const std::shared_ptr<engine::Node>& node, double seconds, std::function<void()> callback);

    static void setLabelStepCounter(const std::shared_ptr<engine::Node>& label, double from, double to,
                                    double seconds = 1.5);
    static void stopLabelStepCounter(const std::shared_ptr<engine::Node>& label);
    static bool hasLabelStepCounter(const std::shared_ptr<engine::Node>& label);

    // One coin from the start node (raised by offsetY) to the target node,
    // curving out to the left first; leftMoveTo is its mirror image. `count`
    // is the number of coins the caller means; the one node given flies.
    // Nothing flies without a coin, a start, a target or a running scene.
    static void rightMoveTo(int count, const std::shared_ptr<engine::Node>& coin,
                            const std::shared_ptr<engine::Node>& startNode,
                            const std::shared_ptr<engine::Node>& targetNode, double offsetY);
    static void leftMoveTo(int count, const std::shared_ptr<engine::Node>& coin,
                           const std::shared_ptr<engine::Node>& startNode,
                           const std::shared_ptr<engine::Node>& targetNode, double offsetY);
    // `count` pictures of the file fly with random offsets to the target,
    // which bounces when the last one arrives.
    static void flyTo(const std::string& image, int count, const std::shared_ptr<engine::Node>& startNode,
                      const std::shared_ptr<engine::Node>& targetNode);

    // Uniform whole numbers in [lo, hi]; the default is engine::Random::shared().
    using RandomSource = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;
    static RandomSource setRandomSource(RandomSource source);
    // The start delay of a coin: (30 - k) / 100 s, k uniform from 1 to 30.
    static double coinDelay();
};

} // namespace app
