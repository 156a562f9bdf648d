#pragma once
// Scene: the root of a tree the Director runs. Its content size is the
// director's win size when it is made; it enters when the Director starts it
// and exits (then is cleaned up) when it is replaced.

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create();

    std::string kindName() const override { return "Scene"; }

    // Pictures the scene wants dropped from the texture cache when it ends:
    // with auto clean-up on, the Director removes each marked name once the
    // scene has exited (after its onExit hooks, which may still use them).
    Scene& setAutoCleanupEnabled(bool on = true) {
        autoCleanup_ = on;
        return *this;
    }
    bool isAutoCleanupEnabled() const { return autoCleanup_; }
    Scene& markAutoCleanupImage(std::string name) {
        autoCleanupImages_.push_back(std::move(name));
        return *this;
    }
    const std::vector<std::string>& getAutoCleanupImages() const { return autoCleanupImages_; }
    // Drops the marked pictures now (when auto clean-up is on).
    void releaseAutoCleanupImages();

private:
    friend class Director;
    void enterScene() { enterTree(); }
    void exitScene() {
        if (isRunning()) exitTree();
    }

    bool autoCleanup_ = false;
    std::vector<std::string> autoCleanupImages_;
};

}  // namespace engine
