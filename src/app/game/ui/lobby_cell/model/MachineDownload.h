#pragma once
// MachineDownload: a machine's package as the lobby's tiles see it.
//
// The desktops carry every package's data under the resource root's
// "games/"; there every package counts as present and nothing is fetched.
// The phones download each package into the writable folder's
// "slots_games/" + machine_name, and keep its install state as the saved
// setting "slot_download" + machine id (0 or missing none, 1 a download under
// way, 2 installed, -1 the last download failed).
//
// A name is only ever used as `[a-z0-9_]+`: it becomes a path component and
// a part of an address, so anything else (a table replaced by an update, a
// typo) is refused before it reaches either.
//
// Present on a phone means installed (state 2) with the package's manifest
// in its folder: a download cut short (state 1) or a folder without its
// manifest is downloaded again, so no player enters an incomplete package.
//
// Installing. The downloader unpacks the zip into a fresh folder of its own
// beside the packages (incomingFolder); install() then checks that it holds
// the package's folder with its manifest and swaps it in for the old one by
// renames, so a package folder is always either the old package whole or
// the new one whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

class MachineDownload {
public:
    enum State : std::int64_t { None = 0, Downloading = 1, Installed = 2, Failed = -1 };

    static constexpr const char* kStateKey = "slot_download";
    static constexpr const char* kGamesFolder = "slots_games/";
    static constexpr const char* kManifest = "project.manifest";

    static bool isValidName(std::string_view name);

    // The saved install state; 0 when it was never written.
    static std::int64_t readState(std::int64_t machineId);
    static void writeState(std::int64_t machineId, std::int64_t state);
    static std::string stateKey(std::int64_t machineId);

    // The writable folder's "slots_games/".
    static std::string gamesFolder();
    // "slots_games/" + name, as the package updater is given it; "" for a
    // refused name.
    static std::string relativeFolder(std::string_view name);
    // The package's folder in the writable folder; "" for a refused name.
    static std::string folderOf(std::string_view name);
    // Where the zip is fetched: GAME_DOWNLOAD_URL + name + "_update/" + name
    // + ".zip"; "" for a refused name.
    static std::string downloadAddress(std::string_view name);
    // The folder on the download server that holds the package's zip and its
    // manifests: GAME_DOWNLOAD_URL + name + "_update/"; "" for a refused name.
    static std::string updateBase(std::string_view name);
    static bool hasManifest(std::string_view name);

    // Whether a tile may enter the machine: on the desktops always; on the
    // phones when installed with its manifest in place.
    static bool isInstalled(std::int64_t machineId, std::string_view name);

    // The downloader's destination for this package (emptied by
    // prepareIncoming before each download).
    static std::string incomingFolder(std::string_view name);
    // Removes what an earlier, interrupted download left of this package.
    // False when the folder cannot be cleared.
    static bool prepareIncoming(std::string_view name, std::string& error);
    // Removes the incoming folder (a failed or abandoned download).
    static void discardIncoming(std::string_view name);
    // Puts the unpacked download in place (see the header). False, with the
    // old package untouched, when the download does not hold the package's
    // folder with its manifest or the folder cannot be swapped. The incoming
    // folder is removed either way.
    static bool install(std::string_view name, std::string& error);
};

} // namespace app
