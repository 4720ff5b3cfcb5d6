// The yes/no question.
#include "app/confirm.h"

#include <cstdio>

#include "app/assets.h"
#include "app/input.h"
#include "app/paint.h"
#include "app/platform/platform.h"

namespace {

int ButtonUnderPointer() {
    if (PointerIn(kConfirmYesX, kConfirmButtonY, kConfirmButtonW, kConfirmButtonH)) return 0;
    if (PointerIn(kConfirmNoX, kConfirmButtonY, kConfirmButtonW, kConfirmButtonH)) return 1;
    return -1;
}

int32_t Answer(int32_t yes) {
    confirmBox.open = 0;
    PlayEffect(yes ? assets.seDecide : assets.seCancel);
    return yes;
}

}  // namespace

void OpenConfirm(const char* question) {
    ConfirmBox& c = confirmBox;
    c.open = 1;
    c.cursor = 1;
    c.repeatCounter = 0;
    std::snprintf(c.question, sizeof c.question, "%s", question ? question : "");
}

int32_t ReadConfirm() {
    ConfirmBox& c = confirmBox;
    if (!c.open || HideInputHeld()) return -1;
    if (RepeatAllows(PAD_LEFT, c.repeatCounter) || RepeatAllows(PAD_RIGHT, c.repeatCounter)) {
        c.cursor = 1 - c.cursor;
        PlayEffect(assets.seCursor);
        c.repeatCounter = 0;
        return -1;
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, KEY_RETURN, true)) return Answer(c.cursor == 0);
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true) || CheckInput(INPUT_PAD, PAD_X, true) ||
        CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true))
        return Answer(0);
    if (const int b = ButtonUnderPointer(); b >= 0) {
        if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) return Answer(b == 0);
        if (PointerMoved()) c.cursor = b;
    }
    c.repeatCounter = NextRepeatCounter(c.repeatCounter, false);
    return -1;
}

void DrawConfirm() {
    const ConfirmBox& c = confirmBox;
    if (!c.open) return;
    plat::DrawBox(kConfirmX, kConfirmY, kConfirmX + kConfirmW, kConfirmY + kConfirmH, palette.black, true);
    DrawBorder(kConfirmX, kConfirmY, kConfirmW, kConfirmH);
    const int tw = plat::GetTextWidth(c.question, plat::kDefaultFont);
    plat::DrawText(400 - tw / 2, kConfirmY + 24, c.question, palette.white);
    const int xs[2] = {kConfirmYesX, kConfirmNoX};
    const char* labels[2] = {"はい", "いいえ"};
    for (int b = 0; b < 2; ++b) {
        const int x = xs[b], y = kConfirmButtonY;
        plat::DrawBox(x, y, x + kConfirmButtonW, y + kConfirmButtonH, palette.white, false);
        const int lw = plat::GetTextWidth(labels[b], plat::kDefaultFont);
        plat::DrawText(x + (kConfirmButtonW - lw) / 2, y + 6, labels[b], palette.white);
    }
    const int x = xs[c.cursor & 1], y = kConfirmButtonY;
    for (int k = 1; k <= 4; ++k)
        plat::DrawBox(x - k, y - k, x + kConfirmButtonW + k, y + kConfirmButtonH + k, palette.blue, false);
}
