// Prompts and riichi.
#include "table/prompts.h"

#include "records/flow_state.h"
#include "records/option_record.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/announce.h"
#include "table/deal_context.h"
#include "table/events.h"
#include "table/human.h"
#include "table/players.h"
#include "table/table_ops.h"
#include "table/turn.h"

namespace {

void PlayerCalls(PlayerCall call) {
    if (tableEvents.playerCall) tableEvents.playerCall(call);
}

int32_t ReadChoice() {
    const bool fresh = activeChoices.fresh != 0;
    activeChoices.fresh = 0;
    return humanInput.choice ? humanInput.choice(fresh) : -1;
}

void Answer(Claim answer) {
    actionBar.enabled[kButtonPass] = 0;
    claimState.claim[3] = answer;
    SwitchScene(static_cast<uint32_t>(flowState.promptReturnScene));
}

// An entry of the active list, or -1 while the player has not chosen; with
// fewer than two entries the first is taken at once. kNone: cancelled.
int32_t ChooseEntry() {
    if (activeChoices.count < 2) return 0;
    const int32_t e = ReadChoice();
    if (e == kNone) return kNone;
    return e >= 0 && e < activeChoices.count ? e : -1;
}

// Cancelling a choice in the player's own turn goes back to the discard
// with the bar open. The turn's nine-terminals check has run: run again
// with the win button it enabled, it would withdraw the declaration.
void BackToDiscard() {
    actionBar.open = 1;
    flowState.checked = 1;
    SwitchScene(SCENE_DISCARD);
}

}  // namespace

void CursorOnFirstAction() { actionBar.homeCursor = 1; }

void OfferOwnTurnActions() {
    const ActionBar& bar = actionBar;
    if (!bar.enabled[kButtonRiichi] && !bar.enabled[kButtonWin] && !bar.enabled[kButtonKan]) return;
    CursorOnFirstAction();
    PlayTableSound(kSoundCue);
}

void PromptStep() {
    // A new prompt: the pass button joins the calls, the cursor the first
    // of them (never the Score left from the last prompt, whose plates
    // would hide the discard on offer).
    if (flowState.promptFirstFrame) {
        flowState.promptFirstFrame = 0;
        actionBar.enabled[kButtonPass] = 1;
        CursorOnFirstAction();
    }
    const int32_t r = ReadHumanBar();
    switch (r) {
    case kNone:  // the bar closed: the player passes
    case kButtonPass:
        if (actionBar.enabled[kButtonWin]) {
            seatState[0].passFuriten = 1;
            if (seatState[0].isRiichi) seatState[0].riichiFuriten = 1;
        }
        Answer(Claim::Passed);
        break;
    case kButtonWin: PlayerCalls(kCallRon); Answer(Claim::Ron); break;
    case kButtonPon: PlayerCalls(kCallPon); Answer(Claim::Pon); break;
    case kButtonKan: PlayerCalls(kCallKan); Answer(Claim::OpenKan); break;
    case kButtonChi:
        activeChoices = chiChoices;
        activeChoices.fresh = 1;
        SwitchScene(SCENE_CHI_CHOICE);
        break;
    default: ActOnMenuButton(r); break;
    }
}

void ChiChoiceStep() {
    const int32_t e = ChooseEntry();
    if (e == kNone) {
        actionBar.open = 1;
        SwitchScene(SCENE_PROMPT);
        return;
    }
    if (e < 0) return;
    if (e < turnLists.chiCount) {
        turnLists.chiChosen[0] = turnLists.chiOption[e][0];
        turnLists.chiChosen[1] = turnLists.chiOption[e][1];
    }
    PlayerCalls(kCallChi);
    Answer(Claim::Chi);
}

void RiichiChoiceStep() {
    const int32_t e = ChooseEntry();
    if (e == kNone) {
        BackToDiscard();
        return;
    }
    if (e < 0) return;
    turnLists.riichiChosen = e;
    flowState.counter = 0;
    flowState.promptFirstFrame = 1;
    SwitchScene(SCENE_RIICHI);
}

void KanChoiceStep() {
    const int32_t e = ChooseEntry();
    if (e == kNone) {
        BackToDiscard();
        return;
    }
    if (e < 0) return;
    turnLists.kanChosen = e;
    flowState.state = flowState.counter = 0;
    flowState.checked = 0;
    flowState.promptFirstFrame = 1;
    SwitchScene(SCENE_KAN);
}

void RiichiStep() {
    const int32_t s = tableState.turnSeat;
    FlowState& f = flowState;
    // The declaration, then the wait: the player's one frame, a computer
    // seat's ComSpeed frames, and the balloons.
    if (s == 0 && f.promptFirstFrame) PlayerCalls(kCallRiichi);
    f.promptFirstFrame = 0;
    if (s != 0 && f.counter == optionRecord.ComSpeed) SpeakEvent(s, kEventRiichi);
    const int32_t wait = s == 0 ? 0 : optionRecord.ComSpeed;
    if (f.counter <= wait || BalloonUp()) {
        if (++f.counter > 1000) f.counter = 500;
        return;
    }
    SeatState& seat = seatState[s];
    seat.isDoubleRiichi = !seat.hasDiscarded;
    const RulesContext& cx = dealContext;
    const int32_t n = cx.ReachSutehaiCount;
    const int32_t chosen = turnLists.riichiChosen >= 0 && turnLists.riichiChosen < n ? turnLists.riichiChosen : 0;
    int32_t slot = n > 0 ? GetTehaiPaiTypePos(s, cx.ReachSutehaiList[chosen], 1) : kNone;
    if (slot == kNone) slot = LastOccupiedSlot(s);
    DiscardPai(s, slot, true);
    seat.isRiichi = 1;
    seat.isIppatsu = 1;
    ++tableState.riichiSticks;
    seat.score -= 1000;
    AnnounceRiichiAccepted(s);
    tableState.turnSeat = (s + 1) % 4;
    f.counter = 0;
    for (int32_t other = 1; other < 4; ++other)
        if (other != s) SpeakEvent(other, kEventOtherRiichi, tableState.turnSeat);
    tableState.frameCounter = 0;
    f.state = 0;
    f.checked = 0;
    SwitchScene(SCENE_AFTER_DISCARD);
}
