// layout-view FILE [--res DIR]... [--screenshot OUT.png] [--frames N] [--size WxH]
//
// Builds a compiled layout (".csb") and prints its node tree, one node a line
// indented by depth, then the timeline's frame rate, length and segments, and
// the callbacks the layout names. Each node carries the kind its layout
// source names ("Panel", not the engine's "Layout"); a node the engine adds
// by itself (a button's title, a scroll view's inner container) is marked
// "built-in". Pictures and atlases are looked up in each --res folder in
// order, then the layout's own folder and the working folder.
//
// A layout smaller than the 1136x640 design screen (a dialog, a cell, a
// plain node whose children sit around its origin) is shown centred on it,
// on each axis where it is smaller; a "placed:" line says where.
//
// Then it shows the layout in a window, its timeline playing in a loop, until
// the window is closed (Escape closes it too). With --screenshot it opens no
// window: it plays N frames (default 1) at 60 per second and writes what it
// shows as a PNG of the given size (default 1136x640), drawn off screen.
//
// Exit status: 0 shown, 1 the file does not load or the picture cannot be
// written (or no window can be opened), 2 bad arguments.

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/asset/LayoutReader.h"
#include "engine/input/KeyListener.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlMainLoop.h"
#include "engine/render/SdlTextMeasurer.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "layout_generated.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The design screen every layout is placed on.
constexpr double kScreenWidth = 1136;
constexpr double kScreenHeight = 640;

// The kind the layout source gives each built node.
using SourceKinds = std::map<const engine::Node*, std::string>;

// Walks the source beside the built tree. A node's source children are, in
// order, among its built children (a scroll kind's: its inner container's),
// which also hold what the engine adds by itself; each is the next built
// child with its name and tag.
void matchSource(const engine::layout::NodeData& d, engine::Node& n, SourceKinds& kinds) {
    const char* kind = engine::layout::EnumNameKind(d.kind());
    kinds[&n] = *kind ? kind : n.kindName();
    const auto* children = d.children();
    if (!children) return;
    engine::Node* holder = &n;
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(&n)) holder = scroll->getInnerContainer().get();
    const engine::Node* title = nullptr;
    if (auto* button = dynamic_cast<engine::Button*>(&n); button && !button->getTitleText().empty())
        title = button->getTitleRenderer().get();
    const auto& built = holder->getChildren();
    std::size_t next = 0;
    for (const engine::layout::NodeData* c : *children) {
        if (!c) continue;
        const std::string name = c->name() ? c->name()->str() : std::string();
        while (next < built.size() &&
               (built[next].get() == title || built[next]->getName() != name || built[next]->getTag() != c->tag()))
            ++next;
        if (next == built.size()) return;
        matchSource(*c, *built[next++], kinds);
    }
}

void dump(const engine::Node& node, const SourceKinds& kinds, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    if (const auto it = kinds.find(&node); it != kinds.end()) out << it->second;
    else out << node.kindName() << " built-in";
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
    for (const auto& child : node.getChildren()) dump(*child, kinds, depth + 1, out);
}

// Centres the root on each axis where its box is smaller than the screen;
// true when it moved.
bool centre(engine::Node& root) {
    const auto& size = root.getContentSize();
    // Where the box's centre lands now, through the node's own transform
    // (anchor, layers ignoring it, scale).
    const engine::Vec2 now = root.convertToWorldSpace({size.width / 2, size.height / 2});
    double x = root.getPositionX();
    double y = root.getPositionY();
    if (std::abs(size.width * root.getScaleX()) < kScreenWidth) x += kScreenWidth / 2 - now.x;
    if (std::abs(size.height * root.getScaleY()) < kScreenHeight) y += kScreenHeight / 2 - now.y;
    if (x == root.getPositionX() && y == root.getPositionY()) return false;
    root.setPosition(x, y);
    return true;
}

// A dark neutral grey, so black panels and the layout's edges still show.
constexpr engine::RgbaColor kBackdrop{36, 38, 46, 255};

int usage() {
    std::cerr << "usage: layout-view FILE.csb [--res DIR]... [--screenshot OUT.png] [--frames N] [--size WxH]\n";
    return 2;
}

bool parseCount(const std::string& text, int& out, int min, int max) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < min || v > max) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    return x != std::string::npos && parseCount(text.substr(0, x), w, 16, 8192) &&
           parseCount(text.substr(x + 1), h, 16, 8192);
}

// The layout on a scene of its own, its timeline (if it has one) looping.
std::shared_ptr<engine::Scene> stage(const std::shared_ptr<engine::Node>& root,
                                     const std::shared_ptr<engine::ActionTimeline>& timeline) {
    auto scene = engine::Scene::create();
    scene->addChild(root);
    auto& director = engine::Director::getInstance();
    director.setFixedDeltaTime(1.0 / 60);
    director.runWithScene(scene);
    if (timeline && timeline->getDurationFrames() > 0) {
        timeline->setTag(engine::ActionTimeline::kLayoutTimelineTag);
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    std::string screenshot;
    std::vector<std::string> resources;
    int frames = 1;
    int width = 1136;
    int height = 640;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--screenshot") {
            if (i + 1 >= argc) return usage();
            screenshot = argv[++i];
        } else if (arg == "--frames") {
            if (i + 1 >= argc || !parseCount(argv[++i], frames, 0, 100000)) return usage();
        } else if (arg == "--size") {
            if (i + 1 >= argc || !parseSize(argv[++i], width, height)) return usage();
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

    // Text is measured with the fonts it is drawn with, so the tree must be
    // built after the fonts are ready.
    engine::FontLibrary fonts;
    engine::SdlTextMeasurer measurer(fonts);

    std::vector<std::string> callbacks;
    auto root = engine::LayoutReader::instance().createNode(
        path.string(), [&](const std::string& name, const std::string& type, const std::shared_ptr<engine::Widget>& w) {
            callbacks.push_back(name + " (" + type + ") on \"" + w->getName() + "\"");
        });
    if (!root) {
        std::cerr << "layout-view: " << file << " does not load\n";
        return 1;
    }
    SourceKinds kinds;
    if (auto source = engine::LayoutReader::instance().loadFile(path.string()))
        matchSource(*source->root().root(), *root, kinds);
    dump(*root, kinds, 0, std::cout);

    auto timeline = engine::LayoutReader::instance().createTimeline(path.string());
    if (timeline && (timeline->getDurationFrames() > 0 || !timeline->data().segments.empty())) {
        std::cout << "timeline: " << number(timeline->getFrameRate()) << " fps, frames 0-"
                  << timeline->getDurationFrames() << ", " << timeline->data().tracks.size() << " tracks\n";
        for (const auto& s : timeline->data().segments)
            std::cout << "  segment \"" << s.name << "\" " << s.start << "-" << s.end << "\n";
    }
    for (const auto& c : callbacks) std::cout << "callback: " << c << "\n";
    if (centre(*root)) {
        std::cout << "placed: pos=(" << number(root->getPositionX()) << "," << number(root->getPositionY())
                  << "), centred on the " << number(kScreenWidth) << "x" << number(kScreenHeight) << " screen\n";
    }
    std::cout.flush();

    if (!screenshot.empty()) {
        engine::OffscreenRenderer offscreen(width, height);
        if (!offscreen.ok()) {
            std::cerr << "layout-view: cannot draw off screen\n";
            return 1;
        }
        offscreen.renderer().setBackground(kBackdrop);
        auto scene = stage(root, timeline);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().mainLoop();
        offscreen.draw(*scene);
        const bool written = offscreen.savePng(screenshot);
        engine::Director::reset();
        if (!written) {
            std::cerr << "layout-view: cannot write " << screenshot << "\n";
            return 1;
        }
        std::cerr << "layout-view: wrote " << screenshot << "\n";
        return 0;
    }

    engine::SdlWindow::Options options;
    options.title = "layout-view: " + path.filename().string();
    options.width = width;
    options.height = height;
    auto window = engine::SdlWindow::open(options, fonts);
    if (!window) {
        std::cerr << "layout-view: no window can be opened here; use --screenshot OUT.png\n";
        return 1;
    }
    {
        auto scene = stage(root, timeline);
        engine::SdlMainLoop loop(*window, engine::Director::getInstance());
        loop.renderer().setBackground(kBackdrop);
        loop.onEvent = [&loop](const engine::WindowEvent& e) {
            if (e.kind == engine::WindowEvent::Kind::Back) loop.stop();
        };
        loop.run();
    }
    engine::Director::reset();
    return 0;
}
