#include "app/framework/util/LabelText.h"

namespace app {

namespace {
LabelText::Setter& extra() {
    static LabelText::Setter setter;
    return setter;
}
} // namespace

bool LabelText::set(engine::Node& label, const std::string& text) {
    if (auto& fn = extra(); fn && fn(label, text)) {
        return true;
    }
    return false;
}

LabelText::Setter LabelText::setExtraSetter(Setter setter) {
    auto previous = std::move(extra());
    extra() = std::move(setter);
    return previous;
}

} // namespace app
