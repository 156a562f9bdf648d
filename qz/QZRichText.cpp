/*
 * Unwraps the bridge's element objects, so that the engine's rich text is given the plain engine
 * element held inside each one.
 */
#include "qz/QZRichText.h"

#include "core/Log.h"
#include "qz/QZRichElement.h"

namespace qz {

std::shared_ptr<QZRichText> QZRichText::create() { return std::make_shared<QZRichText>(); }

void QZRichText::pushBackElement(const std::shared_ptr<QZRichElement>& element) {
    if (!element) {
        core::Log::error("QZRichText: no element to add");
        return;
    }
    engine::RichText::pushBackElement(element->element());
}

}  // namespace qz
