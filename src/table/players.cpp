#include "table/players.h"

#include "records/option_record.h"
#include "records/table_state.h"

DealPlayer* PlayerOfSeat(int32_t seat) {
    if (seat < 1 || seat > 3) return nullptr;
    const int32_t i = seatState[seat].opponentIndex;
    return i >= 0 && i < kPlayerSlots ? dealPlayers[i] : nullptr;
}

void SpeakEvent(int32_t seat, int event, int value1, int value2, int value3) {
    DealPlayer* p = PlayerOfSeat(seat);
    if (!p) return;
    const bool always = event == kEventPon || event == kEventKan || event == kEventChi || event == kEventRiichi ||
                        event == kEventTsumo || event == kEventRon || event == kEventLastPlace;
    if (!always && optionRecord.HideExtraBalloons) return;
    p->Speak(seat - 1, event, value1, value2, value3);
}
