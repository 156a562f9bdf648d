#pragma once
// GameDownloadManager: one package downloader per machine id, kept alive
// for the lobby's machine tiles. (The start-up updater has a manager of its
// own; this one only keeps the machines' downloaders.)

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace qz {
class QzDownLoader;
}

namespace app {

class GameDownloadManager {
public:
    static GameDownloadManager& getInstance();

    // Creates and keeps the downloader of a machine (package address,
    // destination folder) unless one is kept already; never starts it.
    void getUpdateMachine(std::int64_t id, const std::string& address, const std::string& folder);
    // The kept downloader, or none.
    std::shared_ptr<qz::QzDownLoader> getDownloader(std::int64_t id) const;
    // Lets every downloader go (tests; a fresh start).
    void reset() { updateMachines.clear(); }

    std::map<std::int64_t, std::shared_ptr<qz::QzDownLoader>> updateMachines;

private:
    GameDownloadManager() = default;
};

} // namespace app
