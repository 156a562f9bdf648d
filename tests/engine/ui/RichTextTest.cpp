/*
 * Lays out coloured text and an embedded node in one rich text, first wrapped at a fixed width and
 * then as a single line that sizes itself. Widths follow from six units a character, so they can
 * be worked out by hand.
 */
#include "UiFixture.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

class RichTextTest : public uitest::UiTest {};

TEST_F(RichTextTest, WrapsTextAndCustomNodesAtItsWidth) {
    auto rich = RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    // A width of 60 holds ten characters; the height is left to the layout.
    rich->setContentSize({60, 0});
    // 10-unit font: 6 units a character.
    rich->pushBackElement(RichElement::makeText(1, Color3(255, 0, 0), 255, "Win ", "", 10));
    auto coin = Node::create();
    coin->setContentSize({12, 12});
    rich->pushBackElement(RichElement::makeCustom(2, Color3(), 200, coin));
    rich->pushBackElement(RichElement::makeText(3, Color3(0, 255, 0), 255, " coins every day", "", 10));
    // "Win " takes 24 and the coin 12, which leaves 24 of the first line for a text 96 wide, so it
    // runs on over two more lines.
    EXPECT_EQ(rich->getLineCount(), 3u);
    EXPECT_EQ(rich->getContentSize().width, 60);
    EXPECT_EQ(coin->getParent(), rich.get());
    EXPECT_EQ(coin->getOpacity(), 200);
    EXPECT_EQ(rich->describeText().value_or(""), "Win  coins every day");
    // The first line holds "Win " and the coin, side by side at the top.
    EXPECT_EQ(coin->getPositionX(), 24);
    EXPECT_GT(coin->getPositionY(), rich->getContentSize().height - 13);
    for (const auto& child : rich->getChildren()) {
        auto t = std::dynamic_pointer_cast<Text>(child);
        if (t) {
            EXPECT_LE(t->getContentSize().width, 60) << t->getString();
        }
    }

    // Adapting: one line as wide as its content.
    rich->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(rich->getLineCount(), 1u);
    // Four characters, the coin and sixteen characters: 24 + 12 + 96 = 132.
    EXPECT_DOUBLE_EQ(rich->getContentSize().width, 24 + 12 + 96);
    // Indices start at 0, so this takes out the coin; formatText() then applies the change before
    // its parent is checked.
    rich->removeElement(1);
    rich->formatText();
    EXPECT_EQ(coin->getParent(), nullptr);
    rich->pushBackElement(RichElement::makeNewLine(4));
    EXPECT_EQ(rich->getLineCount(), 2u);
}
