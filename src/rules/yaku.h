// The yaku table and the yaku judge. InitYakuTable runs once at start-up
// after the settings are loaded; CheckYaku runs right after CheckAgari has
// found the question's hand complete, on the same context. CalcAgariScore
// and the result display read the context's two lists.
#pragma once
#include <cstdint>

#include "rules/agari_mentsu.h"
#include "rules/hand.h"

struct YakuRow {
    char name[48];  // UTF-8
    int32_t hanClosed;
    int32_t hanOpen;
};

enum YakuId : int32_t {
    kYakuRiichi = 0, kYakuTsumo = 1, kYakuYakuhai = 2, kYakuPinfu = 3, kYakuTanyao = 4,
    kYakuIipeikou = 5, kYakuHaitei = 6, kYakuHoutei = 7, kYakuRinshan = 8, kYakuChankan = 9,
    kYakuSanshoku = 10, kYakuIttsu = 11, kYakuChanta = 12, kYakuToitoi = 13, kYakuDoubleRiichi = 14,
    kYakuChiitoitsu = 15, kYakuSanankou = 16, kYakuHonroutou = 17, kYakuSankantsu = 18,
    kYakuSanshokuDoukou = 19, kYakuHonitsu = 20, kYakuJunchan = 21, kYakuRyanpeikou = 22,
    kYakuShousangen = 23, kYakuNagashi = 24, kYakuChinitsu = 25,
    kYakuKokushi = 30, kYakuSuuankou = 31, kYakuDaisangen = 32, kYakuDaisuushii = 33,
    kYakuShousuushii = 34, kYakuTenhou = 35, kYakuChiihou = 36, kYakuTsuuiisou = 37,
    kYakuRyuuiisou = 38, kYakuChuuren = 39, kYakuChinroutou = 40, kYakuSuukantsu = 41,
    kYakuIppatsu = 42, kYakuDora = 43, kYakuRenhou = 44, kYakuShiisanPuutaa = 45,
    kYakuSanrenkou = 46, kYakuSuurenkou = 47, kYakuDaisharin = 48, kYakuParenchan = 49,
};

// The yaku table: names and han, built once at start-up from the settings.
inline YakuRow YakuTable[50];

// CountMentsu's kind argument for sets of any kind.
inline constexpr int32_t kAnyKind = 99;

void InitYakuTable(const OptionRecord& rules);
// column 0 the closed han, 1 the open han; yakuman go to YakumanList.
int32_t AddYaku(RulesContext& cx, int32_t id, int32_t column, bool yakuman);
// Winning sets of setKind (kSetTriplet counts kans too) whose open state is
// at most maxOpenState, of the given kind or kAnyKind.
int32_t CountMentsu(const RulesContext& cx, int32_t setKind, int32_t maxOpenState, int32_t kind);
int32_t CountPaiInAgari(const RulesContext& cx, int32_t kind);
int32_t CountAkaDora(const RulesContext& cx);
int32_t CountDora(const RulesContext& cx);
// The ura dora alone (a hand in riichi only): the win display's own line.
int32_t CountUraDora(const RulesContext& cx);
// On the question set into the context, whose hand CheckAgari found complete.
bool CheckYaku(RulesContext& cx);
