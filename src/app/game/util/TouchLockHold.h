#pragma once
// TouchLockHold: the global touch lock as a payout sequence takes it. The
// sequence's own last step lets it go (release), and so does the end of
// the screen that holds it (its panel calls release on leaving, and the
// hold's destruction does), so no way out of a sequence can leave every
// button of the game dead. Releasing twice, or a hold never taken, changes
// nothing. The lock itself is not counted: a release frees it whoever set
// it last, as every other call of lockTouchEvent does.

namespace app {

class TouchLockHold {
public:
    TouchLockHold() = default;
    ~TouchLockHold() { release(); }
    TouchLockHold(const TouchLockHold&) = delete;
    TouchLockHold& operator=(const TouchLockHold&) = delete;

    // Turns the lock on (1).
    void take();
    // Turns it off (0) when this hold took it and has not let it go.
    void release();
    bool held() const { return held_; }

private:
    bool held_ = false;
};

} // namespace app
