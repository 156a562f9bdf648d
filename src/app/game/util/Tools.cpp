/*
 * Chains a delay and a callback into one sequence, which the node runs if there is one and the
 * caller gets back in either case.
 */
#include "app/game/util/Tools.h"

#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Sequence.h"

namespace app {

engine::ActionPtr Tools::runFunWithDelay(const std::shared_ptr<engine::Node>& node, std::function<void()> func,
                                         double time) {
    auto step = engine::Sequence::create(engine::Delay::create(time), engine::CallFunc::create(std::move(func)));
    if (node) {
        node->runAction(step);
    }
    return step;
}

} // namespace app
