#pragma once
// HeadlessRenderer: draws nothing, but records what it was asked to draw in
// the last frame, in order, so tests can read the draw order.

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    struct Record {
        const Node* node = nullptr;  // valid only while that node lives
        std::string name;
        std::string kind;
        DrawState state;
    };

    void beginFrame() override;
    void drawNode(const Node& node, const DrawState& state) override;
    void endFrame() override { ++frames_; }

    // Draw calls of the current (or last finished) frame.
    const std::vector<Record>& records() const { return records_; }
    // Names of the drawn nodes, in draw order.
    std::vector<std::string> drawnNames() const;
    std::size_t framesDrawn() const { return frames_; }
    // Draw calls of the current (or last finished) frame, also when not recording.
    std::size_t drawCount() const { return draws_; }
    // Off keeps only the counts (benchmarks).
    void setRecording(bool on) { recording_ = on; }

private:
    std::vector<Record> records_;
    std::size_t draws_ = 0;
    bool recording_ = true;
    std::size_t frames_ = 0;
};

}  // namespace engine
