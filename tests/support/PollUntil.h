#pragma once
// Runs "frames" of an HttpClient (one poll each, a short sleep between) until
// a condition holds or a generous wall-clock limit passes. The limit only
// keeps a broken test from hanging; nothing is timed.

#include "engine/platform/HttpClient.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline int pollUntil(engine::HttpClient& client, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto end = std::chrono::steady_clock::now() + limit;
    int frames = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return -1;
        }
        client.poll();
        ++frames;
        if (!done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return frames;
}

}  // namespace testsupport
