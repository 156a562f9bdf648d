#pragma once
// Sequence: runs actions one after another. Each starts when the previous one
// finishes (start values are read then), and takes the part of the frame the
// previous one did not use, so chains keep exact time. Instant actions in a
// row all happen in the same frame. Null entries are ignored.

#include "engine/action/Action.h"

#include <concepts>
#include <vector>

namespace engine {

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions) {
        return std::make_shared<Sequence>(std::move(actions));
    }
    template <typename... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, ActionPtr> && ...))
    static std::shared_ptr<Sequence> create(A&&... actions) {
        return create(std::vector<ActionPtr>{ActionPtr(std::forward<A>(actions))...});
    }

    // The sum of the parts; negative when a part never ends.
    double getDuration() const override;
    void startWithTarget(Node& target) override;
    double step(double dt) override;
    const std::vector<ActionPtr>& getActions() const { return actions_; }

protected:
    void stop() override;

private:
    std::vector<ActionPtr> actions_;
    std::size_t index_ = 0;
};

}  // namespace engine
