// The opponent selection.
#include "app/selection.h"

#include "table/seat_draw.h"

#include <cstdio>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "cpu/cpu_mastar.h"
#include "records/flow_state.h"
#include "records/table_state.h"

namespace {

int CardUnderPointer() {
    const SelectionState& s = selectionState;
    for (int i = 0; i < 4; ++i)
        if (PointerIn(s.cardX[i], s.cardY, kCardSize, kCardSize)) return i;
    return -1;
}

void Toggle(int card) {
    SelectionState& s = selectionState;
    PlayEffect(assets.seButton);
    s.selected[card] = !s.selected[card];
    s.selectedCount += s.selected[card] ? 1 : -1;
}

int StrengthUnderPointer() {
    const SelectionState& s = selectionState;
    for (int i = 0; i < 2; ++i)
        if (PointerIn(s.strengthX[i], s.strengthY, kStrengthBoxW, kStrengthBoxH)) return i;
    return -1;
}

void SetStrength(int value) {
    if (preferencesRecord.CpuStrength == value) return;
    PlayEffect(assets.seButton);
    preferencesRecord.CpuStrength = static_cast<uint8_t>(value);
}

// The strength row under the cursor: left, right or Z switch it.
bool ChooseStrength() {
    SelectionState& s = selectionState;
    if (RepeatAllows(PAD_UP, s.repeatCounter)) {
        PlayEffect(assets.seCursor);
        s.strengthFocus = false;
        return true;
    }
    if (RepeatAllows(PAD_LEFT, s.repeatCounter) || RepeatAllows(PAD_RIGHT, s.repeatCounter) ||
        CheckInput(INPUT_PAD, PAD_Z, true)) {
        SetStrength(preferencesRecord.CpuStrength ? 0 : 1);
        return true;
    }
    return false;
}

// The choosing state; true when the cursor moved.
bool Choose() {
    SelectionState& s = selectionState;
    if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
        const int box = StrengthUnderPointer();
        if (box >= 0) {
            SetStrength(box);
            return false;
        }
    }
    // The pointer on a card takes the cursor back to the cards.
    if (s.strengthFocus && (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true) || PointerMoved()) && CardUnderPointer() >= 0)
        s.strengthFocus = false;
    if (s.strengthFocus) return ChooseStrength();
    if (RepeatAllows(PAD_DOWN, s.repeatCounter)) {
        PlayEffect(assets.seCursor);
        s.strengthFocus = true;
        return true;
    }
    if (RepeatAllows(PAD_LEFT, s.repeatCounter)) {
        PlayEffect(assets.seCursor);
        s.cursor = s.cursor == 0 ? 3 : s.cursor - 1;
        return true;
    }
    if (RepeatAllows(PAD_RIGHT, s.repeatCounter)) {
        PlayEffect(assets.seCursor);
        s.cursor = s.cursor == 3 ? 0 : s.cursor + 1;
        return true;
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true)) {
        Toggle(s.cursor);
    } else if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
        const int card = CardUnderPointer();
        if (card >= 0) {
            s.cursor = card;
            Toggle(card);
        }
    } else if (PointerMoved()) {
        const int card = CardUnderPointer();
        if (card >= 0) s.cursor = card;
    }
    return false;
}

}  // namespace

void InitSelection() {
    SelectionState& s = selectionState;
    s = SelectionState{};
    PlayMusic(MUSIC_SELECTION, true);
    const int32_t xs[4] = {40, 200, 360, 520};
    for (int i = 0; i < 4; ++i) s.cardX[i] = xs[i];
    s.cardY = 64;
    s.profileX = 100;
    s.profileY = 424;
    s.profileW = 600;
    s.profileH = 160;
    s.strengthX[0] = 392;
    s.strengthX[1] = 504;
    s.strengthY = 300;
    displayLayers.layerSelection = 1;
    appState.fadeInCounter = 255;
    // A new game starts from a clean table.
    ResetTableState();
    ResetFlowRecords();
}

void SelectionStep() {
    SelectionState& s = selectionState;
    bool moved = false;
    switch (s.state) {
    case kScreenFadeIn:
        if (appState.fadeInCounter <= 0) s.state = kScreenActive;
        break;
    case kScreenActive:
        moved = Choose();
        if (s.selectedCount >= 3) {
            s.state = kScreenLeaving;
        } else if (CheckInput(INPUT_KEY, KEY_ESCAPE, true)) {
            SwitchScene(SCENE_RETURN_TO_TITLE);
            return;
        }
        break;
    case kScreenLeaving: {
        appState.fadeOutCounter = 255;
        int32_t chosen[3] = {};
        int n = 0;
        for (int i = 0; i < 4 && n < 3; ++i)
            if (s.selected[i]) chosen[n++] = i;
        ChooseOpponents(chosen);
        // The characters learn the setting here; they never read the app's records.
        for (CPU_MASTAR* o : opponentTable)
            if (o) o->strength = preferencesRecord.CpuStrength ? CPU_MASTAR::kStrong : CPU_MASTAR::kStandard;
        PlayEffect(assets.seDecide);
        s.state = kScreenChanging;
        break;
    }
    case kScreenChanging:
    default:
        appState.nextSceneNumber = SCENE_SEAT_DRAW;
        ChangeScene();
        break;
    }
    s.repeatCounter = NextRepeatCounter(s.repeatCounter, moved);
}

void DrawSelection() {
    const SelectionState& s = selectionState;
    plat::DrawBox(32, 32, 768, 568, palette.felt, true);
    plat::DrawText(200, 0, "対戦相手を３人お選び下さい。", palette.white, assets.font24, palette.black);
    char left[32];
    std::snprintf(left, sizeof left, "あと %d 人", 3 - s.selectedCount < 0 ? 0 : 3 - s.selectedCount);
    plat::DrawText(580, 0, left, palette.yellow, assets.font24, palette.black);
    // A chosen card sits on a broad yellow frame with "選択中" under it; the
    // cursor is a blue ring outside, so the two never look alike.
    for (int i = 0; i < 4; ++i) {
        const int x = s.cardX[i], y = s.cardY;
        if (!s.selected[i]) continue;
        plat::DrawBox(x - 6, y - 6, x + 146, y + 146, palette.yellow, true);
        plat::DrawText(x + 70 - plat::GetTextWidth("選択中", assets.font24) / 2, y + 152, "選択中", palette.yellow,
                       assets.font24, palette.black);
    }
    if (s.cursor >= 0 && s.cursor < 4 && !s.strengthFocus) {
        const int x = s.cardX[s.cursor], y = s.cardY;
        for (int k = 9; k <= 12; ++k) plat::DrawBox(x - k, y - k, x + 140 + k, y + 140 + k, palette.blue, false);
    }
    for (int i = 0; i < 4; ++i) {
        const CPU_MASTAR* o = opponentTable[i];
        if (!o || o->portraitNo < 0 || o->portraitNo >= kPortraits) continue;
        const int x = s.cardX[i], y = s.cardY;
        plat::DrawImageStretched(x + 4, y + 4, x + 136, y + 136, assets.portrait[o->portraitNo], false);
    }
    plat::DrawText(216, s.strengthY + 4, "CPUの強さ", palette.white, assets.font24, palette.black);
    const char* strengths[2] = {"標準", "強い"};
    for (int i = 0; i < 2; ++i) {
        const int x = s.strengthX[i], y = s.strengthY;
        const bool on = preferencesRecord.CpuStrength == i;
        if (on) plat::DrawBox(x, y, x + kStrengthBoxW, y + kStrengthBoxH, palette.yellow, true);
        plat::DrawBox(x, y, x + kStrengthBoxW, y + kStrengthBoxH, palette.white, false);
        plat::DrawText(x + kStrengthBoxW / 2 - plat::GetTextWidth(strengths[i], assets.font24) / 2, y + 4,
                       strengths[i], on ? palette.black : palette.white, assets.font24,
                       on ? palette.yellow : palette.black);
    }
    if (s.strengthFocus)
        for (int k = 6; k <= 8; ++k)
            plat::DrawBox(200 - k, s.strengthY - k, s.strengthX[1] + kStrengthBoxW + k, s.strengthY + kStrengthBoxH + k,
                          palette.blue, false);
    const int px = s.profileX, py = s.profileY, pw = s.profileW, ph = s.profileH;
    plat::DrawBox(px, py, px + pw, py + ph, palette.white, true);
    plat::DrawBox(px, py, px + pw, py + ph, palette.black, false);
    plat::DrawBox(px + 1, py + 1, px + pw - 1, py + ph - 1, palette.grey, false);
    const CPU_MASTAR* shown = s.cursor >= 0 && s.cursor < 4 ? opponentTable[s.cursor] : nullptr;
    if (!shown) return;
    plat::DrawText(px + 8, py + 8, shown->name, palette.black);
    for (int line = 0; line < kProfileLines; ++line)
        plat::DrawText(px + 8, py + 24 + 16 * line, shown->profile[line], palette.black);
}
