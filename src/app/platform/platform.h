// The platform layer: window, drawing, text, sound, music, input devices,
// pacing and screenshots. The only code that sees SDL; only src/app calls
// it. Handles are ints; -1 means failure.
// All coordinates are logical pixels of the 800 x 600 screen.
#pragma once
#include <cstdint>

namespace plat {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The General MIDI soundfont every tune plays with.
inline constexpr const char* kGmSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct Config {
    const char* title = "";        // window title, UTF-8
    const char* iconPath = nullptr;// BMP for the window icon (black is transparent), may be null
    int iconWidth = 64, iconHeight = 64;  // the icon's size: a larger one is refused
    bool fullScreen = false;       // desktop full screen with letterboxed scaling
    bool paced = true;             // false: Flip and Wait return at once (tests, tools)
    bool midiFluidSynth = true;    // MIDI through FluidSynth and the GM soundfont
    const char* soundFont = kGmSoundFont;  // without it the game plays on silently
};

// --- Lifetime (frame loop) ---------------------------------------------
// Opens the window, renderer, audio (dummy driver when there is no sound
// card), fonts and the first game controller. 0 on success, -1 on failure,
// kInitNoDisplay when there is no display to open a window on (SDL's
// offscreen and dummy drivers are used only when SDL_VIDEODRIVER names them).
inline constexpr int kInitNoDisplay = -2;
int Init(const Config& cfg);
// Releases every handle and closes SDL. Safe to call twice.
void Shutdown();
bool IsInitialised();

// Pumps window events. false when the window was closed or a quit signal
// (SIGTERM, SIGINT, SIGHUP) arrived (the loop must end).
bool ProcessMessages();
void ClearScreen();
// Shows the back buffer (a pending screenshot is taken first). Paced: waits
// for the next 60 Hz tick.
void Flip();
// Paced: sleeps ms milliseconds. Unpaced: returns at once.
void Wait(int ms);
// False for a run that never waits for real time (tests, tools).
bool IsPaced();
// Scales r, g, b of every later draw (images, boxes, text) by v/255.
void SetDrawBrightness(int r, int g, int b);

// --- Colours and images ------------------------------------------------
uint32_t Color(int r, int g, int b);  // 0x00RRGGBB
void DeleteAllImages();
// transparent: how the picture will be drawn (black left out, or drawn);
// a draw the other way works but allocates. A picture larger than maxW x
// maxH is refused by its header, before anything is allocated for it.
int LoadImage(const char* path, bool transparent = false, int maxW = kScreenWidth, int maxH = kScreenHeight);
// Cuts a sheet into count cells of w x h, cols per row, row by row; the
// picture must be the grid's size (cols * w x rows * h), a larger one is
// refused by its header. Writes count handles to out; -1 on failure
// (nothing written then).
int LoadDivImage(const char* path, int count, int cols, int rows, int w, int h, int* out,
                 bool transparent = false);
// Swaps what two handles show (used to reverse stored-backwards sheets).
void SwapImages(int a, int b);
bool GetImageSize(int handle, int* w, int* h);
// With transparent set, black (0,0,0) pixels are not drawn.
void DrawImage(int x, int y, int handle, bool transparent);
void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// Centre of the image at (x, y), scaled and rotated (radians, clockwise).
void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent);
// The image point (pivotX, pivotY) is placed at (x, y); scale and rotation
// are about that point.
void DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                           int handle, bool transparent);
// Box from (x1, y1) to (x2, y2), x2 and y2 exclusive; outline is 1 px.
void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled);

// --- Text (UTF-8) ------------------------------------------------------
inline constexpr int kDefaultFont = -1;  // the default 16 px font
enum FontType { kFontPlain = 0, kFontAntialiasedEdge = 1 };
// A font on the default face (IPA Gothic).
int CreateFont(int size, FontType type);
// Draws text with its top-left at (x, y). An antialiased-edge font draws the
// outline in edgeColor first.
void DrawText(int x, int y, const char* utf8, uint32_t color, int font = kDefaultFont,
              uint32_t edgeColor = 0);
int GetTextWidth(const char* utf8, int font = kDefaultFont);
// Renders every glyph of utf8 in this font now, so that drawing it later
// allocates nothing.
void PreloadGlyphs(const char* utf8, int font = kDefaultFont);

// --- Sound and music ---------------------------------------------------
void DeleteAllSounds();
int LoadSound(const char* path);  // WAV effect
// Standard MIDI File (or another format the mixer plays). A damaged MIDI
// file is refused; a sound one that cannot be played (no soundfont, no MIDI
// player) loads as a silent tune.
int LoadMusic(const char* path);
// toEnd: returns only when the effect has finished (events still pumped).
void PlaySound(int handle, bool toEnd);
// Starting a tune stops the one playing.
void PlayMusic(int handle, bool looped);
void StopMusic(int handle);
void SetMusicVolume(int volume);             // 0-255
void SetSoundVolume(int handle, int volume); // 0-255
// The levels the mixer plays at now, in its own units (0-128): for checks
// that a volume was set or put back.
int MusicLevel();
int SoundLevel(int handle);
int CurrentMusic();                           // handle last started and not stopped, else -1
int LastSoundPlayed();                        // handle of the latest PlaySound, else -1

// Why the last LoadImage, LoadDivImage, LoadSound or LoadMusic that failed
// failed, without the path (the loaders print nothing: the caller names
// the file).
const char* LoadError();

// --- Input -------------------------------------------------------------
// Raw device state of one frame, in the game's codes: keys by the game's
// key code, pad bits combining keyboard and the first controller
// (1 down, 2 left, 4 right, 8 up, 16 Z, 32 X, 64 C, 128 A, 256 S, 512 D,
// 1024 Q, 2048 W, 4096 Esc, 8192 Space), mouse bits 1 left, 2 right,
// 4 middle, pointer in logical pixels.
struct RawInput {
    int pointerX = 0;
    int pointerY = 0;
    uint32_t mouseButtons = 0;
    uint32_t padBits = 0;
    uint8_t keys[256] = {};
    int wheel = 0;  // wheel steps since the last read: positive away from the player (up)
};
// The devices' state as of the last ProcessMessages.
void ReadInput(RawInput* out);
// Test harness: while set, ReadInput returns this state instead of the
// devices'. nullptr returns to the devices.
void SetScriptedInput(const RawInput* in);
// Whether the keyboard's layout is Japanese: its key right of the minus
// types ^ (elsewhere =), and a yen key stands where others have \.
bool JapaneseKeyLayout();
// Test harness: a key pressed or released as the keyboard sends it, by the
// game's key code; the next ProcessMessages takes it in.
void PushKeyEvent(int code, bool down);
// Test harness: the next ProcessMessages reports the window closed.
void InjectQuit();

// --- Screenshots and diagnostics ---------------------------------------
// The next Flip saves the frame as a PNG at path (copied, max 511 bytes).
void RequestScreenshot(const char* path);
// Reads the current back buffer (800 x 600 ARGB8888) into out; false on failure.
bool ReadScreen(uint32_t* out);
// Directory of the running executable, with a trailing slash.
const char* BaseDir();
// Number of SDL heap allocations made so far on the thread that called Init.
uint64_t SdlAllocationCount();

}  // namespace plat
