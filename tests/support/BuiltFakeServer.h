#pragma once
// The local game server on the tables and schema of this build, started on an
// ephemeral loopback port. Returns none (with the reason) when it cannot start.

#include "tools/fake_server/FakeServer.h"

#include <memory>
#include <string>

namespace testsupport {

inline fakeserver::FakeServer::Options builtServerOptions() {
    fakeserver::FakeServer::Options options;
    options.configDir = std::string(SLOTS_RUNTIME_RES_DIR) + "/config";
    options.descriptorSetPath = std::string(SLOTS_RUNTIME_RES_DIR) + "/pb/protocol.pb";
    return options;
}

inline std::unique_ptr<fakeserver::FakeServer> startBuiltServer(std::string& error) {
    auto server = std::make_unique<fakeserver::FakeServer>(builtServerOptions());
    if (!server->start(error)) {
        return nullptr;
    }
    return server;
}

}  // namespace testsupport
