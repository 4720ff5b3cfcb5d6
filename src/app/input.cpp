// Per-frame input record and the shared queries on it.
#include "app/input.h"

#include <cstring>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "app/platform/platform.h"

namespace {

// Keys that count for "any key": Esc, Backspace, Tab, Enter, Ctrl, Shift,
// Space and the arrows. Letters are deliberately absent.
constexpr int kAnyKeySet[] = {1, 14, 15, 28, 29, 42, 54, 57, 157, 200, 203, 205, 208};

plat::RawInput rawInput;

}  // namespace

void ResetInput() { std::memset(&inputState, 0, sizeof inputState); }

void PollInput() {
    plat::ReadInput(&rawInput);
    inputState.pointerX = rawInput.pointerX;
    inputState.pointerY = rawInput.pointerY;
    inputState.mouseButtons = rawInput.mouseButtons;
    inputState.padBits = rawInput.padBits;
    inputState.wheel = rawInput.wheel;
    std::memcpy(inputState.keys, rawInput.keys, sizeof inputState.keys);
}

void SaveInputHistory() {
    inputState.prevPointerX = inputState.pointerX;
    inputState.prevPointerY = inputState.pointerY;
    std::memcpy(inputState.prevKeys, inputState.keys, sizeof inputState.keys);
    inputState.prevPadBits = inputState.padBits;
    inputState.prevMouseButtons = inputState.mouseButtons;
}

bool CheckInput(int device, int code, bool edgeOnly) {
    const InputState& in = inputState;
    switch (device) {
    case INPUT_PAD:
        return (in.padBits & code) && !(edgeOnly && (in.prevPadBits & code));
    case INPUT_MOUSE:
        return (in.mouseButtons & code) && !(edgeOnly && (in.prevMouseButtons & code));
    case INPUT_KEY:
        if (code == ANY_KEY) {
            for (int k : kAnyKeySet)
                if (in.keys[k] && !(edgeOnly && in.prevKeys[k])) return true;
            return false;
        }
        if (code < 0 || code > 255) return false;
        return in.keys[code] && !(edgeOnly && in.prevKeys[code]);
    default:
        return false;
    }
}

bool HitTest(int px, int py, int pw, int ph, int x, int y, int w, int h) {
    const bool horizontal = (x < px && px < x + w) || (px < x && x < px + pw);
    const bool vertical = (y < py && py < y + h) || (py < y && y < py + ph);
    return horizontal && vertical;
}

bool ConfirmPressed() {
    return CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, KEY_RETURN, true) ||
           CheckInput(INPUT_MOUSE, MOUSE_LEFT, true);
}

bool ContinueOnAnyKey() {
    return CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, ANY_KEY, true) ||
           CheckInput(INPUT_MOUSE, MOUSE_LEFT, true);
}

bool PointerMoved() {
    return inputState.pointerX != inputState.prevPointerX ||
           inputState.pointerY != inputState.prevPointerY;
}

bool PointerIn(int x, int y, int w, int h) {
    return HitTest(inputState.pointerX, inputState.pointerY, 1, 1, x, y, w, h);
}

bool HideInputHeld() {
    // While the sticks fly the windows stay up: hiding them would hide the sticks.
    if (sceneNumber == SCENE_PAYMENT && flowState.state == kPaySticks) return false;
    return CheckInput(INPUT_PAD, PAD_C, false) || CheckInput(INPUT_MOUSE, MOUSE_MIDDLE, false);
}

bool RepeatAllows(uint32_t padBit, int repeatCounter) {
    // Every press steps at once, however soon after the last; only holding
    // waits for the repeat.
    if (CheckInput(INPUT_PAD, static_cast<int>(padBit), true)) return true;
    return CheckInput(INPUT_PAD, static_cast<int>(padBit), false) && repeatCounter > optionRecord.CursorSpeed;
}

int NextRepeatCounter(int counter, bool moved) {
    if (moved) return 1;
    ++counter;
    return counter >= 32767 ? 10001 : counter;
}
