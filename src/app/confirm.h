// A yes/no question over whatever screen asked it, for the choices a player
// makes once by mistake (leaving a game, quitting): the screen opens it and
// reads the answer each frame; the drawing shows it on top of everything.
#pragma once
#include <cstdint>

struct ConfirmBox {
    uint8_t open;
    int32_t cursor;        // 0 はい, 1 いいえ
    int32_t repeatCounter;
    char question[96];
};
inline ConfirmBox confirmBox{};

// The box and its two buttons, centred on the screen.
inline constexpr int kConfirmX = 220, kConfirmY = 236, kConfirmW = 360, kConfirmH = 112;
inline constexpr int kConfirmButtonW = 96, kConfirmButtonH = 28, kConfirmButtonY = kConfirmY + 68;
inline constexpr int kConfirmYesX = 400 - 16 - kConfirmButtonW, kConfirmNoX = 400 + 16;

// Asks the question; the cursor starts on いいえ, so that the press that
// opened the box, repeated, cannot answer yes.
void OpenConfirm(const char* question);
// Once per frame while open: -1 no answer yet, 1 yes, 0 no (the box is
// closed on an answer). Z or Enter take the cursor's button, Esc, X or the
// right button say no, the left and right keys move the cursor, the
// pointer and a click act on the buttons.
int32_t ReadConfirm();
void DrawConfirm();
