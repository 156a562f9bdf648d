/*
 * Names the game's modules, hands out sprites, images and buttons by picture name, and switches
 * the running machine package. The picture helpers go through one frame lookup that reloads
 * atlases when a frame is not cached. A machine's folder has to be put on the search path before
 * its resource list can be loaded; the list is then kept until another folder is added, a folder
 * is removed or everything is reset. That state is shared by the whole process and reached through
 * static methods.
 */
#include "app/game/ResourceManager.h"

#include "app/base/Debug.h"
#include "app/base/Localize.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/component/AnimationNode.h"
#include "app/game/ui/login/LoginModules.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/platform/Json.h"
#include "qz/ResLoad.h"

#include <map>

namespace app {

namespace {

// What the machine methods share. isLoaded tells a kept list from none, and loaded counts only
// while it is true. activeFolder is set by addGameSearchPath() and picks both the registered list
// and the file to read.
struct State {
    std::map<std::string, core::Value> registered; // folder -> resource list
    std::string activeFolder;                      // the machine on the search path
    core::Value loaded;                            // its list, once read
    bool isLoaded = false;
};

// Built on the first call, so code that runs during static initialisation can already register a
// list.
State& state() {
    static State s;
    return s;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Appends one (folder, name) pair for each name, in the order given; it doesn't look for
// duplicates.
void add(Pairs& out, const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* n : names) out.emplace_back(folder, n);
}

// The table behind allModules(). Each name is paired with the folder it is registered under, and
// loadAllModules() walks the pairs from top to bottom. A name listed here only becomes known to
// the registry; its class has to be registered separately.
Pairs buildModules() {
    Pairs m;
    // The game's own controls.
    add(m, "loading", {"ResLoadingControl"});
    add(m, "login", {"LoginControl", "AnimationTestControl"});
    add(m, "waiting", {"WaitingControl"});
    add(m, "ad", {"AdControl"});
    add(m, "lobby", {"LobbyControl", "TopBarControl", "BottomBarControl", "CollectBonusControl"});
    add(m, "luckwheel", {"WheelBonusControl"});
    add(m, "quest", {"QuestControl", "QuestChestControl"});
    add(m, "shop", {"ShopControl"});
    add(m, "daily_bonus", {"DailyBonusControl"});
    add(m, "setting", {"SettingControl"});
    add(m, "gift", {"GiftControl", "SendFriendControl", "InviteFriendControl", "GiftListControl",
                    "GiftCollectListControl"});
    add(m, "vip", {"VipControl"});
    add(m, "pigbank", {"PigBankControl"});
    add(m, "levelup", {"LevelupControl", "MachineUnlockControl"});
    add(m, "win", {"WinControl"});
    add(m, "line", {"SlotsLineControl"});
    add(m, "badnetwork", {"BadNetworkControl"});
    add(m, "extracoin", {"ExtraCoinControl"});
    add(m, "rateus", {"RateUsControl"});
    add(m, "unityads", {"UnityAdsControl"});
    // The machines' controls, supplied by their packages.
    add(m, "float_wild", {"FloatWildControl", "FloatWildShowControl", "FloatSlotsBarControl",
                          "FloatWildDecorationControl", "FloatFreeSpinControl", "FloatFreeSpinWinControl",
                          "FloatBonusControl", "FloatBonusDialogControl", "FloatPaytableControl", "FloatLineControl",
                          "FloatSlotsInterfaceControl", "FloatAddFreeSpinControl"});
    add(m, "magic_wild", {"MagicBackgroundControl", "MagicWildControl", "MagicDecorationControl",
                          "MagicSlotsInterfaceControl", "MagicBonusControl", "MagicBonusDialogControl",
                          "MagicFreeSpinControl", "MagicFreeSpinWinControl", "MagicLineControl",
                          "MagicPaytableControl", "MagicShowControl", "MagicSpeedUpControl", "MagicWildShowControl",
                          "MagicAddFreeSpinControl", "MagicShadeControl"});
    add(m, "hold_wild", {"HoldBackgroundControl", "HoldSpeedUpControl", "HoldWildControl",
                         "HoldWildDecorationControl", "HoldWildShowControl", "HoldWildUnderShowControl",
                         "HoldShadeControl", "HoldShowControl", "HoldLineControl", "HoldFreeSpinControl",
                         "HoldFreeSpinWinControl", "HoldBonusControl", "HoldBonusDialogControl", "HoldPaytableControl",
                         "HoldChangeBetControl", "HoldSlotsInterfaceControl", "HoldAddFreeSpinControl"});
    add(m, "jackpot_wild", {"JackpotBackgroundControl", "JackpotWildControl", "JackpotDecorationControl",
                            "JackpotSlotsInterfaceControl", "JackpotFreeSpinControl", "JackpotFreeSpinWinControl",
                            "JackpotLineControl", "JackpotPaytableControl", "JackpotShowControl",
                            "JackpotSpeedUpControl", "JackpotWildShowControl", "JackpotWinControl",
                            "JackpotAddFreeSpinControl"});
    add(m, "step_wild", {"StepBackgroundControl", "StepSpeedUpControl", "StepWildControl", "StepDecorationControl",
                         "StepWildShowControl", "StepShowControl", "StepLineControl", "StepBonusControl",
                         "StepBonusDialogControl", "StepPaytableControl", "StepSlotsInterfaceControl"});
    add(m, "drop_wild", {"DropWildControl", "DropWildShowControl", "DropSlotsBarControl", "DropLineControl",
                         "DropWildDecorationControl", "DropFreeSpinControl", "DropFreeSpinWinControl",
                         "DropPaytableControl", "DropSlotsInterfaceControl", "DropAddFreeSpinControl",
                         "DropBackgroundControl"});
    return m;
}

// The result also goes to the engine's load calls as their last argument, which tells them whether
// the text is a frame name or a file name.
bool isFrame(ResourceManager::TextureResType kind) { return kind == ResourceManager::TextureResType::SpriteFrame; }

// The frame's name when the kind asks for a frame and it can be had; the
// file name for the file kind; nothing when the frame is missing.
std::optional<std::string> faceName(const std::string& name, ResourceManager::TextureResType kind,
                                    const std::string& plist) {
    // An empty name counts as no picture for both kinds, so a caller can pass "" for a face it
    // wants left as it is.
    if (name.empty()) return std::nullopt;
    if (!isFrame(kind)) return name;
    // The lookup matters for its side effect too: it may load the atlas, so that the engine can
    // find the frame by name afterwards. File names are returned unchecked.
    if (!ResourceManager::getSpriteFrameByName(name, plist)) return std::nullopt;
    return name;
}

// A folder name that stays one folder: no separators, no climbing.
bool plainFolder(const std::string& folder) {
    // The name is pasted into paths that are added to and removed from the search path.
    // "hold_wild" passes, while "", "..", "a/b" and "a\b" are refused; "../a" fails on its
    // separator.
    return !folder.empty() && folder != "." && folder != ".." && folder.find('/') == std::string::npos &&
           folder.find('\\') == std::string::npos;
}

} // namespace

void ResourceManager::loadAllLocalizes() { Localize::loadStrings("default"); }

// Built once and never changed afterwards, so the reference stays valid and callers may keep it.
const std::vector<std::pair<std::string, std::string>>& ResourceManager::allModules() {
    static const Pairs modules = buildModules();
    return modules;
}

std::string ResourceManager::controlPath(std::string_view folder, std::string_view name) {
    return ModuleRegistry::controlPath(folder, name);
}

void ResourceManager::loadAllModules() {
    // Every name first; then the classes of the layers up to this one. The
    // screens register theirs from the start-up (ScreenModules), the machine
    // packages theirs when they are registered.
    for (const auto& [folder, name] : allModules()) loadModule(folder, name);
    FrameworkModules::registerAll();
    LoginModules::registerAll();
}

// Adds the name only; no class is created or looked up here.
void ResourceManager::loadModule(const std::string& folder, const std::string& name) {
    ModuleRegistry::addName(folder, name);
}

// Looks in the cache first, then reloads atlases and looks once more. A null result means that the
// frame was missing both times. Callers that know the atlas should pass its plist, because an
// empty one makes a miss reload the whole list instead of a single atlas.
std::shared_ptr<const engine::SpriteFrame> ResourceManager::getSpriteFrameByName(const std::string& name,
                                                                                const std::string& plist) {
    auto& cache = engine::SpriteFrameCache::instance();
    // A cached frame is returned whatever plist was given, so the plist is a hint for loading and
    // not a filter: a frame of the same name from another atlas would be taken.
    if (auto frame = cache.getSpriteFrameByName(name)) return frame;
    auto& loader = qz::ResLoad::getInstance();
    if (plist.empty()) {
        Debug::logInfo("这个SpriteFrame : %s, plistData没有填写", name);
        Debug::logInfo("这个SpriteFrame : %s, plistData不在常驻内存Plist列表", name);
        loader.reloadAllPlist();
    } else {
        loader.reloadPlist(plist);
    }
    // The reload reports nothing back here, so this second lookup alone decides whether it helped.
    if (auto frame = cache.getSpriteFrameByName(name)) return frame;
    Debug::logInfo("没有SpriteFrame : %s, plistData或许填写错误 plistData：%s", name, plist);
    Debug::logError("这个SpriteFrame不存在 : %s, plistData: %s", name, plist.empty() ? std::string("无") : plist);
    return nullptr;
}

// Gives null for an empty name or a missing frame, so callers have to test the result before using
// it. For the file kind the name goes to the engine without a check that the file exists.
std::shared_ptr<engine::ImageView> ResourceManager::getQZImage(const std::string& name, TextureResType kind,
                                                               const std::string& plist) {
    auto face = faceName(name, kind, plist);
    if (!face) return nullptr;
    return engine::ImageView::create(*face, isFrame(kind));
}

std::shared_ptr<engine::Sprite> ResourceManager::getQZSprite(const std::string& name, TextureResType kind,
                                                             const std::string& plist) {
    auto face = faceName(name, kind, plist);
    if (!face) return nullptr;
    // A file picture has no frame to take a size from, so the size step below is for frames only.
    if (!isFrame(kind)) return engine::Sprite::create(*face);
    auto sprite = engine::Sprite::createWithSpriteFrameName(*face);
    // Without its frame's size the sprite would be a point: its anchor would
    // place nothing and the picture would hang from its position instead of
    // being centred on it.
    if (auto frame = getSpriteFrameByName(*face, plist)) {
        sprite->setContentSize({frame->sourceSize.width, frame->sourceSize.height});
    }
    return sprite;
}

// Swaps the picture of an existing image and returns that same image for chaining. When the frame
// can't be had, the old picture stays and the image is still returned, so a non-null result
// doesn't prove that the picture changed. Null comes back only for a null image.
std::shared_ptr<engine::ImageView> ResourceManager::loadImageTexture(const std::shared_ptr<engine::ImageView>& image,
                                                                     const std::string& name, TextureResType kind,
                                                                     const std::string& plist) {
    if (!image) return nullptr;
    if (auto face = faceName(name, kind, plist)) image->loadTexture(*face, isFrame(kind));
    return image;
}

std::shared_ptr<engine::Sprite> ResourceManager::loadSpriteTexture(const std::shared_ptr<engine::Sprite>& sprite,
                                                                   const std::string& name, TextureResType kind,
                                                                   const std::string& plist) {
    if (!sprite) return nullptr;
    if (auto face = faceName(name, kind, plist)) {
        if (isFrame(kind)) {
            sprite->setSpriteFrame(*face);
        } else if (!engine::FileUtils::instance().findFile(*face).empty()) {
            sprite->setTexture(*face);
        }
    }
    return sprite;
}

// Sets the three faces independently: an empty or missing name skips its own face and the other
// two are still loaded. With normal "a", pressed "" and disabled "b", the pressed face keeps what
// it had. One kind and one plist serve all three, so faces from different sources need the
// single-face methods.
std::shared_ptr<engine::Button> ResourceManager::loadButtonTexture(const std::shared_ptr<engine::Button>& button,
                                                                   const std::string& normal,
                                                                   const std::string& pressed,
                                                                   const std::string& disabled, TextureResType kind,
                                                                   const std::string& plist) {
    if (!button) return nullptr;
    loadButtonTextureNormal(button, normal, kind, plist);
    loadButtonTexturePressed(button, pressed, kind, plist);
    loadButtonTextureDisabled(button, disabled, kind, plist);
    return button;
}

std::shared_ptr<engine::Button> ResourceManager::loadButtonTextureNormal(const std::shared_ptr<engine::Button>& button,
                                                                         const std::string& name,
                                                                         TextureResType kind,
                                                                         const std::string& plist) {
    // Tested here as well as in loadButtonTexture(), because the single-face methods are also
    // called directly.
    if (!button) return nullptr;
    if (auto face = faceName(name, kind, plist)) button->loadTextureNormal(*face, isFrame(kind));
    return button;
}

std::shared_ptr<engine::Button> ResourceManager::loadButtonTexturePressed(
    const std::shared_ptr<engine::Button>& button, const std::string& name, TextureResType kind,
    const std::string& plist) {
    if (!button) return nullptr;
    if (auto face = faceName(name, kind, plist)) button->loadTexturePressed(*face, isFrame(kind));
    return button;
}

std::shared_ptr<engine::Button> ResourceManager::loadButtonTextureDisabled(
    const std::shared_ptr<engine::Button>& button, const std::string& name, TextureResType kind,
    const std::string& plist) {
    if (!button) return nullptr;
    if (auto face = faceName(name, kind, plist)) button->loadTextureDisabled(*face, isFrame(kind));
    return button;
}

// Builds an animation from an option record whose keys are all optional: "action" (a number),
// "parent" (a node handle), and "p" and "a" (records with x and y for position and anchor).
// Entries of another type are ignored. Null means that the animation could not be created, and in
// that case nothing has been attached to the parent.
engine::Node::Ptr ResourceManager::createAnimationNode(std::int64_t aniId, const core::Value& option) {
    const core::Value action = option.get("action");
    engine::Node::Ptr node;
    try {
        // Only an absent or non-numeric action falls back to 1; an explicit 0 is passed on as 0.
        node = AnimationNode::create(aniId, action.isNumber() ? action.asInt() : 1);
    } catch (const std::exception& e) {
        // The exception ends here, so a bad animation id costs the caller a null node and a log
        // line instead of unwinding through the screen being built.
        Debug::logError("ResourceManager.createAnimationNode: %s", std::string(e.what()));
        return nullptr;
    }
    if (!node) return nullptr;
    // The node joins its parent before it is placed, and the position is therefore in the parent's
    // coordinates.
    if (auto parent = option.get("parent").asHandle<engine::Node>()) parent->addChild(node);
    const core::Value p = option.get("p");
    if (p.isRecord()) node->setPosition({p.getDouble("x"), p.getDouble("y")});
    const core::Value a = option.get("a");
    if (a.isRecord()) node->setAnchorPoint({a.getDouble("x"), a.getDouble("y")});
    return node;
}

void ResourceManager::loadAllSprites() {
    // No atlas is resident by name: the native loader keeps its own list.
}

// The picture argument is accepted but not used; the plist alone names the atlas to load.
void ResourceManager::addSpriteData(const std::string& plist, const std::string& /*picture*/) {
    Debug::log("ResourceManager.addSpriteData:%s", plist);
    qz::ResLoad::getInstance().loadSpriteFrame(plist, false);
}

void ResourceManager::removeSpriteData(const std::string& plist) { qz::ResLoad::getInstance().unloadSpriteFrame(plist); }

void ResourceManager::removeUnusedSprites() {
    // Frames live as long as their atlas; nothing holds unused ones apart.
}

// Phones keep machine packages under the writable path, other platforms in "games/" relative to
// the search path or working folder. Both forms end with '/', which the callers rely on, as they
// append the folder name directly.
std::string ResourceManager::machineFolderBase() {
    if (Settings::instance().isPhonePlatform()) {
        return engine::FileUtils::instance().writablePath() + "slots_games/";
    }
    return "games/";
}

// Listed in the order of search: for "hold_wild" off the phone these are
// "games/hold_wild/res/ui/", "games/hold_wild/res/" and "games/hold_wild/src/".
// removeGameSearchPath() uses these texts to find the entries again, so they have to stay
// identical to the ones addGameSearchPath() inserts.
std::vector<std::string> ResourceManager::gameSearchPaths(const std::string& folder) {
    const std::string root = machineFolderBase() + folder;
    return {root + "/res/ui/", root + "/res/", root + "/src/"};
}

void ResourceManager::addGameSearchPath(const std::string& folder) {
    // Refused before anything is touched: the search path, the active folder and the kept list all
    // stay as they were.
    if (!plainFolder(folder)) {
        Debug::logError("ResourceManager.addGameSearchPath: '%s' is not a machine folder", folder);
        return;
    }
    auto& fu = engine::FileUtils::instance();
    const std::string root = machineFolderBase() + folder;
    // Each insertion goes in front of the one before, so the last one, res/ui, is searched first,
    // then res, then src. Reversing these lines would reverse which file wins when two folders
    // hold the same name.
    fu.insertSearchPathAtFront(root + "/src/");
    fu.insertSearchPathAtFront(root + "/res/");
    fu.insertSearchPathAtFront(root + "/res/ui/");
    State& s = state();
    // Adding the active folder again keeps its list; another folder drops it, or
    // loadResourceData() would go on returning the previous machine's resources.
    if (s.activeFolder != folder) {
        s.loaded = {};
        s.isLoaded = false;
    }
    s.activeFolder = folder;
}

// Takes a machine's folders off the search path. The kept list is dropped whichever folder is
// named, so the next loadResourceData() builds it anew, while the active folder is cleared only if
// it is the one removed. Removing machine A after machine B was added therefore leaves B active.
void ResourceManager::removeGameSearchPath(const std::string& folder) {
    State& s = state();
    s.loaded = {};
    s.isLoaded = false;
    if (s.activeFolder == folder) s.activeFolder.clear();
    if (!plainFolder(folder)) return;
    auto& fu = engine::FileUtils::instance();
    // The file utilities keep entries in the form they were added (with a
    // trailing '/'), so the same texts find them again; every copy goes.
    for (const auto& path : gameSearchPaths(folder)) {
        // The condition does the work: each call takes out one entry, and the loop stops when none
        // is left.
        while (fu.removeSearchPath(path)) {
        }
    }
}

// A second registration for a folder replaces the first. A list that is already loaded is not
// refreshed, so registration belongs before the first loadResourceData() for that machine.
void ResourceManager::registerResourceData(const std::string& folder, core::Value data) {
    state().registered[folder] = std::move(data);
}

void ResourceManager::unregisterResourceData(const std::string& folder) { state().registered.erase(folder); }

// Returns the active machine's resource list: the kept one if there is one, else the registered
// one, else the one parsed from its ResourceData.json. Only a record is accepted and kept. Each
// failure logs an error and returns an empty value without setting isLoaded, so a later call tries
// again, for instance after the package has been registered.
core::Value ResourceManager::loadResourceData() {
    State& s = state();
    if (s.isLoaded) return s.loaded;
    if (s.activeFolder.empty()) {
        Debug::logError("ResourceManager.loadResourceData: no machine package on the search path");
        return {};
    }
    core::Value data;
    if (auto it = s.registered.find(s.activeFolder); it != s.registered.end()) {
        // Copied deeply so that changes made to the loaded list don't reach the registered one,
        // which serves again the next time the machine is entered.
        data = it->second.deepCopy();
    } else {
        const std::string file = machineFolderBase() + s.activeFolder + "/src/ResourceData.json";
        auto text = engine::FileUtils::instance().getContents(file);
        // A file that can't be read gets no message of its own; data stays empty and the test
        // below reports it.
        if (text) {
            auto parsed = engine::Json::parse(*text);
            if (parsed.ok && parsed.value.isRecord()) {
                data = parsed.value;
            } else {
                Debug::logError("ResourceManager.loadResourceData: %s is not a resource list", file);
            }
        }
    }
    // Covers both sources: a registered value that is not a record ends here as well, and the file
    // is not tried in its place.
    if (!data.isRecord()) {
        Debug::logError("ResourceManager.loadResourceData: machine package '%s' has no resource list",
                        s.activeFolder);
        return {};
    }
    s.loaded = data;
    s.isLoaded = true;
    return data;
}

bool ResourceManager::isResourceDataLoaded() { return state().isLoaded; }

// Forgets the registered lists along with the active folder and the kept list. Entries already on
// the engine's search path stay there, so removeGameSearchPath() has to be called separately for
// those.
void ResourceManager::reset() { state() = State{}; }

} // namespace app
