// Base-class behaviour of the opponents.
#include "cpu/cpu_mastar.h"

#include "cpu/evaluation.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"

#include <cstdio>
#include <cstring>

CPU_MASTAR::CPU_MASTAR() : portraitNo(0), voiceNo(0), seat(0) {
    std::memset(name, 0, sizeof name);
    std::memset(profile, 0, sizeof profile);
}

void CPU_MASTAR::SetProfile(const char* displayName, const char* line0, const char* line1,
                            const char* line2, const char* line3) {
    std::snprintf(name, sizeof name, "%s", displayName);
    const char* lines[kProfileLines] = {line0, line1, line2, line3};
    for (int i = 0; i < kProfileLines; ++i)
        std::snprintf(profile[i], sizeof profile[i], "%s", lines[i]);
}

void CPU_MASTAR::Speak(int, int, int, int, int) {}
void CPU_MASTAR::StartDeal() {}

bool CPU_MASTAR::DecideChi(int, int* option) {
    *option = 0;
    return false;
}

bool CPU_MASTAR::DecidePon(int) { return false; }
bool CPU_MASTAR::DecideMinkan(int) { return false; }

bool CPU_MASTAR::DecideKan(int* candidate) {
    *candidate = 0;
    return false;
}

// The tile just drawn: the last occupied slot.
int CPU_MASTAR::SelectSutehai() {
    if (seat < 0 || seat > 3) return 0;
    const Tehai& hand = tehai[seat];
    for (int slot = hand.count - 1; slot >= 0; --slot)
        if (slot < 15 && hand.tile[slot] != 0) return slot;
    return 0;
}

// The shared riichi choice: the discard that leaves the most live winning
// tiles, never one whose wait the seat has itself discarded (furiten).
// Ties keep the earlier candidate; no live tile at all means no riichi.
bool CPU_MASTAR::DecideReach(int* candidate) {
    *candidate = 0;
    if (seat < 0 || seat > 3) return false;
    int best = 0;
    CountVisiblePai();
    // The riichi list is the deal's; each candidate's waits are worked out
    // on a scratch context so the deal's analysis stays as it was.
    const RulesContext& deal = dealContext;
    const int32_t count = deal.ReachSutehaiCount < 0 ? 0 : deal.ReachSutehaiCount > 14 ? 14 : deal.ReachSutehaiCount;
    RulesContext look;
    SetTehaiCount(look, seat, 0);
    for (int i = 0; i < count; ++i) {
        uint8_t waits[44] = {};
        GetMachiPai(look, deal.ReachSutehaiList[i], waits);
        bool furiten = false;
        int live = 0;
        for (int k = 0; k < 44; ++k) {
            if (!waits[k]) continue;
            if (seatState[seat].discardedKinds[k]) furiten = true;
            live += 4 - VisibleCount[k];
        }
        if (furiten || live <= best) continue;
        best = live;
        *candidate = i;
    }
    return best > 0;
}
