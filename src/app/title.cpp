// Title menu and the return to the title.
#include "app/title.h"

#include <algorithm>

#include <cstdio>

#include "app/assets.h"
#include "app/confirm.h"
#include "app/deal_link.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options_screen.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/record_shelf.h"
#include "app/scene.h"

namespace {

void SetItem(int i, const char* label, int x, int y) {
    MenuItem& m = titleState.items[i];
    std::snprintf(m.label, sizeof m.label, "%s", label);
    m.x = x;
    m.y = y;
}

int ItemUnderPointer() {
    for (int i = 0; i < kTitleItemCount; ++i)
        if (PointerIn(titleState.items[i].x, titleState.items[i].y, kMenuItemW, kMenuItemH))
            return i;
    return -1;
}

void ActOnItem(int item) {
    switch (item) {
    case kTitleStart:
        titleState.state = kScreenLeaving;
        titleState.nextScene = SCENE_SELECTION;
        break;
    case kTitleRecords:
    case kTitleStats:
        // Entered from the title, the screens read logs/ afresh.
        ReloadRecords();
        titleState.state = kScreenLeaving;
        titleState.nextScene = item == kTitleRecords ? SCENE_RECORD_LIST : SCENE_STATS;
        break;
    case kTitleOptions:
        PlayEffect(assets.seDecide);
        OpenOptionsScreen();
        break;
    case kTitleQuit:
        appState.quitRequested = 1;
        break;
    default:
        break;
    }
}

// The menu proper: cursor keys with the repeat rule, confirm, click, hover.
bool MenuInput() {
    TitleState& t = titleState;
    if (RepeatAllows(PAD_UP, t.repeatCounter)) {
        PlayEffect(assets.seCursor);
        t.cursor = t.cursor == 0 ? kTitleItemCount - 1 : t.cursor - 1;
        return true;
    }
    if (RepeatAllows(PAD_DOWN, t.repeatCounter)) {
        PlayEffect(assets.seCursor);
        t.cursor = t.cursor == kTitleItemCount - 1 ? 0 : t.cursor + 1;
        return true;
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, KEY_RETURN, true)) {
        ActOnItem(t.cursor);
    } else if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
        ActOnItem(ItemUnderPointer());
    } else if (PointerMoved()) {
        const int item = ItemUnderPointer();
        if (item >= 0) t.cursor = item;
    }
    return false;
}

}  // namespace

void InitTitle() {
    titleState = TitleState{};
    PlayMusic(MUSIC_TITLE, true);
    // The two record screens sit between the game and its settings; the
    // lower items keep their places.
    SetItem(kTitleStart, "ゲーム開始", 320, 408);
    SetItem(kTitleRecords, "牌譜", 320, 440);
    SetItem(kTitleStats, "成績", 320, 472);
    SetItem(kTitleOptions, "オプション", 320, 504);
    SetItem(kTitleQuit, "ゲーム終了", 320, 536);
    displayLayers.layerTitle = 1;
    displayLayers.layerSelection = 0;
    appState.fadeInCounter = 255;
}

void TitleStep() {
    TitleState& t = titleState;
    // Esc asks before the game closes; the menu waits for the answer.
    if (confirmBox.open) {
        if (ReadConfirm() == 1) appState.quitRequested = 1;
        return;
    }
    bool moved = false;
    switch (t.state) {
    case kScreenFadeIn:
        if (appState.fadeInCounter <= 0) t.state = kScreenActive;
        break;
    case kScreenActive:
        moved = MenuInput();
        break;
    case kScreenLeaving:
        appState.fadeOutCounter = 255;
        PlayEffect(assets.seDecide);
        t.state = kScreenChanging;
        break;
    case kScreenChanging:
        appState.nextSceneNumber = t.nextScene;
        ChangeScene();
        break;
    }
    t.repeatCounter = NextRepeatCounter(t.repeatCounter, moved);
    if (t.state <= kScreenActive && CheckInput(INPUT_KEY, KEY_ESCAPE, true)) OpenConfirm("ゲームを終了しますか？");
}

void ReturnToTitleStep() {
    if (!appState.leavingToTitle) {
        WriteGameRecord();  // a game left before its end keeps its deals
        appState.fadeOutCounter = 255;
        appState.leavingToTitle = 1;
        return;
    }
    appState.nextSceneNumber = SCENE_TITLE;
    ChangeScene();
}

void DrawTitle() {
    plat::DrawImageRotated(400, 160, 1.0, 0.0, assets.title, true);
    // The items on a dark panel, every one readable (the felt is too light
    // for any text colour); the chosen one in yellow.
    int x0 = 800, x1 = 0;
    for (const MenuItem& m : titleState.items) {
        x0 = std::min(x0, static_cast<int>(m.x));
        x1 = std::max(x1, static_cast<int>(m.x) + plat::GetTextWidth(m.label, assets.font24));
    }
    const int y0 = titleState.items[0].y - 8, y1 = titleState.items[kTitleItemCount - 1].y + 32;
    plat::DrawBox(x0 - 20, y0, x1 + 20, y1, palette.black, true);
    DrawBorder(x0 - 20, y0, x1 - x0 + 40, y1 - y0);
    const uint32_t unselected = plat::Color(kTitleItemGrey, kTitleItemGrey, kTitleItemGrey);
    for (int i = 0; i < kTitleItemCount; ++i) {
        const MenuItem& m = titleState.items[i];
        const uint32_t colour = i == titleState.cursor ? palette.yellow : unselected;
        plat::DrawText(m.x, m.y, m.label, colour, assets.font24, palette.black);
    }
}
