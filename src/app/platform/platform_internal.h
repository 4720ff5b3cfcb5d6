// Shared state and helpers of the platform layer's own files (core, image,
// text, audio, input, misc). Includes SDL; never included outside
// src/app/platform and its tests.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/platform/platform.h"

namespace plat::detail {

struct Brightness {
    uint8_t r = 255, g = 255, b = 255;
};

// Everything Init opens and Shutdown closes.
struct Core {
    bool initialised = false;
    bool paced = true;
    bool useVsync = false;  // the renderer waits for a 60 Hz refresh itself
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The 800 x 600 picture, drawn 1:1, while the window has another size:
    // Flip scales it into the window in one copy. The software renderer
    // would otherwise scale every copy, twelve times slower at full HD and
    // allocating in each.
    SDL_Texture* canvas = nullptr;
    int barsW = 0, barsH = 0;  // the window size the letterbox bars were cleared for
    Brightness brightness;
};
Core& core();
// Draws go to the canvas when the window is not 800 x 600, else straight
// to the window; called at start-up, after window events and after Flip.
void ChooseDrawTarget();

// Scales a colour component by a brightness component (both 0-255).
inline uint8_t Scale(int c, uint8_t by) { return static_cast<uint8_t>(c * by / 255); }

// SDL's software renderer registers a texture's blit mapping with the
// screen, allocating a list node, on its first copy and again whenever the
// texture's blend mode or the switch between modulated and plain copies
// changes. So every texture keeps one state for life: one blend mode, and
// either always or never colour-modulated, and is copied once at load.

// Colour-modulates an always-modulated texture: full white becomes
// (255, 255, 254), which no eye tells apart and which keeps it modulated.
void SetModulation(SDL_Texture* t, uint8_t r, uint8_t g, uint8_t b);
// Queues a copy of the texture to a pixel of the screen (which the next
// frame paints over), so that its mapping exists before the first frame
// once the caller flushes the renderer.
void RegisterTexture(SDL_Texture* t);

// One picture as two textures with the picture's one blend mode, neither
// ever modulated: live, the picture itself; held, a copy dimmed to
// kHeldBrightness once, since a fade-in ends there and the picture stays
// there. Other brightness levels (the frames of a fade) are drawn through
// the software resampler, which dims as it copies; a modulated copy would
// need a third texture per picture. The live texture is streaming, so the
// resampler reads its pixels without another copy.
struct TextureSet {
    SDL_Texture* live = nullptr;
    SDL_Texture* held = nullptr;
};
inline constexpr uint8_t kHeldBrightness = 250;
// The texture to copy for a draw at this brightness, or nullptr when the
// draw must go through the resampler. A draw in the other blend mode than
// the picture's works but costs a remapping.
SDL_Texture* TextureFor(TextureSet& set, bool blend, uint8_t r, uint8_t g, uint8_t b);
void FreeTextureSet(TextureSet& set);

// Per-subsystem start and stop, called by Init and Shutdown in order.
bool ImagesInit();
void ImagesShutdown();
bool TextInit();
void TextShutdown();
void AudioInit(bool midiFluidSynth, const char* gmSoundFont);
void AudioShutdown();
void InputInit();
void InputShutdown();
// Handles one event for the input state; returns false for a quit.
bool InputHandleEvent(const SDL_Event& e);
// A hang-up signal arrived since Init: the frame loop must end as on a quit.
bool HangUpArrived();

// Keeps why a load failed for LoadError (printf-style); returns -1.
int LoadFailed(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A BMP whose header claims at most maxW x maxH pixels (a header may claim
// any size, and SDL allocates for it before reading a row); nullptr with
// the reason kept for LoadError otherwise.
SDL_Surface* LoadBmpWithin(const char* path, int maxW, int maxH);

// What keeps a Standard MIDI File from being played, or nullptr: its
// chunks and every event of its tracks are read as strictly as the
// synthesizer's player reads them, or more.
const char* MidiProblem(const uint8_t* data, size_t size);

// Effects in 16-bit PCM, mono or stereo, at the device rate or half of it
// are converted by the audio code itself (ConvertClip); others by SDL_mixer.
bool ClipConvertible(const SDL_AudioSpec& clipFormat, int deviceRate);
// The clip's samples as 16-bit stereo at deviceRate.
std::vector<int16_t> ConvertClip(const SDL_AudioSpec& clipFormat, const uint8_t* data, uint32_t len,
                                 int deviceRate);

// The game's key code of an SDL scancode, 0 for none. Safe for any value.
int KeyCodeForScancode(int scancode);
// Extra code a key also sets on keyboards without the Japanese keys
// (= stands for ^, \ for the yen key); 0 for none.
int SecondKeyCodeForScancode(int scancode);

}  // namespace plat::detail
