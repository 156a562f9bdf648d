#pragma once
// Spawn: runs actions side by side, all started together; finished when the
// longest one is. Null entries are ignored.

#include "engine/action/Action.h"

#include <concepts>
#include <vector>

namespace engine {

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Spawn>(std::move(actions));
    }
    template <typename... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, ActionPtr> && ...))
    static std::shared_ptr<Spawn> create(A&&... actions) {
        return create(std::vector<ActionPtr>{ActionPtr(std::forward<A>(actions))...});
    }

    // The longest part; negative when a part never ends.
    double getDuration() const override;
    void startWithTarget(Node& target) override;
    double step(double dt) override;

protected:
    void stop() override;

private:
    std::vector<ActionPtr> actions_;
};

}  // namespace engine
