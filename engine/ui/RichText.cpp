/*
 * Lays out a run of text, custom nodes and line breaks as child nodes in lines. Changes to the
 * elements, the size or the adapt mode only set dirty_; the work waits for the next visit or
 * getLineCount, so several changes cost one layout. formatText first sorts the pieces into lines,
 * then measures the lines and sets the widget's size, and last places the pieces from the top
 * down. rendered_ remembers the placed nodes so that the next layout can take them out.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

RichElement RichElement::makeText(int tag, const Color3& color, std::uint8_t opacity, std::string text,
                                  std::string font, double fontSize) {
    RichElement e;
    e.type = Type::Text;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = std::move(text);
    e.font = std::move(font);
    // A size of zero or less selects the default.
    e.fontSize = fontSize > 0 ? fontSize : Text::kDefaultFontSize;
    return e;
}

RichElement RichElement::makeCustom(int tag, const Color3& color, std::uint8_t opacity, std::shared_ptr<Node> node) {
    RichElement e;
    e.type = Type::Custom;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.node = std::move(node);
    return e;
}

RichElement RichElement::makeNewLine(int tag) {
    RichElement e;
    e.type = Type::NewLine;
    e.tag = tag;
    return e;
}

std::shared_ptr<RichText> RichText::create() { return std::make_shared<RichText>(); }

std::optional<std::string> RichText::describeText() const {
    std::string s;
    // Custom nodes add nothing to the description.
    for (const auto& e : elements_) {
        if (e.type == RichElement::Type::Text) s += e.text;
        else if (e.type == RichElement::Type::NewLine) s += "\n";
    }
    return s;
}

void RichText::pushBackElement(RichElement element) { insertElement(std::move(element), elements_.size()); }

void RichText::insertElement(RichElement element, std::size_t index) {
    // An index past the end appends.
    index = std::min(index, elements_.size());
    elements_.insert(elements_.begin() + static_cast<long>(index), std::move(element));
    dirty_ = true;
}

void RichText::removeElement(std::size_t index) {
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + static_cast<long>(index));
    dirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    // Adapting removes the width limit, so lines break only where the content says so, and the
    // widget takes the size of the result.
    adapt_ = ignore;
    dirty_ = true;
}

void RichText::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    dirty_ = true;
}

void RichText::visit(Renderer& renderer, const DrawState& self) {
    const Size before = getContentSize();
    formatText();
    const Size after = getContentSize();
    if (after == before || isIgnoreAnchorPointForPosition()) {
        Widget::visit(renderer, self);
        return;
    }
    // The parent placed this node by its size before the lines were laid
    // out, so its anchor fell on the old size: a centred line laid out on its
    // first draw (a screenshot of a headless run, a tip just shown) would
    // otherwise start at the centre for that frame.
    const Vec2 a = getAnchorPoint();
    DrawState placed = self;
    // With an anchor of 0.5 and a width going from 0 to 200, x shifts by 0.5 * (0 - 200) = -100,
    // which centres the line again.
    placed.world = self.world * Transform::translation(a.x * (before.width - after.width),
                                                       a.y * (before.height - after.height));
    Widget::visit(renderer, placed);
}

std::size_t RichText::getLineCount() {
    formatText();
    return lines_;
}

void RichText::formatText() {
    if (!dirty_) return;
    dirty_ = false;
    // Text labels are made anew by each layout. Custom nodes outlive this because their elements
    // hold them too.
    for (auto& n : rendered_) n->removeFromParent();
    rendered_.clear();

    // Zero stands for no limit in the tests below.
    const double maxWidth = adapt_ ? 0.0 : getContentSize().width;
    // Each line is a list of (node, width, height); the line's height is its
    // tallest piece.
    struct Piece {
        std::shared_ptr<Node> node;
        double width, height;
    };
    // Starts with one line, so that lines.back() is valid from the first piece on.
    std::vector<std::vector<Piece>> lines(1);
    double x = 0;
    auto newLine = [&] {
        lines.emplace_back();
        x = 0;
    };
    auto place = [&](std::shared_ptr<Node> node, double w, double h) {
        // With a limit of 100 and x at 70, a piece 40 wide moves to a new line. The x > 0 test
        // keeps a piece wider than the limit from leaving an empty line before it.
        if (maxWidth > 0 && x > 0 && x + w > maxWidth) newLine();
        lines.back().push_back({std::move(node), w, h});
        x += w;
    };

    for (const auto& e : elements_) {
        switch (e.type) {
        case RichElement::Type::NewLine: newLine(); break;
        case RichElement::Type::Custom: {
            if (!e.node) break;
            e.node->setColor(e.color);
            e.node->setOpacity(e.opacity);
            const Size s = e.node->getContentSize();
            place(e.node, s.width * std::fabs(e.node->getScaleX()), s.height * std::fabs(e.node->getScaleY()));
            break;
        }
        case RichElement::Type::Text: {
            // The first piece fills what is left of the current line; the
            // rest wrap at the full width.
            std::string_view rest = e.text;
            bool firstParagraph = true;
            while (true) {
                auto nl = rest.find('\n');
                // Without a newline nl is npos, and substr then takes all that is left.
                std::string_view para = rest.substr(0, nl);
                // Breaks go between paragraphs, so "a\nb" gives one break, and a trailing newline
                // opens one more line.
                if (!firstParagraph) newLine();
                firstParagraph = false;
                std::vector<std::string> pieces;
                if (maxWidth > 0) {
                    const double room = maxWidth - x;
                    // Only the first line of this wrap is used. With a limit of 100 and x at 70 it
                    // is wrapped to 30, and the remaining text is wrapped again at 100.
                    auto head = TextMetrics::wrap(para, e.font, e.fontSize, room > 0 ? room : maxWidth);
                    if (!head.empty()) {
                        // Wrapped lines are prefixes of what is left, less the
                        // space a break falls on.
                        pieces.push_back(head.front());
                        // The min keeps substr from throwing if the wrapped line is longer than
                        // the paragraph.
                        std::string_view tail = para.substr(std::min(para.size(), head.front().size()));
                        if (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
                        if (!tail.empty()) {
                            auto more = TextMetrics::wrap(tail, e.font, e.fontSize, maxWidth);
                            pieces.insert(pieces.end(), more.begin(), more.end());
                        }
                    }
                } else {
                    pieces.emplace_back(para);
                }
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    if (i > 0) newLine();
                    // An empty piece gets no label, but its line break has already been made, so
                    // blank lines survive.
                    if (pieces[i].empty()) continue;
                    auto label = Text::create(pieces[i], e.font, e.fontSize);
                    label->setTextColor(e.color);
                    label->setOpacity(e.opacity);
                    label->setTag(e.tag);
                    const Size s = label->getContentSize();
                    // Added directly and not through place, since the text is already wrapped and
                    // a second width test could break it again.
                    lines.back().push_back({label, s.width, s.height});
                    x += s.width;
                }
                if (nl == std::string_view::npos) break;
                rest = rest.substr(nl + 1);
            }
            break;
        }
        }
    }

    double widest = 0, total = 0;
    std::vector<double> heights;
    for (const auto& line : lines) {
        double w = 0, h = 0;
        for (const auto& p : line) {
            w += p.width;
            h = std::max(h, p.height);
        }
        // A line without pieces has nothing to measure, so it gets a height from the default font
        // size.
        if (line.empty()) h = Text::kDefaultFontSize * 1.2;
        heights.push_back(h);
        widest = std::max(widest, w);
        total += h;
    }
    total += verticalSpace_ * static_cast<double>(lines.size() > 0 ? lines.size() - 1 : 0);
    lines_ = lines.size();
    const double width = adapt_ ? widest : getContentSize().width;
    // A fixed size keeps its width, and its height grows only when the lines need more.
    const double height = adapt_ ? total : std::max(total, getContentSize().height);
    // The base version, because the override would set dirty_ again and cause a layout on each
    // visit.
    Widget::setContentSize({width, height});

    double top = height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double cx = 0;
        const double baseline = top - heights[i];
        for (auto& p : lines[i]) {
            Node& n = *p.node;
            const Vec2 a = n.isIgnoreAnchorPointForPosition() ? Vec2{} : n.getAnchorPoint();
            n.setPosition(cx + a.x * p.width, baseline + a.y * p.height);
            // A custom node may still sit under another parent; it is detached from there, without
            // clean-up, before it is added here.
            if (n.getParent() != this) {
                if (n.getParent()) n.removeFromParent(false);
                addChild(p.node);
            }
            rendered_.push_back(p.node);
            cx += p.width;
        }
        top = baseline - verticalSpace_;
    }
}

}  // namespace engine
