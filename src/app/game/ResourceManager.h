#pragma once
// ResourceManager: the game's resources by name.
//
//  - At start: the localised strings and the registry of all 109 module
//    names, each bound to "app.game.ui." + folder + ".control." + name.
//  - Images, sprites and button faces from a picture file or from a sprite
//    frame of a loaded atlas. A frame that is missing makes the native
//    loader read the atlases again once (the named one, or every resident
//    one) before the lookup gives up; it never loops.
//  - While a machine scene runs, that machine package's "src/", "res/" and
//    "res/ui/" stand first on the search path (under "games/" on the
//    desktops, under "slots_games/" in the writable folder on the phones),
//    and its resource list (aniList, audioList) can be read.
//
// Resource lists. Packages are compiled in: each registers its list under
// its folder (registerResourceData). A downloaded package folder may carry
// the list as data instead, "ResourceData.json" in its "src/" (read through
// the search path, never executed). The list read for a machine is kept
// until removeGameSearchPath forgets it, so the next machine reads its own.

#include "core/Value.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class ResourceManager {
public:

    enum class TextureResType { File, SpriteFrame };

    // --- Start-up -----------------------------------------------------------
    static void loadAllLocalizes();
    static void loadAllModules();
    static void loadModule(const std::string& folder, const std::string& name);
    // The 109 (folder, name) pairs in registration order.
    static const std::vector<std::pair<std::string, std::string>>& allModules();
    // "app.game.ui." + folder + ".control." + name.
    static std::string controlPath(std::string_view folder, std::string_view name);

    // --- Pictures -----------------------------------------------------------
    static std::shared_ptr<const engine::SpriteFrame> getSpriteFrameByName(const std::string& name,
                                                                          const std::string& plist = {});
    static std::shared_ptr<engine::ImageView> getQZImage(const std::string& name,
                                                         TextureResType kind = TextureResType::File,
                                                         const std::string& plist = {});
    // A sprite of a frame measures the frame's untrimmed size.
    static std::shared_ptr<engine::Sprite> getQZSprite(const std::string& name,
                                                       TextureResType kind = TextureResType::File,
                                                       const std::string& plist = {});
    static std::shared_ptr<engine::ImageView> loadImageTexture(const std::shared_ptr<engine::ImageView>& image,
                                                               const std::string& name,
                                                               TextureResType kind = TextureResType::File,
                                                               const std::string& plist = {});
    // A file that cannot be found leaves the sprite as it was.
    static std::shared_ptr<engine::Sprite> loadSpriteTexture(const std::shared_ptr<engine::Sprite>& sprite,
                                                             const std::string& name,
                                                             TextureResType kind = TextureResType::File,
                                                             const std::string& plist = {});
    // Faces with no name, or whose frame is missing, stay as they were.
    static std::shared_ptr<engine::Button> loadButtonTexture(const std::shared_ptr<engine::Button>& button,
                                                             const std::string& normal, const std::string& pressed,
                                                             const std::string& disabled,
                                                             TextureResType kind = TextureResType::File,
                                                             const std::string& plist = {});
    static std::shared_ptr<engine::Button> loadButtonTextureNormal(const std::shared_ptr<engine::Button>& button,
                                                                   const std::string& name,
                                                                   TextureResType kind = TextureResType::File,
                                                                   const std::string& plist = {});
    static std::shared_ptr<engine::Button> loadButtonTexturePressed(const std::shared_ptr<engine::Button>& button,
                                                                    const std::string& name,
                                                                    TextureResType kind = TextureResType::File,
                                                                    const std::string& plist = {});
    static std::shared_ptr<engine::Button> loadButtonTextureDisabled(const std::shared_ptr<engine::Button>& button,
                                                                     const std::string& name,
                                                                     TextureResType kind = TextureResType::File,
                                                                     const std::string& plist = {});
    // A new animation node of the id and action (1 when none is given),
    // added to option.parent (a node handle), placed at option.p {x, y} and
    // anchored at option.a {x, y} when given.
    static engine::Node::Ptr createAnimationNode(std::int64_t aniId, const core::Value& option = {});
    // The resident atlases: none are listed.
    static void loadAllSprites();
    static void addSpriteData(const std::string& plist, const std::string& picture);
    static void removeSpriteData(const std::string& plist);
    static void removeUnusedSprites();

    // --- Machine packages --------------------------------------------------
    // "games/" on the desktops; the writable folder + "slots_games/" on the phones.
    static std::string machineFolderBase();
    // The three folders of a machine, in the order they end up on the path:
    // res/ui/, res/, src/.
    static std::vector<std::string> gameSearchPaths(const std::string& folder);
    static void addGameSearchPath(const std::string& folder);
    static void removeGameSearchPath(const std::string& folder);

    static void registerResourceData(const std::string& folder, core::Value data);
    static void unregisterResourceData(const std::string& folder);
    // The resource list of the machine whose folders are on the search path
    // (read once, then kept); absent (logged) when there is none.
    static core::Value loadResourceData();
    static bool isResourceDataLoaded();

    // Forgets the loaded list, the active machine and the registered lists.
    static void reset();
};

} // namespace app
