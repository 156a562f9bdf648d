#pragma once
// WinPanel: the big-win popup's panel, a close button over one timeline
// (WinAnimationNode) centred on the panel. Creation record {type, winGold}:
//
//   type 1 Big Win         "win/bigwin/bigwin"    plays 0-300, closes 210-300
//   type 2 Mega Win        "win/megawin/Layer"    plays 0-300, closes 225-300
//   type 3 Five of a Kind  "win/5ofakind/Layer"   plays 0-180
//
// Big and Mega Win show the amount on "winLabel" and, 3.7 s (Big) or 3.8 s
// (Mega) after building, take their gold (and star) particles away and
// start the closing burst. The close button plays the closing segment and
// closes the module 1 s later. Any other type leaves the bare panel.
//
// The amount: the free-spin total during free spins; else the record's
// winGold for a spin that started a bonus game and on machine 3; else the
// spin's own winGold, which is also shown whenever the record brings none.

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/win/view/WinAnimationNode.h"

#include <cstdint>
#include <memory>

namespace app {

class WinPanel : public BasePanel {
public:
    static constexpr PanelResource<WinPanel> RESOURCE_FILENAME{"win/bigwin/WinLayer.csb"};
    static constexpr int kBigWin = 1;
    static constexpr int kMegaWin = 2;
    static constexpr int kFiveOfKind = 3;
    static constexpr double kBigParticleStep = 3.7;
    static constexpr double kMegaParticleStep = 3.8;
    static constexpr double kCloseDelay = 1.0;
    static constexpr std::int64_t kBurstAnimation = 8890000;
    static constexpr double kBurstY = 170;

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCloseCallback", &WinPanel::onCloseCallback);
    }

    // Builds the type's timeline; throws when its layout does not load.
    // Runs once (entering the scene again keeps what was built).
    void buildPop();
    void createBigWinPop();
    void createMegaWinPop();
    void createFiveOfKind();
    void onCloseCallback(const engine::Widget::Ptr& sender);

    // The amount Big and Mega Win show for this record.
    static std::int64_t chooseWinGold(const core::Value& record);

    int getType() const { return type; }
    std::int64_t getWinGold() const { return winGold; }
    WinAnimationNode::Ptr getAnimation() const;

protected:
    void onCreate() override { buildPop(); }
    void onDestroy() override;

private:
    WinAnimationNode::Ptr addAnimation(const char* layout, int startIndex, int endIndex);
    void fillWinPop(const WinAnimationNode::Ptr& ani, double particleStep, bool withStars);

    bool built = false;
    int type = 0;
    std::int64_t winGold = 0;
    std::weak_ptr<WinAnimationNode> bigWinAni;
    std::weak_ptr<WinAnimationNode> megaWinAni;
    std::weak_ptr<WinAnimationNode> fiveOfKindAni;
    std::weak_ptr<engine::Node> mGoldParticle1;
    std::weak_ptr<engine::Node> mGoldParticle2;
    std::weak_ptr<engine::Node> mStarParticle;
    std::weak_ptr<engine::Node> mWinLabel;
};

} // namespace app
