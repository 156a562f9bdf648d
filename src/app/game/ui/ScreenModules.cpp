/*
 * Enters the game's scenes, screen controls and views in ModuleRegistry through one call,
 * registerAll. Controls go in through add and views through addPanel, with the class itself as the
 * template argument, so a renamed or removed class fails to compile here. Cell layers, nodes and
 * popups are entered one by one like full panels; registering a screen's main panel does not bring
 * in its parts.
 */
#include "app/game/ui/ScreenModules.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/scenes/GameScenes.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/ad/view/AdPanel.h"
#include "app/game/ui/daily_bonus/control/DailyBonusControl.h"
#include "app/game/ui/daily_bonus/view/DailyBonusPanel.h"
#include "app/game/ui/extracoin/control/ExtraCoinControl.h"
#include "app/game/ui/extracoin/view/ExtraCoinPanel.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"
#include "app/game/ui/gift/control/GiftControl.h"
#include "app/game/ui/gift/control/GiftListControl.h"
#include "app/game/ui/gift/control/InviteFriendControl.h"
#include "app/game/ui/gift/control/SendFriendControl.h"
#include "app/game/ui/gift/view/CollectGiftCellLayer.h"
#include "app/game/ui/gift/view/GiftCollectListPanel.h"
#include "app/game/ui/gift/view/GiftFriendsPanel.h"
#include "app/game/ui/gift/view/GiftListPanel.h"
#include "app/game/ui/gift/view/GiftPanel.h"
#include "app/game/ui/gift/view/InviteFriendCellLayer.h"
#include "app/game/ui/gift/view/InviteFriendPanel.h"
#include "app/game/ui/gift/view/SendFriendCellLayer.h"
#include "app/game/ui/gift/view/SendGiftCellLayer.h"
#include "app/game/ui/levelup/control/LevelupControl.h"
#include "app/game/ui/levelup/control/MachineUnlockControl.h"
#include "app/game/ui/levelup/view/LevelupPanel.h"
#include "app/game/ui/levelup/view/MachineUnlockPanel.h"
#include "app/game/ui/line/control/SlotsLineControl.h"
#include "app/game/ui/line/view/SlotsLinePanel.h"
#include "app/game/ui/loading/control/ResLoadingControl.h"
#include "app/game/ui/loading/view/ResLoadingPanel.h"
#include "app/game/ui/lobby/control/BottomBarControl.h"
#include "app/game/ui/lobby/control/CollectBonusControl.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/view/AdContentNode.h"
#include "app/game/ui/lobby/view/BottomBarPanel.h"
#include "app/game/ui/lobby/view/CollectBonusPanel.h"
#include "app/game/ui/lobby/view/LobbyContentPanel.h"
#include "app/game/ui/lobby/view/NewGameNode.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/ui/lobby/view/TopBarPanel.h"
#include "app/game/ui/lobby_cell/view/AdFacebook.h"
#include "app/game/ui/lobby_cell/view/AdSpecialOff.h"
#include "app/game/ui/lobby_cell/view/AdWelcomeOffer.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "app/game/ui/lobby_cell/view/NewGameCellNode.h"
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"
#include "app/game/ui/luckwheel/view/WheelBonusPanel.h"
#include "app/game/ui/luckwheel/view/WheelPayShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelToChargeShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelWinShowLayer.h"
#include "app/game/ui/pigbank/control/PigBankControl.h"
#include "app/game/ui/pigbank/view/PigBankPanel.h"
#include "app/game/ui/pigbank/view/PigBankUIPanel.h"
#include "app/game/ui/pigbank/view/PigShakeNode.h"
#include "app/game/ui/quest/control/QuestChestControl.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/view/QuestChestPanel.h"
#include "app/game/ui/quest/view/QuestDailyCellLayer.h"
#include "app/game/ui/quest/view/QuestGameCellLayer.h"
#include "app/game/ui/quest/view/QuestPanel.h"
#include "app/game/ui/rateus/control/RateUsControl.h"
#include "app/game/ui/rateus/view/RateUsPanel.h"
#include "app/game/ui/setting/control/SettingControl.h"
#include "app/game/ui/setting/view/SettingPanel.h"
#include "app/game/ui/shop/control/ShopControl.h"
#include "app/game/ui/shop/view/ShopCellLayer.h"
#include "app/game/ui/shop/view/ShopPanel.h"
#include "app/game/ui/unityads/control/UnityAdsControl.h"
#include "app/game/ui/unityads/view/UnityAdsPanel.h"
#include "app/game/ui/vip/control/VipControl.h"
#include "app/game/ui/vip/view/VipLevelCellLayer.h"
#include "app/game/ui/vip/view/VipPanel.h"
#include "app/game/ui/vip/view/VipStatusCellLayer.h"
#include "app/game/ui/win/control/WinControl.h"
#include "app/game/ui/win/view/WinPanel.h"

namespace app {

// A new screen needs its include above and a line here for its control and for each of its views.
// The groups follow the screens, with a group's controls ahead of its views; keep to that so a
// missing half is easy to spot.
void ScreenModules::registerAll() {
    // The scenes have their own list in GameScenes, so a new scene is added there and not below.
    GameScenes::registerAll();
    // Nothing is constructed in this function: the class is passed as a type, without an instance
    // or a name string.
    ModuleRegistry::add<ResLoadingControl>();
    ModuleRegistry::addPanel<ResLoadingPanel>();
    ModuleRegistry::add<TopBarControl>();
    ModuleRegistry::addPanel<TopBarPanel>();
    ModuleRegistry::add<BottomBarControl>();
    ModuleRegistry::addPanel<BottomBarPanel>();
    ModuleRegistry::add<CollectBonusControl>();
    ModuleRegistry::addPanel<CollectBonusPanel>();
    ModuleRegistry::add<DailyBonusControl>();
    ModuleRegistry::addPanel<DailyBonusPanel>();
    // The lobby's control and main view do not share a stem: LobbyControl stands beside
    // LobbyContentPanel. The three views after it have no control of their own in this list.
    ModuleRegistry::add<LobbyControl>();
    ModuleRegistry::addPanel<LobbyContentPanel>();
    ModuleRegistry::addPanel<NewGameNode>();
    ModuleRegistry::addPanel<MachineCellNode>();
    ModuleRegistry::addPanel<NewGameCellNode>();
    // The offer carousel and its cells.
    ModuleRegistry::addPanel<AdContentNode>();
    // These three cells come from the lobby_cell folder, while the carousel node above comes from
    // lobby. They are unrelated by folder to AdControl and AdPanel, which are registered further
    // down from the ad folder.
    ModuleRegistry::addPanel<AdWelcomeOffer>();
    ModuleRegistry::addPanel<AdSpecialOff>();
    ModuleRegistry::addPanel<AdFacebook>();
    // The machine control bar's view; its controls come with the machine packages.
    ModuleRegistry::addPanel<SlotsInterfacePanel>();
    // The line and win screens each have a control here, unlike the control bar view above them.
    ModuleRegistry::add<SlotsLineControl>();
    ModuleRegistry::addPanel<SlotsLinePanel>();
    ModuleRegistry::add<WinControl>();
    ModuleRegistry::addPanel<WinPanel>();
    // Gifts and invitations.
    ModuleRegistry::add<GiftControl>();
    // Controls and views do not match one to one in this group. SendFriendControl, for example,
    // has no SendFriendPanel; the friend views are GiftFriendsPanel and SendFriendCellLayer.
    ModuleRegistry::add<GiftListControl>();
    ModuleRegistry::add<GiftCollectListControl>();
    ModuleRegistry::add<SendFriendControl>();
    ModuleRegistry::add<InviteFriendControl>();
    ModuleRegistry::addPanel<GiftPanel>();
    ModuleRegistry::addPanel<GiftListPanel>();
    // Cell layers stand right after a list panel. The names are close, so take care when editing:
    // SendGiftCellLayer and SendFriendCellLayer are two classes, as are GiftCollectListPanel and
    // CollectGiftCellLayer.
    ModuleRegistry::addPanel<SendGiftCellLayer>();
    ModuleRegistry::addPanel<GiftCollectListPanel>();
    ModuleRegistry::addPanel<CollectGiftCellLayer>();
    ModuleRegistry::addPanel<GiftFriendsPanel>();
    ModuleRegistry::addPanel<SendFriendCellLayer>();
    ModuleRegistry::addPanel<InviteFriendPanel>();
    ModuleRegistry::addPanel<InviteFriendCellLayer>();
    ModuleRegistry::add<LevelupControl>();
    ModuleRegistry::addPanel<LevelupPanel>();
    // Machine unlocking has its own control and panel, although both live in the levelup folder.
    ModuleRegistry::add<MachineUnlockControl>();
    ModuleRegistry::addPanel<MachineUnlockPanel>();
    ModuleRegistry::add<RateUsControl>();
    ModuleRegistry::addPanel<RateUsPanel>();
    ModuleRegistry::add<SettingControl>();
    ModuleRegistry::addPanel<SettingPanel>();
    // The coin shop, the offer popup and the VIP extra coins.
    ModuleRegistry::add<ShopControl>();
    ModuleRegistry::addPanel<ShopPanel>();
    ModuleRegistry::addPanel<ShopCellLayer>();
    // AdControl and AdPanel form the offer popup; the carousel cells registered earlier are
    // separate views.
    ModuleRegistry::add<AdControl>();
    ModuleRegistry::addPanel<AdPanel>();
    ModuleRegistry::add<ExtraCoinControl>();
    ModuleRegistry::addPanel<ExtraCoinPanel>();
    // Quests and star chests.
    ModuleRegistry::add<QuestControl>();
    // The chests have a control and a panel apart from the quest screen's, so both controls are
    // needed here.
    ModuleRegistry::add<QuestChestControl>();
    ModuleRegistry::addPanel<QuestPanel>();
    // Daily quests and game quests use different cell classes, each with its own entry.
    ModuleRegistry::addPanel<QuestDailyCellLayer>();
    ModuleRegistry::addPanel<QuestGameCellLayer>();
    ModuleRegistry::addPanel<QuestChestPanel>();
    // The lucky wheel and its popups.
    ModuleRegistry::add<WheelBonusControl>();
    ModuleRegistry::addPanel<WheelBonusPanel>();
    // The win, to-charge and pay layers are views without a control of their own in this list;
    // WheelBonusControl is the one control of the group.
    ModuleRegistry::addPanel<WheelWinShowLayer>();
    ModuleRegistry::addPanel<WheelToChargeShowLayer>();
    ModuleRegistry::addPanel<WheelPayShowLayer>();
    // The VIP screen, the video reward and the piggy bank.
    ModuleRegistry::add<VipControl>();
    ModuleRegistry::addPanel<VipPanel>();
    // Two cell classes serve the VIP folder, one for status and one for level, beside the panel
    // itself.
    ModuleRegistry::addPanel<VipStatusCellLayer>();
    ModuleRegistry::addPanel<VipLevelCellLayer>();
    ModuleRegistry::add<UnityAdsControl>();
    ModuleRegistry::addPanel<UnityAdsPanel>();
    ModuleRegistry::add<PigBankControl>();
    // PigBankPanel and PigBankUIPanel are two different classes from the same folder, so neither
    // line is a duplicate of the other.
    ModuleRegistry::addPanel<PigBankPanel>();
    ModuleRegistry::addPanel<PigBankUIPanel>();
    ModuleRegistry::addPanel<PigShakeNode>();
}

} // namespace app
