/*
 * Checks the bytes of a layout and converts its timeline into plain key frame lists. fromBytes
 * tests length, identifier and structure in that order, and only then follows offsets inside the
 * buffer. The node tree is not converted: root() points into the bytes the LayoutFile holds, so it
 * is valid as long as that object lives. The timeline is copied out by readTimeline, with missing
 * values replaced by defaults and keys sorted by frame.
 */
#include "engine/asset/LayoutFile.h"

#include "layout_generated.h"

#include <algorithm>

namespace engine {

namespace {

// Deep trees are legal but a hostile file could nest far enough to exhaust
// the stack of a recursive reader; the verifier's own depth limit is the cap.
constexpr unsigned kMaxDepth = 64;
// Caps how many tables the verifier visits. Tables may be shared between offsets, so a small file
// could otherwise describe an enormous tree.
constexpr unsigned kMaxTables = 200000;

// Structs absent from a table arrive as null, and each caller chooses the default: zero for a
// position, {1, 1} for a scale.
Vec2 toVec2(const layout::Vec2* v, Vec2 def) { return v ? Vec2(v->x(), v->y()) : def; }
Color3 toColor(const layout::Color* c) { return c ? Color3(c->r(), c->g(), c->b()) : Color3(); }

// Copies one track's keys. `convert` fills the value and the step flag; the frame number is taken
// here. A missing vector gives an empty list.
template <class T, class Src, class Convert>
std::vector<KeyFrame<T>> readKeys(const flatbuffers::Vector<flatbuffers::Offset<Src>>* src, Convert convert) {
    std::vector<KeyFrame<T>> keys;
    if (!src) return keys;
    keys.reserve(src->size());
    for (const Src* k : *src) {
        if (!k) continue;
        KeyFrame<T> key;
        key.frame = k->frame();
        convert(*k, key);
        keys.push_back(std::move(key));
    }
    // Puts the keys in time order whatever the file's order; keys on the same frame keep the order
    // they were stored in.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return keys;
}

// Returns an empty timeline rather than null when the layout has none, so LayoutFile::timeline()
// can be dereferenced after a successful load.
std::shared_ptr<TimelineData> readTimeline(const layout::Timeline* t) {
    auto data = std::make_shared<TimelineData>();
    if (!t) return data;
    // A rate of zero or less, or not a number, would stall or reverse time.
    data->frameRate = t->frame_rate() > 0 && t->frame_rate() < 1e6 ? t->frame_rate() : 60.0;
    // A negative duration becomes 0.
    data->duration = std::max(0, t->duration());
    if (t->segments()) {
        for (const layout::Segment* s : *t->segments()) {
            // Segments are looked up by name, so one without a name is dropped. The frame range is
            // copied unchecked.
            if (!s || !s->name()) continue;
            data->segments.push_back({s->name()->str(), s->start(), s->end()});
        }
    }
    if (t->tracks()) {
        for (const layout::Track* tr : *t->tracks()) {
            if (!tr) continue;
            TimelineTrack track;
            track.target = tr->target() ? tr->target()->str() : std::string();
            track.position = readKeys<Vec2>(tr->position(), [](const layout::Vec2Frame& k, KeyFrame<Vec2>& out) {
                out.value = toVec2(k.value(), {});
                out.step = k.step();
            });
            track.scale = readKeys<Vec2>(tr->scale(), [](const layout::Vec2Frame& k, KeyFrame<Vec2>& out) {
                out.value = toVec2(k.value(), {1, 1});
                out.step = k.step();
            });
            track.rotation = readKeys<double>(tr->rotation(), [](const layout::FloatFrame& k, KeyFrame<double>& out) {
                out.value = k.value();
                out.step = k.step();
            });
            track.opacity = readKeys<double>(tr->opacity(), [](const layout::FloatFrame& k, KeyFrame<double>& out) {
                // Opacity keys are held to 0 to 255, so a stored 300 becomes 255.
                out.value = std::clamp(static_cast<double>(k.value()), 0.0, 255.0);
                out.step = k.step();
            });
            track.visible = readKeys<bool>(tr->visible(), [](const layout::BoolFrame& k, KeyFrame<bool>& out) {
                out.value = k.value();
                // On or off has nothing in between, so these keys are marked as steps whatever the
                // file says; picture keys below are treated the same way.
                out.step = true;
            });
            track.picture =
                readKeys<PictureKey>(tr->picture(), [](const layout::PictureFrame& k, KeyFrame<PictureKey>& out) {
                    out.value.picture = k.picture() ? k.picture()->str() : std::string();
                    out.value.isFrame = k.is_frame();
                    out.step = true;
                });
            track.color = readKeys<Color3>(tr->color(), [](const layout::ColorFrame& k, KeyFrame<Color3>& out) {
                out.value = toColor(k.value());
                out.step = k.step();
            });
            data->tracks.push_back(std::move(track));
        }
    }
    return data;
}

}  // namespace

std::shared_ptr<const LayoutFile> LayoutFile::fromBytes(std::string bytes, std::string& error) {
    // The identifier occupies bytes 4 to 7, after the root offset, so the check below needs at
    // least 8 bytes to read.
    if (bytes.size() < 8) {
        error = "too short to be a layout";
        return nullptr;
    }
    if (!layout::LayoutBufferHasIdentifier(bytes.data())) {
        error = "not a layout file (wrong identifier)";
        return nullptr;
    }
    // FlatBuffers reads fields in place, so the buffer must stay put and be
    // suitably aligned: std::string storage comes from operator new.
    flatbuffers::Verifier verifier(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), kMaxDepth,
                                   kMaxTables);
    if (!layout::VerifyLayoutBuffer(verifier)) {
        error = "corrupt or truncated layout";
        return nullptr;
    }
    std::shared_ptr<LayoutFile> file(new LayoutFile());
    // The move comes before the root is taken: moving a short string can relocate its characters,
    // and a pointer taken earlier would be left behind.
    file->bytes_ = std::move(bytes);
    file->root_ = layout::GetLayout(file->bytes_.data());
    file->timeline_ = readTimeline(file->root_->timeline());
    return file;
}

}  // namespace engine
