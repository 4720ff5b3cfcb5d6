// Random numbers for the game (shuffles, the seat draw, the opponents'
// choices), drawn from gameRandom: the same seed gives the same game.
#pragma once
#include <cstdint>

void SeedGameRandom(uint64_t seed);
// Uniform in 0..n, both ends included (n >= 0).
int32_t GameRandomInt(int32_t n);
