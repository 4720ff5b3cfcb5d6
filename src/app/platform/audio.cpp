// WAV effects and MIDI music through SDL_mixer. Without a sound card the
// dummy audio driver takes over, so the game plays on silently.
// Called by the asset loader and by the scenes that play sounds.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

#include "app/platform/platform_internal.h"

namespace plat {

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kChannels = 16;
// The GM soundfont clips at the mixer's full music volume: 255 maps to 3/4.
constexpr int kMusicVolumeAtFull = MIX_MAX_VOLUME * 3 / 4;

bool audioOpen = false;
std::vector<Mix_Chunk*> sounds;
std::vector<Mix_Music*> tunes;
int currentMusic = -1;
int lastSound = -1;

bool OpenAudio() {
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

namespace detail {

void AudioInit(bool midiFluidSynth) {
    audioOpen = OpenAudio();
    if (!audioOpen) {
        std::fprintf(stderr, "no sound device (%s): playing silently\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Override: an SDL_AUDIODRIVER naming a driver that failed must not win.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audioOpen = OpenAudio();
        if (!audioOpen) std::fprintf(stderr, "audio disabled: %s\n", Mix_GetError());
    }
    if (!audioOpen) return;
    Mix_AllocateChannels(kChannels);
    if (midiFluidSynth) {
        if (FILE* f = std::fopen(kSoundFont, "rb")) {
            std::fclose(f);
            Mix_SetSoundFonts(kSoundFont);
        }
    }
    Mix_VolumeMusic(kMusicVolumeAtFull);
}

void AudioShutdown() {
    DeleteAllSounds();
    if (audioOpen) {
        Mix_CloseAudio();
        audioOpen = false;
    }
    Mix_Quit();
}

}  // namespace detail

void DeleteAllSounds() {
    if (audioOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Mix_Chunk* c : sounds) Mix_FreeChunk(c);
    for (Mix_Music* m : tunes) Mix_FreeMusic(m);
    sounds.clear();
    tunes.clear();
    currentMusic = -1;
    lastSound = -1;
}

int LoadSound(const char* path) {
    if (!audioOpen || !path) return -1;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    Mix_Chunk* c = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!c) {
        std::fprintf(stderr, "cannot load sound %s: %s\n", path, Mix_GetError());
        return -1;
    }
    sounds.push_back(c);
    return static_cast<int>(sounds.size()) - 1;
}

int LoadMusic(const char* path) {
    if (!audioOpen || !path) return -1;
    // Opened here first so that a missing file is reported as such.
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    Mix_Music* m = file ? Mix_LoadMUSType_RW(file, MUS_NONE, 1) : nullptr;
    if (!m) {
        std::fprintf(stderr, "cannot load music %s: %s\n", path, Mix_GetError());
        return -1;
    }
    tunes.push_back(m);
    return static_cast<int>(tunes.size()) - 1;
}

void PlaySound(int handle, bool toEnd) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return;
    lastSound = handle;
    int ch = Mix_PlayChannel(-1, sounds[handle], 0);
    if (ch < 0) {
        // Every channel busy: the oldest effect gives way.
        Mix_HaltChannel(Mix_GroupOldest(-1));
        ch = Mix_PlayChannel(-1, sounds[handle], 0);
    }
    if (ch < 0 || !toEnd) return;
    // Audio runs in real time even on the dummy driver, paced or not.
    while (Mix_Playing(ch)) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

void PlayMusic(int handle, bool looped) {
    if (handle < 0 || handle >= static_cast<int>(tunes.size())) return;
    if (Mix_PlayMusic(tunes[handle], looped ? -1 : 1) != 0) {
        std::fprintf(stderr, "cannot play music: %s\n", Mix_GetError());
        return;
    }
    currentMusic = handle;
}

void StopMusic(int handle) {
    if (handle != currentMusic || handle < 0) return;
    Mix_HaltMusic();
    currentMusic = -1;
}

void SetMusicVolume(int volume) {
    if (audioOpen) Mix_VolumeMusic(Clamp255(volume) * kMusicVolumeAtFull / 255);
}

void SetSoundVolume(int handle, int volume) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return;
    Mix_VolumeChunk(sounds[handle], Clamp255(volume) * MIX_MAX_VOLUME / 255);
}

int CurrentMusic() { return currentMusic; }

int LastSoundPlayed() { return lastSound; }

}  // namespace plat
