// The opponent selection (SCENE_SELECTION): three of the four characters, chosen
// by card; their numbers become the opponents of seats 1-3.
#pragma once
#include <cstdint>

struct SelectionState {
    int32_t state;        // a ScreenPhase
    int32_t cursor;       // 0-3, an opponent number
    int32_t repeatCounter;
    int32_t selectedCount;
    uint8_t selected[4];
    int32_t cardX[4], cardY;  // 128 x 128 cards
    int32_t profileX, profileY, profileW, profileH;
    bool strengthFocus;  // the cursor on the "CPUの強さ" row (down from the cards)
    int32_t strengthX[2], strengthY;  // the 標準 and 強い boxes
};

inline SelectionState selectionState{};
inline constexpr int kCardSize = 128;
inline constexpr int kStrengthBoxW = 96, kStrengthBoxH = 32;

void InitSelection();
void SelectionStep();
// The cards, the selection marks and the cursor's profile (layerSelection).
void DrawSelection();
