/*
 * Builds node trees and timelines from layout files. loadFile resolves a name, checks the file and
 * caches it by full path; createNode and createTimeline both start there, while buildFromBytes
 * skips the cache. build walks the node data recursively: makeNode creates the right kind,
 * applyCommon sets what the kinds share, and addBuiltChild attaches children in the way their
 * parent expects. Widgets with a callback name are gathered on the way and passed to the bind
 * handler once the whole tree stands.
 */
#include "engine/asset/LayoutReader.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

#include "layout_generated.h"

#include <concepts>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// Empty until instance() or reset() fills it.
std::unique_ptr<LayoutReader>& slot() {
    static std::unique_ptr<LayoutReader> instance;
    return instance;
}

// Absent strings are null in FlatBuffers; here they become empty text, so callers need no check of
// their own.
std::string str(const flatbuffers::String* s) { return s ? s->str() : std::string(); }

Color3 color(const layout::Color* c) { return c ? Color3(c->r(), c->g(), c->b()) : Color3(); }

// Widgets that name a callback, in the order they were built.
using Bindings = std::vector<std::shared_ptr<Widget>>;

// The picture a node names: a frame (its atlas loaded first when given) or a file.
Picture pictureOf(const layout::NodeData& d) {
    // A non-empty frame name takes precedence over the file picture. The atlas is loaded before
    // the name is returned, because the frame is looked up by that name when the node is made.
    if (d.frame() && d.frame()->size() > 0) {
        if (d.atlas() && d.atlas()->size() > 0) SpriteFrameCache::instance().addSpriteFramesWithFile(d.atlas()->str());
        return {d.frame()->str(), true};
    }
    return {str(d.picture()), false};
}

// Shared by the scroll, list and page views. Options the layout leaves out are not touched, so the
// view keeps its own defaults.
void applyScrollOptions(ScrollView& v, const layout::NodeData& d) {
    if (const auto* p = d.panel()) {
        v.setClippingEnabled(p->clipping());
        // The opacity matters only along with a colour, so without one neither is set.
        if (p->background_color()) {
            v.setBackgroundColor(color(p->background_color()));
            v.setBackgroundColorOpacity(p->background_opacity());
        }
    }
    if (const auto* s = d.scroll()) {
        switch (s->direction()) {
        case layout::Direction::Horizontal: v.setDirection(ScrollDirection::Horizontal); break;
        case layout::Direction::Both: v.setDirection(ScrollDirection::Both); break;
        // Vertical also covers direction values this reader does not know, since the verifier does
        // not check enum ranges.
        default: v.setDirection(ScrollDirection::Vertical); break;
        }
        v.setBounceEnabled(s->bounce());
        v.setScrollBarEnabled(s->scroll_bar());
    }
}

// A node just made, with the typed views of it the reader needs later; the
// kind decides them where the node is made, so no cast asks again.
struct Built {
    std::shared_ptr<Node> node;
    std::shared_ptr<Widget> widget;  // every widget kind
    std::shared_ptr<Layout> layout;  // panels and the scroll kinds (pages of a page view)
    ScrollView* scroll = nullptr;    // the scroll kinds: children go to the inner container
    // This and the other raw pointers refer to the object `node` owns, so they are valid while
    // this Built or the tree holds it.
    ListView* list = nullptr;
    PageView* pages = nullptr;
    RichText* rich = nullptr;

    // Used for kinds that are not widgets: the typed views stay empty, and a callback named on
    // such a node is reported instead of bound.
    Built(std::shared_ptr<Node> n) : node(std::move(n)) {}
    // Chosen for widget kinds. The views follow from the static type W, so makeNode has to return
    // the pointer as its own type; one already converted to Widget would lose its list, page or
    // scroll view and have its children attached as plain ones.
    template <typename W>
        requires std::derived_from<W, Widget>
    Built(std::shared_ptr<W> w) : node(w), widget(w) {
        if constexpr (std::derived_from<W, Layout>) layout = w;
        if constexpr (std::derived_from<W, ScrollView>) scroll = w.get();
        if constexpr (std::derived_from<W, ListView>) list = w.get();
        if constexpr (std::derived_from<W, PageView>) pages = w.get();
        if constexpr (std::derived_from<W, RichText>) rich = w.get();
    }
};

// Makes the node and sets what is particular to its kind. Options in the optional tables apply
// when the table is present; name, position, size and the other shared properties follow in
// applyCommon.
Built makeNode(const layout::NodeData& d) {
    const Picture picture = pictureOf(d);
    switch (d.kind()) {
    case layout::Kind::Node: return Built(Node::create());
    case layout::Kind::Layer: return Built(Layer::create());
    case layout::Kind::Sprite: {
        std::shared_ptr<Sprite> s;
        if (picture.empty()) s = Sprite::create();
        else if (picture.isFrame) s = Sprite::createWithSpriteFrameName(picture.name);
        else s = Sprite::create(picture.name);
        // Without a size in the layout the sprite takes that of its picture; a given size is set
        // later by applyCommon.
        if (s && !d.size()) s->setContentSize(picture.size());
        return Built(std::shared_ptr<Node>(std::move(s)));
    }
    case layout::Kind::Widget: return Widget::create();
    case layout::Kind::Panel: {
        auto l = Layout::create();
        if (const auto* p = d.panel()) {
            l->setClippingEnabled(p->clipping());
            if (p->background_color()) {
                l->setBackgroundColor(color(p->background_color()));
                l->setBackgroundColorOpacity(p->background_opacity());
            }
        }
        return l;
    }
    case layout::Kind::Button: {
        std::shared_ptr<Button> b;
        if (const auto* o = d.button()) {
            std::string normal = str(o->normal());
            bool frames = o->frames();
            // The button's own normal picture wins. When the node's picture stands in, its frame
            // flag comes with it, so a file name is not looked up as a frame or the reverse.
            if (normal.empty() && !picture.empty()) {
                normal = picture.name;
                frames = picture.isFrame;
            }
            b = Button::create(normal, str(o->pressed()), str(o->disabled()), frames);
            // The button's title goes before the node's general text. With neither, the title is
            // not touched.
            if (o->title() || d.text()) b->setTitleText(o->title() ? o->title()->str() : str(d.text()));
            if (o->title_font()) b->setTitleFontName(o->title_font()->str());
            if (o->title_size() > 0) b->setTitleFontSize(o->title_size());
            if (o->title_color()) b->setTitleColor(color(o->title_color()));
        } else {
            b = Button::create(picture.name, {}, {}, picture.isFrame);
            if (d.text()) b->setTitleText(d.text()->str());
        }
        return b;
    }
    case layout::Kind::ImageView: return ImageView::create(picture.name, picture.isFrame);
    case layout::Kind::Text:
    case layout::Kind::TextBMFont: {
        std::shared_ptr<Text> t;
        if (d.kind() == layout::Kind::Text) {
            t = Text::create(str(d.text()), str(d.font()), d.font_size());
        } else {
            double size = d.font_size();
            // A bitmap font label without a font size derives one from its box height: a height of
            // 60 gives 60 / 1.2 = 50.
            if (size <= 0 && d.size() && d.size()->height() > 0) size = d.size()->height() / 1.2;
            t = TextBMFont::create(str(d.text()), str(d.font()), size);
        }
        t->setTextColor(color(d.color()));
        if (const auto* o = d.text_options()) {
            // Values above 2 are brought down to 2, the last alignment this code casts to, because
            // the verifier lets unknown enum values through.
            t->setTextHorizontalAlignment(static_cast<TextHAlignment>(std::min<int>(static_cast<int>(o->h_align()), 2)));
            t->setTextVerticalAlignment(static_cast<TextVAlignment>(std::min<int>(static_cast<int>(o->v_align()), 2)));
            // Wrapping needs a positive width. The area height comes from the node's size, or is 0
            // when the layout gives none.
            if (o->wrap_width() > 0)
                t->setTextAreaSize({o->wrap_width(), d.size() ? static_cast<double>(d.size()->height()) : 0.0});
        }
        return t;
    }
    case layout::Kind::TextField: {
        auto f = TextField::create({}, str(d.font()), d.font_size());
        if (const auto* o = d.text_field()) {
            f->setPlaceHolder(str(o->placeholder()));
            f->setMaxLength(o->max_length());
            f->setPasswordEnabled(o->password());
        }
        f->setTextColor(color(d.color()));
        f->setString(str(d.text()));
        return f;
    }
    case layout::Kind::LoadingBar: {
        // Starts full, and stays so unless the layout has bar data.
        auto b = LoadingBar::create(picture.name, 100, picture.isFrame);
        if (const auto* o = d.bar()) {
            b->setPercent(o->percent());
            b->setDirection(o->direction() == layout::BarDirection::Right ? LoadingBarDirection::Right
                                                                          : LoadingBarDirection::Left);
        }
        return b;
    }
    case layout::Kind::ProgressBar:
    case layout::Kind::RadialProgress: {
        std::shared_ptr<ProgressNode> p;
        // Both progress kinds share the percentage handling below and start at 100 when there is
        // no bar data. They are returned as plain nodes, so they carry no widget view.
        if (d.kind() == layout::Kind::ProgressBar) p = ProgressBar::create(picture);
        else p = RadialProgress::create(picture);
        p->setPercentage(d.bar() ? d.bar()->percent() : 100);
        return Built(std::shared_ptr<Node>(std::move(p)));
    }
    case layout::Kind::CheckBox: {
        std::shared_ptr<CheckBox> c;
        if (const auto* o = d.check_box()) {
            // Name and frame flag are taken from the same source, the check box's own background
            // or the node's picture.
            c = CheckBox::create(o->background() ? o->background()->str() : picture.name, str(o->cross()),
                                 o->background() ? o->frames() : picture.isFrame);
            c->setSelected(o->selected());
        } else {
            c = CheckBox::create(picture.name, {}, picture.isFrame);
        }
        return c;
    }
    case layout::Kind::ScrollView: {
        auto v = ScrollView::create();
        applyScrollOptions(*v, d);
        return v;
    }
    case layout::Kind::ListView: {
        auto v = ListView::create();
        applyScrollOptions(*v, d);
        if (const auto* s = d.scroll()) {
            v->setItemsMargin(s->items_margin());
            v->setGravity(s->gravity() == layout::Gravity::Center ? ListGravity::Center
                          : s->gravity() == layout::Gravity::End  ? ListGravity::End
                                                                  : ListGravity::Start);
        }
        return v;
    }
    case layout::Kind::PageView: {
        auto v = PageView::create();
        applyScrollOptions(*v, d);
        // Set after the shared options, because those apply the direction stored in the file;
        // pages turn sideways whatever it says.
        v->setDirection(ScrollDirection::Horizontal);
        return v;
    }
    case layout::Kind::RichText: {
        auto r = RichText::create();
        // The node's text becomes a single element. It is laid out later, by formatText at the end
        // of buildNode, once the size is known.
        if (d.text())
            r->pushBackElement(
                RichElement::makeText(0, color(d.color()), d.opacity(), d.text()->str(), str(d.font()), d.font_size()));
        return r;
    }
    case layout::Kind::Particle: {
        ParticleNode::Settings s;
        if (const auto* o = d.particle()) {
            s.texture = str(o->texture());
            s.emissionRate = o->emission_rate();
            s.life = o->life();
            s.speed = o->speed();
            s.duration = o->duration();
        }
        return Built(std::shared_ptr<Node>(ParticleNode::create(std::move(s))));
    }
    }
    // Reached by a kind value outside the known ones, which the verifier accepts. A plain node
    // still carries the children, so the rest of the tree is built.
    core::Log::warning("LayoutReader: unknown node kind " + std::to_string(static_cast<int>(d.kind())) +
                       " built as a plain node");
    return Built(Node::create());
}

// Runs before the children are attached, so a container already has its size when they arrive.
// Optional structs that are absent leave the value the node was made with.
void applyCommon(const Built& built, const layout::NodeData& d) {
    Node& n = *built.node;
    n.setName(str(d.name()));
    n.setTag(d.tag());
    if (const auto* p = d.position()) n.setPosition(p->x(), p->y());
    if (const auto* a = d.anchor()) n.setAnchorPoint({a->x(), a->y()});
    if (const auto* s = d.size()) {
        // A wrapped text's area was set from the layout already; other labels
        // measure their own text.
        const bool label = d.kind() == layout::Kind::Text || d.kind() == layout::Kind::TextBMFont;
        // Turned off just before the size is set, and only when the layout gives one; a rich text
        // without a size keeps its default behaviour.
        if (built.rich) built.rich->ignoreContentAdaptWithSize(false);
        if (!label) n.setContentSize({s->width(), s->height()});
    }
    if (const auto* s = d.scale()) n.setScale(s->x(), s->y());
    n.setRotation(d.rotation());
    n.setVisible(d.visible());
    n.setOpacity(d.opacity());
    // Labels carry their colour as text colour; tinting the node as well
    // would multiply it in twice.
    if (d.color() && d.kind() != layout::Kind::Text && d.kind() != layout::Kind::TextBMFont &&
        d.kind() != layout::Kind::TextField && d.kind() != layout::Kind::RichText)
        n.setColor(color(d.color()));

    if (Widget* w = built.widget.get()) {
        // Three states: on, off, or not stated, in which case the widget keeps the default of its
        // kind.
        if (d.touch_enabled().has_value()) w->setTouchEnabled(*d.touch_enabled());
        w->setSwallowTouches(d.swallow_touches());
        w->setEnabled(d.enabled());
        if (d.callback_name()) w->setCallbackName(d.callback_name()->str());
        if (d.callback_type()) w->setCallbackType(d.callback_type()->str());
    }
}

// Attaches a finished child by the kind of its parent. The order of the tests matters: lists and
// page views are scroll views too, so they have to be asked before the general scroll case.
void addBuiltChild(const Built& parent, const Built& child, int z) {
    // A list takes widgets as items. A child that is not a widget falls through to the scroll case
    // and lands in the inner container.
    if (parent.list && child.widget) {
        child.widget->setLocalZOrder(z);
        parent.list->pushBackCustomItem(child.widget);
        return;
    }
    // Pages have to be panels or derived from them. They are added in file order and the z value
    // is not used; other children go to the inner container.
    if (parent.pages && child.layout) {
        parent.pages->addPage(child.layout);
        return;
    }
    if (parent.scroll) {
        parent.scroll->getInnerContainer()->addChild(child.node, z);
        return;
    }
    parent.node->addChild(child.node, z);
}

// Recursion is bounded by the depth limit LayoutFile gave the verifier, so the tree must come from
// a checked file.
Built buildNode(const layout::NodeData& d, Bindings& bindings) {
    Built built = makeNode(d);
    applyCommon(built, d);
    // Recorded before the children are built, so a parent is bound ahead of the widgets inside it.
    // The name is read back from the widget, which is why applyCommon has to run first.
    if (built.widget && !built.widget->getCallbackName().empty()) bindings.push_back(built.widget);
    else if (!built.widget && d.callback_name() && d.callback_name()->size() > 0)
        core::Log::warning("LayoutReader: node \"" + built.node->getName() + "\" names a callback but is not a widget");

    if (const auto* children = d.children()) {
        for (const layout::NodeData* c : *children) {
            if (!c) continue;
            // The child is complete with its own subtree before it is attached. The z-order is
            // stored on the child but applied by the parent's way of adding it.
            addBuiltChild(built, buildNode(*c, bindings), c->z_order());
        }
    }
    // The scroll kinds size their inner container once the items are in.
    if (built.scroll && !built.list && !built.pages && d.scroll() && d.scroll()->inner_size()) {
        built.scroll->setInnerContainerSize({d.scroll()->inner_size()->width(), d.scroll()->inner_size()->height()});
    }
    // Comes last, so the text is laid out against the size set in applyCommon.
    if (built.rich) built.rich->formatText();
    return built;
}

// Returns the modification time and passes the size out; together they tell loadFile whether a
// cached file has changed. Failures give 0 rather than an exception.
long long stampOf(const std::string& path, std::uintmax_t& size) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) size = 0;
    auto t = std::filesystem::last_write_time(path, ec);
    return ec ? 0 : static_cast<long long>(t.time_since_epoch().count());
}

}  // namespace

LayoutReader& LayoutReader::instance() {
    auto& p = slot();
    if (!p) p.reset(new LayoutReader());
    return *p;
}

// Drops the layout cache along with the old reader, so references from instance() must be fetched
// again.
void LayoutReader::reset() { slot().reset(new LayoutReader()); }

std::string LayoutReader::withDefaultExtension(std::string_view file) {
    std::string name(file);
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // A dot counts only in the last path part: "lobby/TopBarLayer" and "ui.v2/Main" both gain
    // ".csb", while "Main.csb" is left alone.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".csb";
    return name;
}

std::shared_ptr<const LayoutFile> LayoutReader::loadFile(std::string_view file) {
    const std::string name = withDefaultExtension(file);
    // findFile logs no missing-file notice, so a missing layout is reported once, by the error
    // below.
    const std::string path = FileUtils::instance().findFile(name);
    if (path.empty()) {
        core::Log::error("LayoutReader: layout not found: " + name);
        return nullptr;
    }
    std::uintmax_t size = 0;
    const long long stamp = stampOf(path, size);
    // The key is the resolved path, so when a search path added in front makes the name resolve
    // elsewhere, the other file gets its own entry. Time and size must both match; a file replaced
    // on disk is read again.
    if (auto it = cache_.find(path); it != cache_.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.file;
    auto bytes = FileUtils::instance().getContents(path);
    if (!bytes) {
        core::Log::error("LayoutReader: cannot read layout " + path);
        return nullptr;
    }
    std::string error;
    auto checked = LayoutFile::fromBytes(std::move(*bytes), error);
    if (!checked) {
        // Forgets the previous good version too, so a broken replacement is reported instead of
        // hidden. Timelines that share the old file keep it alive.
        cache_.erase(path);
        core::Log::error("LayoutReader: " + name + ": " + error);
        return nullptr;
    }
    cache_[path] = {checked, stamp, size};
    return checked;
}

// Returns the root with no parent. Handlers run after the last node is attached, so they can reach
// the whole tree; with no handler the callback names merely stay on the widgets.
std::shared_ptr<Node> LayoutReader::build(const LayoutFile& file, const BindHandler& handler) {
    Bindings bindings;
    auto root = buildNode(*file.root().root(), bindings).node;
    if (handler) {
        // The list holds shared pointers, so a widget that an earlier handler removed from the
        // tree is still alive when its turn comes.
        for (const auto& w : bindings) {
            try {
                handler(w->getCallbackName(), w->getCallbackType(), w);
            } catch (const std::exception& e) {
                // A failure is logged and the loop goes on, so one bad binding does not cost the
                // others theirs.
                core::Log::error("LayoutReader: bind handler failed for \"" + w->getCallbackName() + "\": " + e.what());
            } catch (...) {
                core::Log::error("LayoutReader: bind handler failed for \"" + w->getCallbackName() + "\"");
            }
        }
    }
    return root;
}

// For layouts that are not looked up by name. `error` may be null; it is written only on failure.
// The checked file is a local that ends with this call, so the tree must not keep pointers into
// it.
std::shared_ptr<Node> LayoutReader::buildFromBytes(std::string bytes, const BindHandler& handler, std::string* error) {
    std::string why;
    auto file = LayoutFile::fromBytes(std::move(bytes), why);
    if (!file) {
        if (error) *error = why;
        return nullptr;
    }
    return build(*file, handler);
}


// Gives null when the layout cannot be loaded, which loadFile has already logged. Each call builds
// a new tree; only the checked file is shared.
std::shared_ptr<Node> LayoutReader::createNode(std::string_view file, const BindHandler& handler) {
    auto checked = loadFile(file);
    if (!checked) return nullptr;
    // The handler may replace the process-wide one while it runs.
    BindHandler keep = handler;
    return build(*checked, keep);
}

// The pointer passed on aims at the timeline but shares ownership of the LayoutFile, so the data
// outlives a cache entry that is replaced or dropped. The timeline is not started here; it has to
// run on the root built from the same layout for its track names to match.
std::shared_ptr<ActionTimeline> LayoutReader::createTimeline(std::string_view file) {
    auto checked = loadFile(file);
    if (!checked) return nullptr;
    // The timeline data is shared by every player, and the file with it.
    return ActionTimeline::create(std::shared_ptr<const TimelineData>(checked, checked->timeline().get()));
}

}  // namespace engine
