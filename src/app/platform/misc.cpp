// Random numbers: a small seeded generator (xoshiro128**) so that a seed
// reproduces a whole game. Called by the table, the cpu players and app.
#include <cstdint>

#include "app/platform/platform.h"

namespace plat {

namespace {

uint32_t state[4];

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Next() {
    const uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

// splitmix32 spreads one seed over the four state words (never all zero).
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    return z ^ (z >> 16);
}

struct AutoSeed {
    AutoSeed() { SeedRandom(1); }
} autoSeed;

}  // namespace

void SeedRandom(uint32_t seed) {
    uint32_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

int Random(int n) {
    if (n <= 0) return 0;
    // Lemire's multiply-and-reject: uniform without modulo bias.
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    uint64_t m = static_cast<uint64_t>(Next()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - range) % range);
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

}  // namespace plat
