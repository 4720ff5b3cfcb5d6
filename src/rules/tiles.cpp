// Tile codes, dora succession, honour han and the filling of the count
// arrays from a question's hand.
#include "rules/tiles.h"

#include <cstring>

#include "rules/error_text.h"

bool IsPai(int32_t code) {
    if (code >= 1 && code <= 29) return code % 10 != 0;
    if (code >= 31 && code <= 43) return code % 2 == 1;
    return code == 69 || code == 79 || code == 89;
}

bool IsChunchanPai(int32_t code) {
    int32_t k = Kind(code);
    if (k > 30) return false;
    return !IsTerminal(k);
}

int32_t GetYakuhaiHan(int32_t roundWind, int32_t seatWind, int32_t code) {
    int32_t k = Kind(code);
    if (k == 31 || k == 33 || k == 35 || k == 37) {
        int32_t wind = (k - 31) / 2;
        return (roundWind == wind ? 1 : 0) + (seatWind == wind ? 1 : 0);
    }
    return (k == 39 || k == 41 || k == 43) ? 1 : 0;
}

int32_t GetNextPai(int32_t indicator) {
    int32_t k = Kind(indicator);
    if (k >= 1 && k <= 29 && k % 10 != 0) return k % 10 == 9 ? k - 8 : k + 1;
    if (k == 37) return 31;
    if (k == 31 || k == 33 || k == 35) return k + 2;
    if (k == 43) return 39;
    if (k == 39 || k == 41) return k + 2;
    SetErrorText("GetNextPaiでエラーが起きてます。");
    return 0;
}

int32_t GetAkaPai(int32_t code) {
    int32_t k = Kind(code);
    if (k == 5 || k == 15 || k == 25) return k + 64;
    return kNone;
}

void CopyPaiCount(PaiCount dst, const PaiCount src) { std::memcpy(dst, src, sizeof(PaiCount)); }

void SetWinQuestion(RulesContext& cx, const WinQuestion& q) {
    if (&q != &cx.Question) cx.Question = q;
    std::memset(cx.TehaiCount, 0, sizeof cx.TehaiCount);
    std::memset(cx.AgariTehai, 0, sizeof cx.AgariTehai);
    int32_t extraTile = q.offeredTile;
    int32_t n = q.handCount;
    if (n == 14 || n == 11 || n == 8 || n == 5 || n == 2) {
        extraTile = q.hand[n - 1];
        --n;
    }
    if (n > 13) n = 13;
    for (int32_t i = 0; i < n; ++i) cx.AgariTehai[i] = q.hand[i];
    cx.AgariTehai[13] = extraTile;
    for (int32_t code : cx.AgariTehai) {
        if (!IsPai(code)) continue;
        ++cx.TehaiCount[code];
        if (code > 64) ++cx.TehaiCount[code - 64];
    }
    CopyPaiCount(cx.WorkCount, cx.TehaiCount);
}

bool CheckKyuushuKyuuhai(const RulesContext& cx) {
    int32_t kinds = 0;
    for (int32_t k = 0; k <= 43; ++k)
        if (cx.WorkCount[k] > 0 && !IsChunchanPai(k)) ++kinds;
    return kinds >= 9;
}

void ResetRulesContext(RulesContext& cx) { std::memset(&cx, 0, sizeof cx); }

int32_t GetPaiImageIndex(int32_t code) {
    if (code >= 1 && code <= 9) return code - 1;
    if (code >= 11 && code <= 19) return code - 2;
    if (code >= 21 && code <= 29) return code - 3;
    if (code >= 31 && code <= 43 && (code & 1)) return 27 + (code - 31) / 2;
    if (code == 69) return 34;
    if (code == 79) return 35;
    if (code == 89) return 36;
    SetErrorText("グラフィックエラー");
    return kNone;
}
