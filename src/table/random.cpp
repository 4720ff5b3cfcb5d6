#include "table/random.h"

#include "records/game_random.h"

namespace {

// splitmix64: one add and a mix per draw, and any seed (0 included) is good.
uint64_t Next() {
    uint64_t z = (gameRandom.state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void SeedGameRandom(uint64_t seed) { gameRandom.state = seed; }

// Multiply and shift instead of a division (the shuffle draws about a
// hundred thousand numbers a deal); the rare rejection keeps every value
// equally likely.
int32_t GameRandomInt(int32_t n) {
    if (n <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(n) + 1;
    uint64_t m = (Next() >> 32) * range;
    if (static_cast<uint32_t>(m) < range) {
        const uint32_t threshold = (0u - range) % range;
        while (static_cast<uint32_t>(m) < threshold) m = (Next() >> 32) * range;
    }
    return static_cast<int32_t>(m >> 32);
}
