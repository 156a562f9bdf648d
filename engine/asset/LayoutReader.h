#pragma once
// LayoutReader: builds node trees and timelines from ".csb" layout files.
//
// Files are found through the search paths; a name without an extension gets
// ".csb". A file is checked whole by the FlatBuffers verifier before anything
// is built, so a missing, truncated or corrupt file yields none (and a log
// line), never a half tree. Files are kept in memory after the first read and
// read again when they change on disk.
//
// The bind handler. While building, every widget whose layout names a
// callback is reported once to the bind handler, with (callback name,
// callback type, widget), in tree order (a parent before its children,
// children in layout order), after the whole tree is built and before
// createNode returns. The handler is passed with each load and serves that
// load only, so a layout can bind to nothing but what its loader names. A
// handler that throws is logged and the build goes on.

#include "engine/asset/ActionTimeline.h"
#include "engine/asset/LayoutFile.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Widget;

class LayoutReader {
public:
    using BindHandler = std::function<void(const std::string& callbackName, const std::string& callbackType,
                                           const std::shared_ptr<Widget>& widget)>;

    static LayoutReader& instance();
    static void reset();

    // The root of the built tree, or none.
    std::shared_ptr<Node> createNode(std::string_view file, const BindHandler& handler = {});
    // A timeline for the tree built from the same file, or none when the file
    // does not load. A layout without a timeline gives an empty one.
    std::shared_ptr<ActionTimeline> createTimeline(std::string_view file);

    // The checked file, or none (logged).
    std::shared_ptr<const LayoutFile> loadFile(std::string_view file);
    void clearCache() { cache_.clear(); }

    // Builds from checked bytes; `handler` may be empty.
    static std::shared_ptr<Node> build(const LayoutFile& file, const BindHandler& handler);
    // Checks and builds in one go (tools, fuzzing); none on bad bytes.
    static std::shared_ptr<Node> buildFromBytes(std::string bytes, const BindHandler& handler,
                                                std::string* error = nullptr);

    // "a/b" -> "a/b.csb"; names with an extension are kept.
    static std::string withDefaultExtension(std::string_view file);

private:
    LayoutReader() = default;

    struct Cached {
        std::shared_ptr<const LayoutFile> file;
        long long stamp = 0;
        std::uintmax_t size = 0;
    };

    std::map<std::string, Cached, std::less<>> cache_;
};

}  // namespace engine
