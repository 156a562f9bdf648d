#pragma once
// CallFunc: calls a function once. A function that throws is logged and the
// game goes on (a Sequence around it continues).

#include "engine/action/InstantAction.h"

#include <functional>

namespace engine {

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }

protected:
    void execute(Node& target) override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
