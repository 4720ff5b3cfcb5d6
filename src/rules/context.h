// The rules engine's working records, gathered in one context. Every
// question the engine answers reads and writes a context passed to it:
// the deal keeps its own (the analysis its scenes and the result display
// read), and a look-ahead over hypothetical hands uses a scratch context,
// so it can never overwrite the deal's findings. The engine reads the
// question set into the context and nothing else.
#pragma once
#include <cstdint>

#include "rules/question.h"

// Entry k counts tiles of kind k (red copies included); entries 69, 79, 89
// count the red fives a second time.
using PaiCount = int32_t[128];

// AgariShape: the winning shape last found.
inline constexpr int32_t kShapeNone = 0;
inline constexpr int32_t kShapeRunsFirst = 1;      // standard, found removing runs first
inline constexpr int32_t kShapeTripletsFirst = 2;  // standard, found removing triplets first
inline constexpr int32_t kShapeKokushi = 3;        // thirteen orphans (or thirteen unconnected)
inline constexpr int32_t kShapeChiitoi = 4;        // seven pairs (or the seven-pairs wheel)

// MachiType: the class of the winning tile's wait.
inline constexpr int32_t kMachiTanki = 1;    // single (pair) wait, and every special shape
inline constexpr int32_t kMachiRyanmen = 2;  // two-sided
inline constexpr int32_t kMachiPenchan = 3;  // edge
inline constexpr int32_t kMachiKanchan = 4;  // closed
inline constexpr int32_t kMachiShanpon = 5;  // dual pair, or anything else

struct YakuListRecord {
    int32_t id[100];
    int32_t han[100];
    int32_t hanSum;
    int32_t count;
};

struct FuLine {
    char name[48];  // UTF-8
    int32_t fu;
};

struct AgariScoreRecord {
    FuLine line[8];
    int32_t fuLineCount;
    int32_t baseFu, tsumoFu, ronFu, machiFu;
    int32_t mentsuFu[4];
    int32_t jantoFu;
    int32_t totalFu;             // before rounding
    YakuListRecord yaku;         // the scored list, sorted and merged (merged-away ids are -1)
    char limitName[48];          // padded with spaces for right alignment; "" when none
};

struct RulesContext {
    WinQuestion Question;        // the question being answered (SetWinQuestion)
    // Counts (SetWinQuestion).
    PaiCount TehaiCount;         // the hand under analysis plus its extra tile
    PaiCount WorkCount;          // scratch copy the decomposition subtracts from
    int32_t AgariTehai[14];      // slot 13 is the extra (winning) tile
    // Shapes (CheckAgari and friends).
    int32_t AgariShape;          // kShape...
    uint8_t ShiisanPuutaaFlag;
    int32_t KokushiList[14];
    int32_t ShiisanPuutaaList[14];
    int32_t ChiitoiList[7][2];
    int32_t ReachSutehaiCount;
    int32_t ReachSutehaiList[14];  // kind, or kind + 64 when only red copies are held
    // Winning sets and wait (MakeMentsuList, GetMachiType).
    Mentsu AgariMentsu[4];       // sorted: record 0 has the lowest first kind
    int32_t AgariJanto[2];       // the pair, red code first
    int32_t AgariPaiCopy;        // the winning tile
    int32_t MachiType;           // kMachi...
    // Yaku (CheckYaku) and points (CalcAgariScore).
    YakuListRecord YakuList;
    YakuListRecord YakumanList;
    uint8_t PinfuFlag;
    AgariScoreRecord AgariScore;
    WinSettlement Settlement;    // CalcAgariScore's points and payments, for the table to apply
};

void ResetRulesContext(RulesContext& cx);
