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

int32_t GameRandomInt(int32_t n) {
    if (n <= 0) return 0;
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int32_t>(x % range);
}
