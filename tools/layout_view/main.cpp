// layout-view FILE [--res DIR]... [--screenshot OUT.png]
//
// Builds a compiled layout (".csb") and prints its node tree, one node a line
// indented by depth, then the timeline's frame rate, length and segments, and
// the callbacks the layout names. Pictures and atlases are looked up in each
// --res folder in order, then the layout's own folder and the working folder. Exit status: 0 shown, 1 the file does not
// load, 2 bad arguments.

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void dump(const engine::Node& node, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.kindName();
    if (!node.getName().empty()) out << " \"" << node.getName() << "\"";
    if (node.getTag() != engine::Node::kInvalidTag) out << " tag=" << node.getTag();
    out << " pos=(" << number(node.getPositionX()) << "," << number(node.getPositionY()) << ")";
    out << " size=" << number(node.getContentSize().width) << "x" << number(node.getContentSize().height);
    if (!node.isVisible()) out << " hidden";
    if (node.getOpacity() != 255) out << " opacity=" << int(node.getOpacity());
    if (const auto text = node.describeText()) out << " text=\"" << *text << "\"";
    const std::string detail = node.describeDetail();
    if (!detail.empty()) out << " " << detail;
    out << "\n";
    for (const auto& child : node.getChildren()) dump(*child, depth + 1, out);
}

int usage() {
    std::cerr << "usage: layout-view FILE.csb [--res DIR]... [--screenshot OUT.png]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    std::string screenshot;
    std::vector<std::string> resources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--screenshot") {
            if (i + 1 >= argc) return usage();
            screenshot = argv[++i];
        } else if (arg == "--res") {
            if (i + 1 >= argc) return usage();
            resources.push_back(argv[++i]);
        } else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty()) return usage();

    auto& fu = engine::FileUtils::instance();
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) path = file;
    for (const auto& r : resources) fu.addSearchPath(std::filesystem::absolute(r, ec).string());
    fu.addSearchPath(path.parent_path().string());
    fu.addSearchPath(std::filesystem::current_path(ec).string());
    fu.setPopupNotify(false);

    std::vector<std::string> callbacks;
    auto root = engine::LayoutReader::instance().createNode(
        path.string(), [&](const std::string& name, const std::string& type, const std::shared_ptr<engine::Widget>& w) {
            callbacks.push_back(name + " (" + type + ") on \"" + w->getName() + "\"");
        });
    if (!root) {
        std::cerr << "layout-view: " << file << " does not load\n";
        return 1;
    }
    dump(*root, 0, std::cout);

    auto timeline = engine::LayoutReader::instance().createTimeline(path.string());
    if (timeline && (timeline->getDurationFrames() > 0 || !timeline->data().segments.empty())) {
        std::cout << "timeline: " << number(timeline->getFrameRate()) << " fps, frames 0-"
                  << timeline->getDurationFrames() << ", " << timeline->data().tracks.size() << " tracks\n";
        for (const auto& s : timeline->data().segments)
            std::cout << "  segment \"" << s.name << "\" " << s.start << "-" << s.end << "\n";
    }
    for (const auto& c : callbacks) std::cout << "callback: " << c << "\n";
    if (!screenshot.empty())
        std::cerr << "layout-view: --screenshot needs the desktop renderer, which is not built yet; no picture written\n";
    return 0;
}
