/*
 * Sets gameRandom's seed and draws uniform integers from that shared state.
 */
#include "table/random.h"

void SeedGameRandom(uint64_t seed) { gameRandom.state = seed; }

int32_t GameRandomInt(int32_t n) { return game_random::UniformInt(gameRandom.state, n); }
