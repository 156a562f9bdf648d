#pragma once
// A layout's timeline as plain data: key frames per node and property, and
// named segments. Read once from the layout file and shared by every player
// made from it.

#include "engine/scene/Color3.h"
#include "engine/scene/Vec2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
struct KeyFrame {
    int frame = 0;
    T value{};
    bool step = false;  // hold until the next key instead of moving towards it
};

struct PictureKey {
    std::string picture;
    bool isFrame = false;  // a sprite-frame name rather than a file
};

struct TimelineTrack {
    std::string target;  // names from the root joined by '/'; "" is the root
    std::vector<KeyFrame<Vec2>> position;
    std::vector<KeyFrame<Vec2>> scale;
    std::vector<KeyFrame<double>> rotation;
    std::vector<KeyFrame<double>> opacity;
    std::vector<KeyFrame<bool>> visible;
    std::vector<KeyFrame<PictureKey>> picture;
    std::vector<KeyFrame<Color3>> color;
};

struct TimelineSegment {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    double frameRate = 60.0;
    int duration = 0;  // the last frame index
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineSegment> segments;

    const TimelineSegment* findSegment(std::string_view name) const;
};

// The value of a key-frame list at a (possibly fractional) frame: the first
// key before it, the last after it, and in between a linear blend or the held
// earlier value. Key lists are sorted by frame when read.
Vec2 sampleVec2(const std::vector<KeyFrame<Vec2>>& keys, double frame);
double sampleNumber(const std::vector<KeyFrame<double>>& keys, double frame);
Color3 sampleColor(const std::vector<KeyFrame<Color3>>& keys, double frame);
// Stepped kinds: the last key at or before the frame (the first key before it).
bool sampleBool(const std::vector<KeyFrame<bool>>& keys, double frame);
const PictureKey& samplePicture(const std::vector<KeyFrame<PictureKey>>& keys, double frame);

}  // namespace engine
