/*
 * Turns package names and machine ids into paths, addresses and setting keys, and moves an
 * unpacked download into its place on disk. A name passes isValidName before a path or address is
 * built from it, and a refused name yields an empty string or false. A download goes through
 * prepareIncoming, the unpacking into incomingFolder and then install, in that order. The saved
 * state is kept apart from the files: install does not write it, the caller does.
 */
#include "app/game/ui/lobby_cell/model/MachineDownload.h"

#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// A real folder or file, never one reached through a link.
bool isRealFolder(const fs::path& p) {
    // With an error code the status call reports trouble as a status instead of throwing, so a
    // missing path simply answers false.
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}
bool isRealFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

} // namespace

// Dots and slashes are outside the set, so ".." and "a/b" are refused, and so are capitals. It
// also means that no package name can equal the dot-prefixed working folders used beside the
// packages.
bool MachineDownload::isValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string MachineDownload::stateKey(std::int64_t machineId) { return kStateKey + std::to_string(machineId); }

std::int64_t MachineDownload::readState(std::int64_t machineId) {
    return UserDefault::getIntegerForKey(stateKey(machineId), None);
}

void MachineDownload::writeState(std::int64_t machineId, std::int64_t state) {
    UserDefault::setIntegerForKey(stateKey(machineId), state);
}

std::string MachineDownload::gamesFolder() { return engine::FileUtils::instance().writablePath() + kGamesFolder; }

std::string MachineDownload::relativeFolder(std::string_view name) {
    return isValidName(name) ? kGamesFolder + std::string(name) : std::string();
}

std::string MachineDownload::folderOf(std::string_view name) {
    return isValidName(name) ? gamesFolder() + std::string(name) : std::string();
}

std::string MachineDownload::updateBase(std::string_view name) {
    if (!isValidName(name)) return {};
    return Settings::instance().getString("GAME_DOWNLOAD_URL") + std::string(name) + "_update/";
}

std::string MachineDownload::downloadAddress(std::string_view name) {
    if (!isValidName(name)) return {};
    return updateBase(name) + std::string(name) + ".zip";
}

bool MachineDownload::hasManifest(std::string_view name) {
    if (!isValidName(name)) return false;
    const fs::path folder = folderOf(name);
    return isRealFolder(folder) && isRealFile(folder / kManifest);
}

bool MachineDownload::isInstalled(std::int64_t machineId, std::string_view name) {
    if (Settings::instance().isDesktopPlatform()) return true;
    // The states 0, 1 and -1 all lie below Installed, so one comparison turns them away before the
    // disk is looked at.
    return readState(machineId) >= Installed && hasManifest(name);
}

std::string MachineDownload::incomingFolder(std::string_view name) {
    return isValidName(name) ? gamesFolder() + ".incoming-" + std::string(name) : std::string();
}

bool MachineDownload::prepareIncoming(std::string_view name, std::string& error) {
    if (!isValidName(name)) {
        error = "the package name is refused";
        return false;
    }
    std::error_code ec;
    // A folder that does not exist is no error to remove_all, so the first download of a package
    // passes here.
    fs::remove_all(incomingFolder(name), ec);
    if (ec) {
        error = "cannot clear " + incomingFolder(name) + ": " + ec.message();
        return false;
    }
    return true;
}

void MachineDownload::discardIncoming(std::string_view name) {
    if (!isValidName(name)) return;
    std::error_code ignored;
    fs::remove_all(incomingFolder(name), ignored);
}

bool MachineDownload::install(std::string_view name, std::string& error) {
    if (!isValidName(name)) {
        error = "the package name is refused";
        return false;
    }
    const fs::path incoming = incomingFolder(name);
    // The zip must carry the package folder at its top: for "abc" the files are expected in
    // ".incoming-abc/abc".
    const fs::path unpacked = incoming / std::string(name);
    const fs::path target = folderOf(name);
    const fs::path replaced = gamesFolder() + ".replaced-" + std::string(name);
    std::error_code ec;
    auto clearIncoming = [&] { discardIncoming(name); };

    if (!isRealFolder(unpacked) || !isRealFile(unpacked / kManifest)) {
        error = "the download holds no folder " + std::string(name) + " with its " + kManifest;
        clearIncoming();
        return false;
    }
    // A copy left by an earlier swap would block the rename below, since a folder cannot be
    // renamed onto one that still has content.
    fs::remove_all(replaced, ec);
    const bool hadOld = fs::exists(fs::symlink_status(target, ec));
    if (hadOld) {
        // The old package is moved aside, not deleted, so that it can be moved back if the second
        // rename fails.
        fs::rename(target, replaced, ec);
        if (ec) {
            error = "cannot move the old package aside: " + ec.message();
            clearIncoming();
            return false;
        }
    }
    fs::rename(unpacked, target, ec);
    if (ec) {
        error = "cannot move the package into place: " + ec.message();
        if (hadOld) {
            std::error_code back;
            fs::rename(replaced, target, back);
        }
        clearIncoming();
        return false;
    }
    std::error_code ignored;
    // The new package already stands in place, so a failure to delete the old copy does not fail
    // the install; the next install tries again at its start.
    fs::remove_all(replaced, ignored);
    clearIncoming();
    return true;
}

} // namespace app
