#pragma once
// ListView: a scroll view that stacks its items one after another (top to
// bottom, or left to right) with a margin between them, and places each
// across the scroll direction by its gravity. The inner container grows with
// the items; the list re-lays itself out whenever items come or go.

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine {

enum class ListGravity { Start, Center, End };  // left/top, centre, right/bottom

class ListView : public ScrollView {
public:
    ListView() = default;
    static std::shared_ptr<ListView> create();
    std::string kindName() const override { return "ListView"; }

    void pushBackCustomItem(const Widget::Ptr& item);
    // An index past the end appends.
    void insertCustomItem(const Widget::Ptr& item, std::size_t index);
    void removeItem(std::size_t index);
    // Removes that item; false when it is not in the list.
    bool removeCustomItem(const Widget::Ptr& item);
    void removeLastItem();
    void removeAllItems();
    // The items go, and anything else in the inner container.
    void removeAllChildren(bool cleanup = true);
    Widget::Ptr getItem(std::size_t index) const;
    const std::vector<Widget::Ptr>& getItems() const { return items_; }
    // -1 when the item is not in the list.
    long getIndex(const Widget::Ptr& item) const;

    void setItemsMargin(double margin);
    double getItemsMargin() const { return margin_; }
    void setGravity(ListGravity g);
    ListGravity getGravity() const { return gravity_; }

    // Lays the items out again (after an item changed its size).
    void doLayout();
    void setContentSize(const Size& s) override;

private:
    std::vector<Widget::Ptr> items_;
    double margin_ = 0;
    ListGravity gravity_ = ListGravity::Start;
};

}  // namespace engine
