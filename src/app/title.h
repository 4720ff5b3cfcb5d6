// The title menu (SCENE_TITLE) and the return to the title
// (SCENE_RETURN_TO_TITLE).
#pragma once
#include <cstdint>

struct MenuItem {
    char label[48];
    int32_t x, y;
};

// Everything the title keeps between frames; InitTitle resets it.
inline constexpr int kTitleItemCount = 5;
// The unselected items' grey: well above 4.5:1 on the felt.
inline constexpr int kTitleItemGrey = 224;
// The items by index.
enum TitleItem { kTitleStart, kTitleRecords, kTitleStats, kTitleOptions, kTitleQuit };

struct TitleState {
    int32_t state;          // a ScreenPhase
    int32_t cursor;         // 0 .. kTitleItemCount - 1
    int32_t repeatCounter;
    int32_t nextScene;      // where the fade-out of kScreenLeaving leads
    MenuItem items[kTitleItemCount];
};

inline TitleState titleState{};
inline constexpr int kMenuItemW = 144, kMenuItemH = 24;

// Entry of SCENE_TITLE (and start-up): the title music, the menu, a fade-in.
void InitTitle();
void TitleStep();
// SCENE_RETURN_TO_TITLE: fades out, then changes to the title.
void ReturnToTitleStep();
// The title layer: picture and menu.
void DrawTitle();
