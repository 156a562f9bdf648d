#include "app/framework/util/LabelText.h"

#include "engine/ui/Text.h"

namespace app {

namespace {
LabelText::Setter& extra() {
    static LabelText::Setter setter;
    return setter;
}
} // namespace

bool LabelText::set(engine::Node& label, const std::string& value) {
    if (auto& fn = extra(); fn && fn(label, value)) {
        return true;
    }
    // Every label kind of the engine (text, bitmap-font) is a Text.
    if (auto* text = dynamic_cast<engine::Text*>(&label)) {
        text->setString(value);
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
