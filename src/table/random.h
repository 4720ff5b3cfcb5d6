// Random numbers for the game (shuffles, the seat draw, the opponents'
// choices), drawn from gameRandom: the same seed gives the same game.
#pragma once
#include <cstdint>

#include "records/game_random.h"

void SeedGameRandom(uint64_t seed);
// Uniform in 0..n, both ends included (n >= 0).
int32_t GameRandomInt(int32_t n);

namespace game_random {

// splitmix64: one add and a mix per draw, and any seed (0 included) is good.
inline uint64_t Next(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// GameRandomInt on a state of the caller's: a loop that draws many numbers
// keeps the state in a register and writes it back once, drawing the same
// numbers in the same order. Multiply and shift instead of a division; the
// rare rejection keeps every value equally likely.
inline int32_t UniformInt(uint64_t& state, int32_t n) {
    if (n <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(n) + 1;
    uint64_t m = (Next(state) >> 32) * range;
    if (static_cast<uint32_t>(m) < range) [[unlikely]] {
        const uint32_t threshold = (0u - range) % range;
        while (static_cast<uint32_t>(m) < threshold) m = (Next(state) >> 32) * range;
    }
    return static_cast<int32_t>(m >> 32);
}

}  // namespace game_random
