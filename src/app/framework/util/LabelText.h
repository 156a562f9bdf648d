#pragma once
// Setting the text of whatever label kind a screen hands to the framework's
// services (countdowns, number counters). The services hold only the node;
// this is where a node becomes a label.

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace app {

class LabelText {
public:
    using Setter = std::function<bool(engine::Node& label, const std::string& text)>;

    // Sets the label's text; false (nothing changed) for a node that shows
    // no text of a known kind.
    static bool set(engine::Node& label, const std::string& text);
    // The same for a node that may be absent (false then).
    static bool set(const engine::Node::Ptr& label, const std::string& text) {
        return label && set(*label, text);
    }

    // An extra setter asked before the built-in kinds (test doubles, kinds of
    // machine packages). Returns the previous one; an empty setter removes it.
    static Setter setExtraSetter(Setter setter);
};

} // namespace app
