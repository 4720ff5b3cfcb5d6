#include "app/toggles.h"

#include "app/confirm.h"
#include "app/input.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/assets.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "table/deal_events.h"

namespace {

void OnToggleEvent(const DealEvent& e, void*) {
    TableToggles& t = tableToggles;
    switch (e.kind) {
    case DealEventKind::GameStart:
    case DealEventKind::GameEnd: t = TableToggles{}; break;
    case DealEventKind::Draw:
        if (e.seat == 0) t.playerDrew = 1;
        break;
    case DealEventKind::Discard:
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan:
        if (e.seat == 0) t.playerDrew = 0;
        break;
    default: break;
    }
}

// The deal's scenes, from the deal's start to its result windows.
bool DealOn() {
    const uint32_t s = sceneNumber;
    return (s >= SCENE_DRAW && s <= SCENE_CHANKAN) || (s >= SCENE_DEAL_START && s <= SCENE_DRAWN_DEAL);
}

bool On(TableToggle t) { return tableToggles.on[t] != 0; }

// A win to declare: the win button stands for the nine terminals' draw
// too, which is no win.
bool WinOffered() {
    if (!actionBar.enabled[kButtonWin]) return false;
    return !(sceneNumber == SCENE_DISCARD && tableState.nineTerminalsOpen);
}

bool OwnTurn() { return sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0; }

}  // namespace

void ListenForToggles() { AddDealListener(OnToggleEvent); }

void StepTableToggles() {
    if (!DealOn() || confirmBox.open) return;
    static constexpr uint32_t kBits[kToggleCount] = {PAD_A, PAD_S, PAD_D};
    for (int t = 0; t < kToggleCount; ++t) {
        const ToggleBox& b = kToggleBoxes[t];
        const bool clicked = preferencesRecord.ShowToggleButtons && PointerIn(b.x, b.y, b.w, b.h) &&
                             CheckInput(INPUT_MOUSE, MOUSE_LEFT, true);
        if (!clicked && !CheckInput(INPUT_PAD, kBits[t], true)) continue;
        tableToggles.on[t] ^= 1;
        PlayEffect(tableToggles.on[t] ? assets.seDecide : assets.seCancel);
    }
}

int32_t ToggleBarAnswer() {
    if (On(kToggleAutoWin) && WinOffered() && (sceneNumber == SCENE_PROMPT || OwnTurn())) return kButtonWin;
    if (On(kToggleNoCalls) && sceneNumber == SCENE_PROMPT && !actionBar.enabled[kButtonWin] &&
        (actionBar.enabled[kButtonChi] || actionBar.enabled[kButtonPon] || actionBar.enabled[kButtonKan]))
        return kButtonPass;
    return -1;
}

bool ToggleHoldsDiscard() { return On(kToggleAutoWin) && OwnTurn() && WinOffered(); }

bool ToggleDiscardsDraw() {
    if (!On(kToggleTsumogiri) || !OwnTurn() || !tableToggles.playerDrew) return false;
    if (actionBar.enabled[kButtonWin] || actionBar.enabled[kButtonKan]) return false;
    // At the computer seats' pace, so that the draw is seen.
    return tableState.frameCounter > optionRecord.ComSpeed;
}

void DrawToggleButtons() {
    if (!preferencesRecord.ShowToggleButtons || !DealOn()) return;
    for (int t = 0; t < kToggleCount; ++t) {
        const ToggleBox& b = kToggleBoxes[t];
        const bool on = tableToggles.on[t] != 0;
        plat::DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, on ? palette.yellow : palette.black, true);
        plat::DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, on ? palette.white : palette.grey, false);
        plat::DrawText(b.x + (b.w - plat::GetTextWidth(kToggleLabels[t])) / 2, b.y + 2, kToggleLabels[t],
                       on ? palette.black : palette.grey);
    }
}
