// The final ranking (SCENE_RANKING): the game-end banner, the rank marks over the
// score plates, the opponents' last words, back to the title.
#pragma once
#include <cstdint>

// The ranking's steps, in order.
enum RankingPhase : int32_t {
    kRankingBanner,      // the game-end banner is put up
    kRankingBannerDown,  // it shrinks to rest; a confirm takes it away
    kRankingMarks,       // the rank marks are put over the plates
    kRankingMarksShown,  // until a confirm
    kRankingLastWords,   // the opponents speak
    kRankingDone,        // until a confirm: back to the title
};

struct RankingState {
    int32_t state;           // a RankingPhase
    int32_t rank[4];         // by seat: 0 first; equal scores share the better rank
    int32_t bannerCell;      // of the game-end sheet, by LastRound
    int32_t bannerSprite;
    double scale[4];
};

inline RankingState rankingState{};

// Set up by the settlement when the game is over, right before SCENE_RANKING.
void InitRanking();
void RankingStep();
