#pragma once
// The bytes of one ".csb" layout file, checked by the FlatBuffers verifier
// before anything reads them: a truncated or corrupt file is refused whole.

#include "engine/asset/TimelineData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace layout {
struct Layout;
}

class LayoutFile {
public:
    // Checks the bytes; on failure returns none and sets `error`.
    static std::shared_ptr<const LayoutFile> fromBytes(std::string bytes, std::string& error);

    const layout::Layout& root() const { return *root_; }
    // The timeline, read once (an empty one when the layout has none).
    const std::shared_ptr<const TimelineData>& timeline() const { return timeline_; }
    std::size_t size() const { return bytes_.size(); }

private:
    LayoutFile() = default;
    std::string bytes_;
    const layout::Layout* root_ = nullptr;
    std::shared_ptr<const TimelineData> timeline_;
};

}  // namespace engine
