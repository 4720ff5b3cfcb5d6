// The game's random generator: reproducible from its seed, every value in
// range and reached.
#include "table/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GameRandom, TheSameSeedGivesTheSameSequence) {
    auto draw = [](uint64_t seed) {
        SeedGameRandom(seed);
        std::vector<int32_t> v;
        for (int i = 0; i < 64; ++i) v.push_back(GameRandomInt(135));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    EXPECT_EQ(draw(0), draw(0));  // a zero seed is a seed like any other
}

TEST(GameRandom, ValuesCoverTheRangeBothEndsIncluded) {
    SeedGameRandom(1);
    for (int32_t n : {0, 1, 3, 135}) {
        std::vector<int> seen(n + 1, 0);
        for (int i = 0; i < 4000; ++i) {
            const int32_t v = GameRandomInt(n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, n);
            ++seen[v];
        }
        for (int32_t v = 0; v <= n; ++v) EXPECT_GT(seen[v], 0) << "n " << n << " value " << v;
    }
}
