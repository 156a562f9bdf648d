/*
 * Fills four words of state from a seed through splitmix and draws every number from them through
 * next(), so what a caller gets depends on the seed and on all draws made before it.
 */
#include "engine/platform/Random.h"

#include <random>

namespace engine {

namespace {

// splitmix64 spreads one seed over the four words of state.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random& Random::shared() {
    static Random instance;
    return instance;
}

Random::Random(std::uint64_t s) { seed(s); }

Random::Random() { seedFromSystem(); }

void Random::seed(std::uint64_t s) {
    for (auto& word : state_) {
        // splitmix advances s itself, so the four words differ.
        word = splitmix(s);
    }
}

void Random::seedFromSystem() {
    std::random_device device;
    seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

// xoshiro256** : small, fast and well distributed; not for secrets.
std::uint64_t Random::next() {
    std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
double Random::fraction() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) {
        return lo;
    }
    std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    // Here span + 1 would wrap to 0 and the modulo below would divide by zero.
    if (span == UINT64_MAX) {
        return static_cast<std::int64_t>(next());
    }
    std::uint64_t range = span + 1;
    // The largest multiple of range that fits in 64 bits; draws at or above it are redrawn. For
    // range 10 it ends in 610, so each remainder is equally likely.
    std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    std::uint64_t x = next();
    while (x >= limit) {
        x = next();
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + x % range);
}

}  // namespace engine
