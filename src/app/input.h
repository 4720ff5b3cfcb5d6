// Input sampled once per frame into one record, with the previous frame's
// state beside it; screens ask "held" and "just pressed" questions of it.
// PollInput and SaveInputHistory are called by the frame loop only.
#pragma once
#include <cstdint>

struct InputState {
    int32_t pointerX, pointerY;
    int32_t prevPointerX, prevPointerY;
    uint8_t keys[256];       // by the game's key code, non-zero = down
    uint8_t prevKeys[256];
    uint32_t padBits;        // pad 1 combined with the keyboard
    uint32_t prevPadBits;
    uint32_t mouseButtons;   // 1 left, 2 right, 4 middle
    uint32_t prevMouseButtons;
    int32_t wheel;           // this frame's wheel steps, positive up
};

inline InputState inputState{};

enum InputDevice { INPUT_PAD = 0, INPUT_KEY = 1, INPUT_MOUSE = 2 };
inline constexpr int ANY_KEY = 0x7fff;

// Pad bits.
inline constexpr uint32_t PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 4, PAD_UP = 8;
inline constexpr uint32_t PAD_Z = 16, PAD_X = 32, PAD_C = 64, PAD_A = 128;
inline constexpr uint32_t PAD_S = 256, PAD_D = 512, PAD_Q = 1024, PAD_W = 2048;
inline constexpr uint32_t PAD_ESC = 4096, PAD_SPACE = 8192;
// Mouse bits.
inline constexpr uint32_t MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4;
// Key codes the game names.
inline constexpr int KEY_ESCAPE = 1, KEY_BACK = 14, KEY_TAB = 15, KEY_RETURN = 28;
inline constexpr int KEY_F1 = 59, KEY_F5 = 63, KEY_F12 = 88;
inline constexpr int KEY_HOME = 199, KEY_PAGE_UP = 201, KEY_END = 207, KEY_PAGE_DOWN = 209;

void ResetInput();
void PollInput();
void SaveInputHistory();
bool CheckInput(int device, int code, bool edgeOnly);
// Strict overlap of two boxes; callers pass the pointer as a 1 x 1 box.
bool HitTest(int px, int py, int pw, int ph, int x, int y, int w, int h);

// Recurring roles, all edges.
bool ConfirmPressed();        // Z, Enter or left button
bool ContinueOnAnyKey();      // Z, a key of the ANY_KEY set, or left button
bool PointerMoved();
bool PointerIn(int x, int y, int w, int h);
// The hide input, held: C or the middle button. Lets the player look at the
// table behind the windows.
bool HideInputHeld();
// The repeat rule for a held direction: true when the cursor may step now.
bool RepeatAllows(uint32_t padBit, int repeatCounter);
// Per-screen repeat counter at the end of a frame.
int NextRepeatCounter(int counter, bool moved);
