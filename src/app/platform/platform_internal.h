// Shared state and helpers of the platform layer's own files (core, image,
// text, audio, input, misc). Includes SDL; never included outside
// src/app/platform and its tests.
#pragma once
#include <SDL.h>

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
    Brightness brightness;
};
Core& core();

// Scales a colour component by a brightness component (both 0-255).
inline uint8_t Scale(int c, uint8_t by) { return static_cast<uint8_t>(c * by / 255); }

// One picture as up to four textures, one per draw state (blended or not,
// colour-modulated or not), made on first use. SDL's software renderer
// rebuilds a texture's blit mapping, allocating, whenever these states
// change; giving each state its own texture keeps repeated draws free of
// heap allocation.
struct TextureSet {
    SDL_Surface* source = nullptr;  // ARGB8888; owned
    SDL_Texture* variant[4] = {};
    // Opaque and blended copies already dimmed to kHeldBrightness: a
    // fade-in ends there and the picture stays there, and a colour-modulated
    // copy costs the software renderer three times a plain one.
    SDL_Texture* held[2] = {};
};
inline constexpr uint8_t kHeldBrightness = 250;
// The texture to copy for a draw in this state, colour mod already set;
// nullptr on failure.
SDL_Texture* TextureFor(TextureSet& set, bool blend, uint8_t r, uint8_t g, uint8_t b);
void FreeTextureSet(TextureSet& set);

// Per-subsystem start and stop, called by Init and Shutdown in order.
bool ImagesInit();
void ImagesShutdown();
bool TextInit();
void TextShutdown();
void AudioInit(bool midiFluidSynth);
void AudioShutdown();
void InputInit();
void InputShutdown();
// Handles one event for the input state; returns false for a quit.
bool InputHandleEvent(const SDL_Event& e);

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
