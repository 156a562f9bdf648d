#include "app/framework/view/IScrollViewItemRender.h"

namespace app {

void IScrollViewItemRender::onClick() {
    if (listener_) {
        // A copy: the listener may replace itself.
        auto listener = listener_;
        listener(std::static_pointer_cast<IScrollViewItemRender>(shared_from_this()));
    }
}

} // namespace app
