// Input devices: window events, keyboard, mouse and the first game
// controller, translated into the game's codes (the game's key codes, pad
// bits, mouse bits, logical pointer). Events only update device state here;
// the frame loop reads it once per frame through ReadInput.
#include <SDL.h>

#include <array>
#include <bit>
#include <cstring>

#include "app/platform/platform_internal.h"

namespace plat {

namespace {

struct KeyPair {
    SDL_Scancode scancode;
    uint8_t code;
};

// SDL scancode -> the game's key code: the PC keyboard's set-1 scan code,
// extended keys plus 128 (1 Esc, 28 Enter, 200 Up ...).
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},             {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},             {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},             {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},             {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},            {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},       {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},          {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},            {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},            {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},            {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},            {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},            {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},        {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},            {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},            {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},            {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},            {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},        {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},            {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},            {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},            {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},        {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},        {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},  {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},        {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},           {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},           {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},           {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},           {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},           {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},         {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},         {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},         {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},         {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},         {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},         {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},          {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100},         {SDL_SCANCODE_F14, 101},
    {SDL_SCANCODE_F15, 102},
    // Japanese keys: kana 112, ro 115, henkan 121, muhenkan 123, yen 125.
    {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
    {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_KP_ENTER, 156},    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},   {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},        {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},        {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},      {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},       {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},        {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},      {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},        {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

// The ^ (144) and yen (125) keys of a Japanese keyboard: on other keyboards
// the keys in their places, = and \, stand for them as well.
constexpr KeyPair kSecondCodes[] = {
    {SDL_SCANCODE_EQUALS, 144},
    {SDL_SCANCODE_BACKSLASH, 125},
};

constexpr auto MakeLookup(const KeyPair* pairs, size_t n) {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    for (size_t i = 0; i < n; ++i) t[pairs[i].scancode] = pairs[i].code;
    return t;
}
constexpr auto kFirst = MakeLookup(kKeyTable, std::size(kKeyTable));
constexpr auto kSecond = MakeLookup(kSecondCodes, std::size(kSecondCodes));

enum PadBit : uint32_t {
    kDown = 1, kLeft = 2, kRight = 4, kUp = 8,
    kZ = 16, kX = 32, kC = 64, kA = 128, kS = 256, kD = 512,
    kQ = 1024, kW = 2048, kEsc = 4096, kSpace = 8192,
};

struct PadKey {
    SDL_Scancode scancode;
    uint32_t bit;
};
constexpr PadKey kPadKeys[] = {
    {SDL_SCANCODE_DOWN, kDown},   {SDL_SCANCODE_KP_2, kDown},  {SDL_SCANCODE_LEFT, kLeft},
    {SDL_SCANCODE_KP_4, kLeft},   {SDL_SCANCODE_RIGHT, kRight}, {SDL_SCANCODE_KP_6, kRight},
    {SDL_SCANCODE_UP, kUp},       {SDL_SCANCODE_KP_8, kUp},    {SDL_SCANCODE_Z, kZ},
    {SDL_SCANCODE_X, kX},         {SDL_SCANCODE_C, kC},        {SDL_SCANCODE_A, kA},
    {SDL_SCANCODE_S, kS},         {SDL_SCANCODE_D, kD},        {SDL_SCANCODE_Q, kQ},
    {SDL_SCANCODE_W, kW},         {SDL_SCANCODE_ESCAPE, kEsc}, {SDL_SCANCODE_SPACE, kSpace},
    // Enter confirms wherever Z does: one map for every screen.
    {SDL_SCANCODE_RETURN, kZ},    {SDL_SCANCODE_KP_ENTER, kZ},
};

// Controller: south/east/west/north face buttons as Z/X/C/A, shoulders as
// S/D, Back/Start as Q/W.
struct PadButton {
    SDL_GameControllerButton button;
    uint32_t bit;
};
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},   {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
    {SDL_CONTROLLER_BUTTON_A, kZ},                {SDL_CONTROLLER_BUTTON_B, kX},
    {SDL_CONTROLLER_BUTTON_X, kC},                {SDL_CONTROLLER_BUTTON_Y, kA},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kS},     {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kD},
    {SDL_CONTROLLER_BUTTON_BACK, kQ},             {SDL_CONTROLLER_BUTTON_START, kW},
};
constexpr int kStickDeadZone = 16384;  // half the axis range

// Presses not yet shown to the game are kept, at most this many per key.
constexpr uint8_t kMaxPendingPresses = 8;

struct Devices {
    bool keyDown[SDL_NUM_SCANCODES] = {};
    // Presses since they were last shown: every press reads as down for at
    // least one frame, after a frame up, however quick the taps or slow the
    // frames (two taps between two frames read as two presses).
    uint8_t keyPresses[SDL_NUM_SCANCODES] = {};
    bool keyShown[SDL_NUM_SCANCODES] = {};  // down in the last ReadInput
    // The same for the controller's buttons, by pad bit.
    uint8_t buttonPresses[32] = {};
    uint32_t buttonsShown = 0;
    int pointerX = 0, pointerY = 0;
    uint32_t mouseButtons = 0;
    uint32_t mousePressed = 0;
    int wheel = 0;
    bool quit = false;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
};
Devices dev;

bool scripted = false;
RawInput script;

uint32_t MouseBit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

void OpenFirstController() {
    if (dev.controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((dev.controller = SDL_GameControllerOpen(i))) {
            dev.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(dev.controller));
            return;
        }
    }
}

void CloseController() {
    if (dev.controller) SDL_GameControllerClose(dev.controller);
    dev.controller = nullptr;
    dev.controllerId = -1;
}

uint32_t ControllerBits() {
    SDL_GameController* c = dev.controller;
    if (!c) return 0;
    uint32_t bits = 0;
    for (const auto& b : kPadButtons)
        if (SDL_GameControllerGetButton(c, b.button)) bits |= b.bit;
    const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -kStickDeadZone) bits |= kLeft;
    if (x > kStickDeadZone) bits |= kRight;
    if (y < -kStickDeadZone) bits |= kUp;
    if (y > kStickDeadZone) bits |= kDown;
    return bits;
}

}  // namespace

namespace detail {

int KeyCodeForScancode(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? kFirst[scancode] : 0;
}

int SecondKeyCodeForScancode(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? kSecond[scancode] : 0;
}

void InputInit() {
    dev = Devices{};
    scripted = false;
    OpenFirstController();
}

void InputShutdown() {
    CloseController();
    dev = Devices{};
    scripted = false;
}

bool InputHandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return e.window.event != SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Read as a plain int: a bad value must not be loaded as the enum.
            int sc;
            static_assert(sizeof sc == sizeof e.key.keysym.scancode);
            std::memcpy(&sc, &e.key.keysym.scancode, sizeof sc);
            if (sc >= 0 && sc < SDL_NUM_SCANCODES) {
                dev.keyDown[sc] = e.type == SDL_KEYDOWN;
                // The system's own repeats are not presses: holding repeats at the game's pace.
                if (e.type == SDL_KEYDOWN && !e.key.repeat && dev.keyPresses[sc] < kMaxPendingPresses)
                    ++dev.keyPresses[sc];
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.which == dev.controllerId)
                for (const auto& b : kPadButtons)
                    if (b.button == e.cbutton.button) {
                        uint8_t& n = dev.buttonPresses[std::countr_zero(b.bit)];
                        if (n < kMaxPendingPresses) ++n;
                    }
            break;
        case SDL_MOUSEMOTION:
            // The renderer has already mapped these to logical pixels.
            dev.pointerX = e.motion.x;
            dev.pointerY = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            dev.mouseButtons |= MouseBit(e.button.button);
            dev.mousePressed |= MouseBit(e.button.button);
            dev.pointerX = e.button.x;
            dev.pointerY = e.button.y;
            break;
        case SDL_MOUSEWHEEL:
            dev.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        case SDL_MOUSEBUTTONUP:
            dev.mouseButtons &= ~MouseBit(e.button.button);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenFirstController();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == dev.controllerId) {
                CloseController();
                OpenFirstController();
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace detail

bool ProcessMessages() {
    if (!detail::core().initialised) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!detail::InputHandleEvent(e)) dev.quit = true;
    }
    detail::ChooseDrawTarget();  // the window may have a new size
    if (detail::HangUpArrived()) dev.quit = true;
    return !dev.quit;
}

void InjectQuit() { dev.quit = true; }

bool JapaneseKeyLayout() { return SDL_GetKeyFromScancode(SDL_SCANCODE_EQUALS) == SDLK_CARET; }

void PushKeyEvent(int code, bool down) {
    for (const auto& k : kKeyTable) {
        if (k.code != code) continue;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = k.scancode;
        SDL_PushEvent(&e);
        return;
    }
}

namespace {

// Whether a key reads as down in this frame: a press not yet shown is
// shown, after a frame up if the key was down in the last one; with none
// waiting, the key as it is.
bool Shown(uint8_t& presses, bool shownBefore, bool downNow) {
    if (presses == 0) return downNow;
    if (shownBefore) return false;
    --presses;
    return true;
}

}  // namespace

void ReadInput(RawInput* out) {
    if (!out) return;
    if (scripted) {
        *out = script;
        return;
    }
    out->pointerX = dev.pointerX;
    out->pointerY = dev.pointerY;
    out->mouseButtons = dev.mouseButtons | dev.mousePressed;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        dev.keyShown[sc] = Shown(dev.keyPresses[sc], dev.keyShown[sc], dev.keyDown[sc]);
    auto down = [](int sc) { return dev.keyShown[sc]; };
    std::memset(out->keys, 0, sizeof out->keys);
    for (const auto& k : kKeyTable)
        if (down(k.scancode)) out->keys[k.code] = 1;
    for (const auto& k : kSecondCodes)
        if (down(k.scancode)) out->keys[k.code] = 1;
    const uint32_t held = ControllerBits();
    uint32_t buttons = 0;
    for (int i = 0; i < 32; ++i) {
        const uint32_t bit = 1u << i;
        if (Shown(dev.buttonPresses[i], (dev.buttonsShown & bit) != 0, (held & bit) != 0)) buttons |= bit;
    }
    dev.buttonsShown = buttons;
    uint32_t pad = buttons;
    for (const auto& k : kPadKeys)
        if (down(k.scancode)) pad |= k.bit;
    out->padBits = pad;
    out->wheel = dev.wheel;
    dev.wheel = 0;
    dev.mousePressed = 0;
}

void SetScriptedInput(const RawInput* in) {
    scripted = in != nullptr;
    if (in) script = *in;
}

}  // namespace plat
