// fake_server --port N --config DIR [--pb FILE] [--seed S] [--no-admin]
//             [--update-manifest MANIFEST] [--packages DIR]
//
// Serves the game protocol on http://127.0.0.1:N/game until interrupted.
// DIR holds the configuration tables; FILE is the message schema (default:
// DIR/../pb/protocol.pb). Port 0 picks a free port; the address is printed.
// With --update-manifest, a phone platform's start-up update finds MANIFEST
// as its version and project manifest under http://127.0.0.1:N/res/ (the
// second printed address), so the game counts as up to date.
// With --packages, the files of that folder (machine packages: <name>_update/
// <name>.zip and its manifests) are served under http://127.0.0.1:N/packages/,
// the address printed last, for a phone platform's package downloads.
//
// Test controls, JSON over loopback:
//   POST /admin/script   {"action": "user.spinStart", "kind": K, ...}
//        K = reply {payload, changes, respName} | error {code, desc}
//          | status {status} | delay {seconds} | empty | garbage | unknownType
//          | win {win}: the spin lands on a result of that class,
//            win = big | mega | fiveOfKind | freeSpins | bonus
//            (user.spinStart only)
//   POST /admin/time     {"now": S} | {"advance": S} | {"real": true}
//   GET  /admin/time
//   GET  /admin/requests  every request with its decoded fields
//   GET  /admin/player?token=T
//   POST /admin/player   {"userId": N | "facebookId": ID, "set": {field: value, ...}}
//   POST /admin/clear     drops scripts and recorded requests
#include "tools/fake_server/FakeServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void usage() {
    std::fprintf(stderr, "usage: fake_server --port N --config DIR [--pb FILE] [--seed S] [--no-admin]\n"
                         "                   [--update-manifest MANIFEST] [--packages DIR]\n");
}

bool parseNumber(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fakeserver::FakeServer::Options options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        long long n = 0;
        if (arg == "--port" && hasValue && parseNumber(argv[i + 1], 0, 65535, n)) {
            options.port = static_cast<int>(n);
            havePort = true;
            ++i;
        } else if (arg == "--config" && hasValue) {
            options.configDir = argv[++i];
        } else if (arg == "--pb" && hasValue) {
            options.descriptorSetPath = argv[++i];
        } else if (arg == "--seed" && hasValue && parseNumber(argv[i + 1], 0, 0x7fffffffffffffffLL, n)) {
            options.game.seed = static_cast<std::uint64_t>(n);
            ++i;
        } else if (arg == "--no-admin") {
            options.admin = false;
        } else if (arg == "--packages" && hasValue) {
            options.packagesDir = argv[++i];
        } else if (arg == "--update-manifest" && hasValue) {
            const char* path = argv[++i];
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in || text.str().empty()) {
                std::fprintf(stderr, "fake_server: cannot read the update manifest %s\n", path);
                return 2;
            }
            options.updateManifest = text.str();
        } else {
            usage();
            return 2;
        }
    }
    if (!havePort || options.configDir.empty()) {
        usage();
        return 2;
    }
    if (options.descriptorSetPath.empty()) {
        options.descriptorSetPath = options.configDir + "/../pb/protocol.pb";
    }

    // Block the stop signals before any thread starts, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fakeserver::FakeServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "fake_server: %s\n", error.c_str());
        return 1;
    }
    std::printf("fake_server listening on %s\n", server.url().c_str());
    if (!options.updateManifest.empty()) {
        std::printf("fake_server update manifest at %s\n", server.updateUrl().c_str());
    }
    if (!options.packagesDir.empty()) {
        std::printf("fake_server packages at %s\n", server.packagesUrl().c_str());
    }
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
