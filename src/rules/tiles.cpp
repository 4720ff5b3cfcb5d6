// Tile codes, dora succession, honour han and the filling of the count
// arrays from a seat's hand.
#include "rules/tiles.h"

#include <cstring>
#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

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

bool IsTerminal(int32_t kind) {
    return kind == 1 || kind == 9 || kind == 11 || kind == 19 || kind == 21 || kind == 29;
}

bool IsOrphan(int32_t kind) { return IsTerminal(kind) || (kind > 30 && kind <= 43 && kind % 2 == 1); }

int32_t GetYakuhaiHan(int32_t seat, int32_t code) {
    int32_t k = Kind(code);
    if (k == 31 || k == 33 || k == 35 || k == 37) {
        int32_t wind = (k - 31) / 2;
        return (tableState.roundIndex == wind ? 1 : 0) + (seatState[seat].seatWind == wind ? 1 : 0);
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

// Runs on every CheckAgari. At this size the compiler's memcpy is a string
// instruction whose start-up costs more than the copy itself.
void CopyPaiCount(PaiCount dst, const PaiCount src) {
#if defined(__SSE2__) && defined(__GNUC__)
#pragma GCC unroll 32
    for (int i = 0; i < 128; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __asm__("" : "+x"(v));  // keeps the loop from being turned back into memcpy
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    }
#else
    std::memcpy(dst, src, sizeof(PaiCount));
#endif
}

void SetTehaiCount(int32_t seat, int32_t extraTile) {
    std::memset(TehaiCount, 0, sizeof TehaiCount);
    std::memset(AgariTehai, 0, sizeof AgariTehai);
    const Tehai& h = tehai[seat];
    int32_t n = h.count;
    if (n == 14 || n == 11 || n == 8 || n == 5 || n == 2) {
        extraTile = h.tile[n - 1];
        --n;
    }
    if (n > 13) n = 13;
    for (int32_t i = 0; i < n; ++i) AgariTehai[i] = h.tile[i];
    AgariTehai[13] = extraTile;
    for (int32_t code : AgariTehai) {
        if (!IsPai(code)) continue;
        ++TehaiCount[code];
        if (code > 64) ++TehaiCount[code - 64];
    }
    CopyPaiCount(WorkCount, TehaiCount);
}

int32_t GetTehaiPaiTypePos(int32_t seat, int32_t code, int32_t n) {
    const Tehai& h = tehai[seat];
    int32_t matches = 0;
    for (int32_t i = 0; i < h.count; ++i)
        if (h.tile[i] == code && ++matches == n) return i;
    for (int32_t i = 0; i < h.count; ++i)
        if (Kind(h.tile[i]) == Kind(code) && ++matches == n) return i;
    SetErrorText("GetTehaiPaiTypePosでエラーが起きてます。");
    return kNone;
}

int32_t GetYamaRestCount() {
    int32_t rest = 0;
    for (const YamaEntry& e : Yama) rest += e.taken ? 0 : 1;
    return rest;
}

bool CheckKyuushuKyuuhai(int32_t seat) {
    SetTehaiCount(seat, 0);
    int32_t kinds = 0;
    for (int32_t k = 0; k <= 43; ++k)
        if (WorkCount[k] > 0 && !IsChunchanPai(k)) ++kinds;
    return kinds >= 9;
}
