// The game's random generator state: plain data, seeded once per game so
// that a game can be replayed from its seed. table/random.h draws from it.
#pragma once
#include <cstdint>

struct GameRandom {
    uint64_t state;
};

inline GameRandom gameRandom{};
