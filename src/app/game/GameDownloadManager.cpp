/*
 * Keeps one downloader per machine id in a map, creating it on the first request and handing out
 * shared pointers.
 */
#include "app/game/GameDownloadManager.h"

#include "qz/QzDownLoader.h"

namespace app {

GameDownloadManager& GameDownloadManager::getInstance() {
    static GameDownloadManager instance;
    return instance;
}

void GameDownloadManager::getUpdateMachine(std::int64_t id, const std::string& address, const std::string& folder) {
    // The first request wins: a later address or folder for the same id is ignored until reset.
    if (updateMachines.count(id) != 0)
        return;
    updateMachines[id] = qz::QzDownLoader::create(address, folder);
}

std::shared_ptr<qz::QzDownLoader> GameDownloadManager::getDownloader(std::int64_t id) const {
    auto it = updateMachines.find(id);
    return it == updateMachines.end() ? nullptr : it->second;
}

} // namespace app
