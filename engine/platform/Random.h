#pragma once
// The process-wide random source (request nonces, game-side choices). It is
// seeded from the system at start; tests seed it to get the same sequence on
// every run and every machine (the numbers are computed here, not by the
// standard library's distributions, which differ between implementations).

#include <cstdint>

namespace engine {

class Random {
public:
    static Random& shared();

    explicit Random(std::uint64_t seed);
    Random();  // seeded from the system

    void seed(std::uint64_t seed);
    void seedFromSystem();

    std::uint64_t next();       // 64 random bits
    double fraction();          // in [0, 1), 53 bits of precision
    // In [lo, hi], both included, without modulo bias; lo when hi < lo.
    std::int64_t between(std::int64_t lo, std::int64_t hi);

private:
    std::uint64_t state_[4];
};

}  // namespace engine
