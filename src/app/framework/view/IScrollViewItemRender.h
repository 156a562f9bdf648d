#pragma once
// IScrollViewItemRender: the cell widget a QZScrollView builds per data
// item. The view hands each cell its 1-based position and its item; the
// base keeps neither (getIndex gives -1, getInfo nothing), so a cell that
// needs them overrides these.

#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>

namespace app {

class IScrollViewItemRender : public engine::Widget {
public:
    using Ptr = std::shared_ptr<IScrollViewItemRender>;
    using ClickListener = std::function<void(const Ptr& render)>;

    std::string kindName() const override { return "IScrollViewItemRender"; }

    virtual void setInfo(const core::Value& /*data*/) {}
    virtual core::Value getInfo() const { return {}; }
    virtual void setIndex(int /*index*/) {}
    virtual int getIndex() const { return -1; }

    void setClickListener(ClickListener listener) { listener_ = std::move(listener); }
    // Tells the click listener, when one is set, about this cell.
    void onClick();

protected:
    ClickListener listener_;
};

} // namespace app
