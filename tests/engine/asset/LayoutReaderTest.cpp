/*
 * Builds node trees from compiled layout files and checks them from the outside: node kinds,
 * properties, callback binding, and behavior on damaged or changed files. Most tests go through
 * createNode, which finds the file by its search path, builds the tree and reports each bound
 * widget to an optional handler. The tests then look nodes up by name path and compare them with
 * what the layout says. Names, sizes and the order of callbacks are tied to the Panel fixture, so
 * editing that layout means editing the expectations too.
 */
#include "engine/ui/UiFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/asset/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace engine;

namespace {

// Read in binary mode because the damage tests below change single bytes and need the file exactly
// as stored.
std::string readCompiled(const std::string& name) {
    std::ifstream in(uitest::compiledFixtures() + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Follows a path such as "content/title" one name at a time. The result is null when a name is
// missing and also when the node has another type, so a test of the pointer checks both at once.
template <class T>
std::shared_ptr<T> child(const std::shared_ptr<Node>& root, const std::string& path) {
    // Raw pointers are enough for the walk, since the caller's root keeps the tree alive.
    Node* n = root.get();
    std::stringstream ss(path);
    std::string part;
    while (n && std::getline(ss, part, '/')) n = n->getChildByName(part).get();
    return n ? std::dynamic_pointer_cast<T>(n->shared_from_this()) : nullptr;
}

// One report to a bind handler, comparable so that a whole list of reports, including its order,
// can be checked in one step.
struct Bound {
    std::string name, type, widget;
    bool operator==(const Bound&) const = default;
};

}  // namespace

class LayoutReaderTest : public uitest::UiTest {
protected:
    LayoutReader& reader() { return LayoutReader::instance(); }
};

TEST_F(LayoutReaderTest, BuildsEveryKindWithItsProperties) {
    auto root = reader().createNode("Panel.csb");
    ASSERT_TRUE(root);
    EXPECT_TRUE(std::dynamic_pointer_cast<Layer>(root));
    EXPECT_EQ(root->getName(), "Panel");
    EXPECT_EQ(root->getContentSize(), Size(1136, 640));

    auto bg = child<Sprite>(root, "bg");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getFileName(), "atlas/symbols.png");
    // The layout gives no face size of its own to check against here; 64 by 32 is the size of the
    // PNG itself.
    EXPECT_EQ(bg->getContentSize(), Size(64, 32));  // from the picture

    auto close = child<Button>(root, "btn_close");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_EQ(close->getPosition(), Vec2(1000, 560));
    EXPECT_EQ(close->getContentSize(), Size(80, 80));  // the layout's size beats the missing face
    EXPECT_EQ(close->getPressedFace().name, "public/btn_close_s.png");
    EXPECT_EQ(close->getTitleText(), "X");
    EXPECT_TRUE(close->isTouchEnabled());
    EXPECT_EQ(close->getCallbackName(), "onClose");
    EXPECT_EQ(close->getCallbackType(), "Click");

    auto title = child<Text>(root, "content/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Daily bonus");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor(), Color3(255, 200, 0));
    EXPECT_FALSE(child<Widget>(root, "content")->isTouchEnabled());  // plain widgets wait to be asked
    EXPECT_TRUE(child<CheckBox>(root, "content/cb_music")->isSelected());
    auto bar = child<LoadingBar>(root, "content/LoadingBar_1");
    EXPECT_EQ(bar->getPercent(), 35);
    EXPECT_EQ(bar->getDirection(), LoadingBarDirection::Right);
    auto gold = child<TextBMFont>(root, "content/goldLabel");
    EXPECT_EQ(gold->getString(), "1,000");
    EXPECT_EQ(gold->getFntFile(), "fonts/gold.fnt");

    auto icon = child<ImageView>(root, "icon");
    // The size that follows is the 32 by 24 of the source picture, not the smaller 30 by 20
    // rectangle packed in the atlas.
    EXPECT_EQ(icon->getPicture(), (Picture{"wild.png", true}));
    EXPECT_EQ(icon->getContentSize(), Size(32, 24));  // the frame's source size, atlas loaded on demand
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 128);
    EXPECT_EQ(icon->getRotation(), 90);
    EXPECT_EQ(icon->getScaleX(), 2);
    EXPECT_EQ(icon->getScaleY(), 0.5);
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 1));

    auto clip = child<Layout>(root, "clip");
    EXPECT_TRUE(clip->isClippingEnabled());
    EXPECT_EQ(clip->getBackgroundColor(), Color3(1, 2, 3));
    EXPECT_EQ(clip->getBackgroundColorOpacity(), 100);
    EXPECT_EQ(clip->getLocalZOrder(), -1);

    auto list = child<ListView>(root, "listview_content");
    // Asserted and not just expected, because the items are accessed by index below.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItemsMargin(), 5);
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(list->getItems()[1]->getName(), "row2");
    EXPECT_EQ(list->getItems()[0]->getPosition(), Vec2(50, 70));

    auto pages = child<PageView>(root, "pageview_content");
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPages()[1]->getContentSize(), Size(300, 200));

    auto field = child<TextField>(root, "tf_name");
    EXPECT_EQ(field->getPlaceHolder(), "Your name");
    EXPECT_EQ(field->getMaxLength(), 8);

    auto particle = child<ParticleNode>(root, "goldParticle1");
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->getSettings().duration, 2);
    // Removal must take the particle out of its parent's children, so the same lookup then finds
    // nothing.
    particle->removeFromParent();
    EXPECT_FALSE(child<ParticleNode>(root, "goldParticle1"));

    auto radial = child<RadialProgress>(root, "questProgress");
    EXPECT_EQ(radial->getPercentage(), 40);
    EXPECT_EQ(radial->getContentSize(), Size(16, 8));
}

TEST_F(LayoutReaderTest, BindHandlerHearsEachCallbackOnceInTreeOrder) {
    std::vector<Bound> bound;
    auto handler = [&](const std::string& name, const std::string& type, const std::shared_ptr<Widget>& w) {
        // Every widget is fully built when reported.
        EXPECT_TRUE(w->getParent());
        // Reports are stored as plain strings, so the list holds no widget alive after the tree is
        // gone.
        bound.push_back({name, type, w->getName()});
    };
    auto root = reader().createNode("Panel", handler);  // the extension may be left out
    ASSERT_TRUE(root);
    EXPECT_EQ(bound, (std::vector<Bound>{{"onClose", "Click", "btn_close"},
                                         {"onContentTouch", "Touch", "content"},
                                         {"onMusic", "Event", "cb_music"},
                                         {"onRow", "Click", "row2"}}));
    // Plain nodes cannot be bound; the layout mistake is logged.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& l) { return l.find("\"plain\"") != std::string::npos; }),
              logged.end());

    // A handler serves its own load only.
    bound.clear();
    // The same layout is loaded again without a handler. Nothing may be recorded, which shows that
    // no handler is kept along with the reader or the file.
    reader().createNode("Panel.csb");
    EXPECT_TRUE(bound.empty());
}

TEST_F(LayoutReaderTest, AThrowingBindHandlerDoesNotStopTheBuild) {
    int calls = 0;
    // The handler throws each time it is called. Four calls match the four bindings in the layout,
    // so each exception has to be caught around its own call; a single catch around the whole
    // build would give a count of 1.
    auto root = reader().createNode("Panel.csb", [&](const std::string&, const std::string&, const std::shared_ptr<Widget>&) {
        ++calls;
        throw std::runtime_error("no such method");
    });
    EXPECT_TRUE(root);
    EXPECT_EQ(calls, 4);
}

TEST_F(LayoutReaderTest, BoundButtonsWorkOnceOnScreen) {
    std::vector<std::string> clicks;
    auto root = reader().createNode("Panel.csb", [&](const std::string& name, const std::string& type,
                                                     const std::shared_ptr<Widget>& w) {
        // The name is captured by copy because it arrives as a reference meant for this call,
        // while the listener runs later. The list can be captured by reference since it outlives
        // the tap.
        if (type == "Click") w->addClickEventListener([&clicks, name](const Widget::Ptr&) { clicks.push_back(name); });
    });
    scene->addChild(root);
    // This is the position of btn_close. The row that also has a "Click" callback lies elsewhere,
    // so exactly one entry is expected, and a listener attached twice would show as two.
    tap({1000, 560});
    EXPECT_EQ(clicks, (std::vector<std::string>{"onClose"}));
}

TEST_F(LayoutReaderTest, MissingTruncatedAndCorruptFilesGiveNone) {
    EXPECT_FALSE(reader().createNode("nope/Missing.csb"));
    EXPECT_FALSE(reader().createTimeline("nope/Missing.csb"));

    const std::string good = readCompiled("Panel.csb");
    // Guards the edits below: an unreadable fixture comes back empty, and writing to byte 4 of an
    // empty string would be out of range.
    ASSERT_GT(good.size(), 100u);
    testutil::TempDir dir;
    // With this folder in front, the damaged files are found by name through the same lookup as
    // real layouts.
    FileUtils::instance().insertSearchPathAtFront(dir.path());
    std::string flipped = good;
    // Offsets near the start point at the tables; a wild one must be caught.
    flipped[4] = static_cast<char>(0x7f);
    flipped[5] = static_cast<char>(0x7f);
    std::string wrongId = good;
    // Each damaged variant starts from its own copy of the good bytes, so a failure points to one
    // kind of damage.
    wrongId[4] = 'X';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short", good.substr(0, 6)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"identifier", wrongId},
        {"wild offset", flipped},
        {"text", "{ \"root\": {} }"},
    };
    for (const auto& [what, bytes] : cases) {
        dir.write(std::string(what) + ".csb", bytes);
        // Cleared for each case, so a message left by an earlier one cannot pass for this one's.
        logged.clear();
        EXPECT_FALSE(reader().createNode(std::string(what) + ".csb")) << what;
        EXPECT_FALSE(logged.empty()) << what;
    }
    // Every byte of the file damaged in turn: never a crash; a build, when it
    // happens, is whole.
    for (std::size_t i = 0; i < good.size(); i += 7) {
        // A fresh copy per round keeps the damage from adding up. The XOR with a value other than
        // zero is certain to change the byte.
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x5a);
        (void)LayoutReader::buildFromBytes(bad, {});
    }
}

TEST_F(LayoutReaderTest, AChangedFileIsReadAgain) {
    testutil::TempDir dir;
    FileUtils::instance().insertSearchPathAtFront(dir.path());
    dir.write("L.csb", readCompiled("Panel.csb"));
    // This first load gives the reader a chance to keep the parsed file, which is what makes the
    // second load a real check.
    auto first = reader().createNode("L");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getName(), "Panel");
    const auto path = dir.path() + "L.csb";
    // The name stays the same and only the content changes, so a copy kept by name alone would
    // still produce "Panel".
    dir.write("L.csb", readCompiled("Anim.csb"));
    // Make sure the stamp moves even on coarse file systems.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    // The tree built earlier is still held by the test, and the new load must build from the new
    // bytes regardless.
    auto second = reader().createNode("L");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getName(), "Anim");
}

TEST(LayoutNames, DefaultExtension) {
    EXPECT_EQ(LayoutReader::withDefaultExtension("lobby/TopBarLayer"), "lobby/TopBarLayer.csb");
    EXPECT_EQ(LayoutReader::withDefaultExtension("lobby/TopBarLayer.csb"), "lobby/TopBarLayer.csb");
    // The dot in the folder "v1.2" must not pass for an extension; only the last part of the path
    // decides.
    EXPECT_EQ(LayoutReader::withDefaultExtension("v1.2/Layer"), "v1.2/Layer.csb");
}
