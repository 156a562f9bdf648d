/*
 * The first group loads compiled layouts through QZCSLoader and checks which widget callbacks
 * reach the handler passed with a load. The second builds a QZRichText from text and node elements
 * and checks what it stores and how it wraps. The layout tests reset the engine's LayoutReader
 * before and after each run, so that no reader state passes from one test to another.
 */
#include "QzFixture.h"

#include "engine/asset/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "qz/QZCSLoader.h"
#include "qz/QZRichElementCustomNode.h"
#include "qz/QZRichElementText.h"
#include "qz/QZRichText.h"

namespace qztest {

using qz::QZCSLoader;

class QZCSLoaderTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        engine::LayoutReader::reset();
        // The engine's compiled test layouts.
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/../fixtures/ui/");
    }
    void TearDown() override {
        engine::LayoutReader::reset();
        QzTest::TearDown();
    }
};

TEST_F(QZCSLoaderTest, BuildsTheLayoutAndReportsEachCallbackToTheHandlerOfThatLoadOnly) {
    std::vector<std::string> bound;
    // Records name, type and widget in the order of the calls, so the comparison below also fixes
    // the order in which callbacks are reported.
    auto handler = [&](const std::string& name, const std::string& type, const std::shared_ptr<engine::Widget>& widget) {
        bound.push_back(name + ":" + type + ":" + widget->getName());
    };
    auto root = QZCSLoader::getInstance().createNodeWithFlatBuffersFile("Panel.csb", handler);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Panel");
    const std::vector<std::string> expected{"onClose:Click:btn_close", "onContentTouch:Touch:content",
                                            "onMusic:Event:cb_music", "onRow:Click:row2"};
    EXPECT_EQ(bound, expected);

    // A later load without a handler reports to nobody.
    bound.clear();
    // The name without .csb finds the same layout. The earlier handler still exists here, so a
    // loader that kept it would fill bound again.
    EXPECT_NE(QZCSLoader::getInstance().createNodeWithFlatBuffersFile("Panel"), nullptr);
    EXPECT_TRUE(bound.empty());
}

TEST_F(QZCSLoaderTest, AMissingLayoutIsNoneAndLogged) {
    EXPECT_EQ(QZCSLoader::getInstance().createNodeWithFlatBuffersFile("lobby/NoSuchLayer.csb"), nullptr);
    EXPECT_TRUE(logged("lobby/NoSuchLayer.csb"));
}

class QZRichTextTest : public QzTest {};

TEST_F(QZRichTextTest, ElementsKeepTheirTagColourOpacityAndWrapAtTheWidth) {
    auto rich = qz::QZRichText::create();
    // Lets the size set below hold, so that its width of 60 is where lines break; otherwise the
    // widget would size itself to its content.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({60, 0});
    auto coin = engine::Node::create();
    coin->setContentSize({12, 12});
    rich->pushBackElement(qz::QZRichElementText::create(1, engine::Color3(255, 0, 0), 255, "Win ", "", 10));
    // The opacity of 300 and the -5 in the next element lie outside the range on purpose; they are
    // stored as 255 and 0.
    rich->pushBackElement(qz::QZRichElementCustomNode::create(2, engine::Color3::white(), 300, coin));
    rich->pushBackElement(qz::QZRichElementText::create(3, engine::Color3(0, 255, 0), -5, " coins every day", "", 10));
    // A null element is logged and dropped, which leaves three elements for the checks below.
    rich->pushBackElement(std::shared_ptr<qz::QZRichElement>());
    EXPECT_TRUE(logged("no element"));

    const auto& elements = rich->getElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].tag, 1);
    EXPECT_EQ(elements[0].color, engine::Color3(255, 0, 0));
    EXPECT_EQ(elements[0].text, "Win ");
    EXPECT_EQ(elements[1].node, coin);
    EXPECT_EQ(elements[1].opacity, 255) << "opacity kept to 0-255";
    EXPECT_EQ(elements[2].opacity, 0);
    EXPECT_GT(rich->getLineCount(), 1u) << "wraps at the width";
    // The texts are joined as they are: "Win " and " coins every day" give two spaces, the node
    // between them adds nothing, and wrapping puts no line break into the text.
    EXPECT_EQ(rich->describeText().value_or(""), "Win  coins every day");

    // Without a node no element is created, so the caller gets null and has to check for it.
    EXPECT_EQ(qz::QZRichElementCustomNode::create(4, engine::Color3::white(), 255, nullptr), nullptr);
}

}  // namespace qztest
