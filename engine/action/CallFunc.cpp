/*
 * Calls the stored function and turns anything it throws into an error log with the node's name;
 * an empty function is skipped.
 */
#include "engine/action/CallFunc.h"

#include "core/Log.h"
#include "engine/scene/Node.h"

#include <exception>

namespace engine {

void CallFunc::execute(Node& target) {
    if (!fn_) return;
    try {
        fn_();
    } catch (const std::exception& e) {
        core::Log::error("CallFunc on '" + target.getName() + "' failed: " + e.what());
    } catch (...) {
        core::Log::error("CallFunc on '" + target.getName() + "' failed");
    }
}

}  // namespace engine
