#pragma once
// RichText: a run of text pieces and custom nodes laid out in lines. With
// content adaption off and a width set, lines wrap at that width; otherwise
// everything stays on one line (newlines in text still break). The markup
// that fills it lives above the engine.

#include "engine/scene/Color3.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RichElement {
    enum class Type { Text, Custom, NewLine };
    Type type = Type::Text;
    int tag = 0;
    Color3 color;
    std::uint8_t opacity = 255;
    std::string text;  // Text
    std::string font;
    double fontSize = 20;
    std::shared_ptr<Node> node;  // Custom

    static RichElement makeText(int tag, const Color3& color, std::uint8_t opacity, std::string text,
                                std::string font, double fontSize);
    static RichElement makeCustom(int tag, const Color3& color, std::uint8_t opacity, std::shared_ptr<Node> node);
    static RichElement makeNewLine(int tag);
};

class RichText : public Widget {
public:
    RichText() = default;
    static std::shared_ptr<RichText> create();
    std::string kindName() const override { return "RichText"; }
    std::optional<std::string> describeText() const override;

    void pushBackElement(RichElement element);
    // An index past the end appends.
    void insertElement(RichElement element, std::size_t index);
    void removeElement(std::size_t index);
    const std::vector<RichElement>& getElements() const { return elements_; }

    // Off: the content size set by the caller is kept and its width wraps.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adapt_; }
    void setVerticalSpace(double space) { verticalSpace_ = space; dirty_ = true; }
    void setContentSize(const Size& s) override;

    // Builds the line nodes from the elements; drawing does it when needed.
    void formatText();
    void visit(Renderer& renderer, const DrawState& self) override;
    std::size_t getLineCount();

private:
    std::vector<RichElement> elements_;
    bool adapt_ = true;
    bool dirty_ = true;
    double verticalSpace_ = 0;
    std::size_t lines_ = 0;
    std::vector<std::shared_ptr<Node>> rendered_;
};

}  // namespace engine
