// A win's yaku as the records name them (the game record and the mjai
// events): the judge's list, with its one 役牌 split into each set's wind
// or dragon and its ドラ split into the indicators', red and ura dora.
#pragma once
#include <cstdint>

#include "table/deal_events.h"

// Codes below 50 are the judge's yaku ids; these name the split parts.
enum WinYakuCode : int16_t {
    kWinSeatWind = 100,   // + wind 0-3
    kWinRoundWind = 104,  // + wind 0-3
    kWinDragon = 108,     // + 0 white, 1 green, 2 red
    kWinDora = 111,
    kWinAkaDora = 112,
    kWinUraDora = 113,
    kWinYakuhaiWhole = 114,  // 役牌 the sets do not account for
};

struct WinYaku {
    int16_t code;
    int16_t han;  // 13 per yakuman
};

inline constexpr int32_t kMaxWinYaku = 24;

struct WinYakuList {
    WinYaku entry[kMaxWinYaku];
    int32_t count = 0;
    bool yakuman = false;
};

// The win event's yaku; roundWind 0-3 (East..North) names the round wind's sets.
WinYakuList SplitWinYaku(const DealEvent& win, int32_t roundWind);
