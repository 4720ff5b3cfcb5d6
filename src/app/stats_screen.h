// 成績 (SCENE_STATS): the player's figures over every sound record of logs/,
// the share of each place as bars, each opponent head to head, and the
// places of the latest games as a line.
#pragma once
#include <cstdint>

// The place bars: one row per place, the longest bar for a share of 100 %.
inline constexpr int kStatsBarX = 456, kStatsBarY0 = 96, kStatsBarStep = 44, kStatsBarH = 24, kStatsBarMaxW = 220;
// The plot of the latest places: place 1 on the top line, 4 on the bottom;
// game i of kRecentGames at x = kStatsPlotX + i * kStatsPlotW / (kRecentGames - 1).
inline constexpr int kStatsPlotX = 452, kStatsPlotY = 350, kStatsPlotW = 284, kStatsPlotH = 168;
inline constexpr int kStatsFiguresX = 56, kStatsFiguresY = 66, kStatsLineH = 24;
inline constexpr int kStatsRivalY0 = 364, kStatsRivalRows = 7;

struct StatsScreenState {
    int32_t state;  // a ScreenPhase: fading in, then shown
};

inline StatsScreenState statsScreen{};

void InitStatsScreen();
void StatsScreenStep();
// layerStats.
void DrawStatsScreen();
// Where the plot puts the i-th of the latest places.
int StatsPlotX(int i);
int StatsPlotY(int place);
