// The riichi discards: every tile whose discard leaves the hand waiting on
// some tile it can still draw.
#include "rules/reach.h"

#include <cstring>

#include "rules/hand.h"
#include "rules/shapes.h"

bool RiichiConditions(const WinQuestion& q) {
    return !q.open && (q.kind == WinKind::Tsumo || q.kind == WinKind::Rinshan) && !q.riichi && q.score >= 1000 &&
           q.wallLeft >= 5;
}

// A discard is dropped only when every kind it would wait on is one the
// hand already holds four of: no such tile is left to draw.
void MakeReachSutehai(RulesContext& cx) {
    std::memset(cx.ReachSutehaiList, 0, sizeof cx.ReachSutehaiList);
    const bool closed = shapes::SpecialShapesAllowed(cx.Question);
    const int32_t* held = cx.TehaiCount;
    int32_t c[44];
    std::memcpy(c, held, sizeof c);
    shapes::Survey whole;
    int32_t n = 0;
    const bool inPlay = shapes::TakeSurvey(c, whole);  // else nothing is listed
    if (inPlay) shapes::CountSpecial(c, whole);
    for (int32_t i = 1; inPlay && i <= 43 && n < 14; ++i) {
        if (c[i] <= 0 || !IsPai(i)) continue;
        const shapes::Survey less = shapes::SurveyLessOne(whole, c, i);
        --c[i];
        uint64_t mask = shapes::Waits(less, c, closed) & ~(uint64_t{1} << i);
        ++c[i];
        bool drawable = false;
        for (; mask && !drawable; mask &= mask - 1) drawable = held[__builtin_ctzll(mask)] <= 3;
        if (!drawable) continue;
        const bool allRed = held[i] == held[i + 64];
        cx.ReachSutehaiList[n++] = allRed ? i + 64 : i;
    }
    cx.ReachSutehaiCount = n;
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
}
