// WAV effects through SDL_mixer; MIDI music through one FluidSynth
// synthesizer and one copy of the GM soundfont shared by every tune, fed to
// the mixer as its music stream. SDL_mixer's own music player remains for
// MidiMode 0 (its default MIDI backend) and for tunes that are not MIDI.
// Without a sound card the dummy audio driver takes over, so the game plays
// on silently. Called by the asset loader and by the scenes that play sounds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "app/platform/platform_internal.h"

namespace plat {

namespace {

constexpr int kChannels = 16;
// The GM soundfont clips at the mixer's full music volume: 255 maps to 3/4.
constexpr int kMusicVolumeAtFull = MIX_MAX_VOLUME * 3 / 4;

struct WavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

// An effect. Clips in a format converted here become a chunk of device
// samples when they load (our conversion is cheaper than the mixer's and
// keeps no buffer beside it). Others are a chunk from SDL_mixer.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;  // the chunk's samples when converted here
    SDL_AudioSpec clipFormat{};
    std::unique_ptr<Uint8, WavFree> wav;  // file samples, until the chunk is made
    Uint32 wavLen = 0;
    int volume = MIX_MAX_VOLUME;
};

using MidiBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A tune with neither is silent: MIDI with no way to play it.
struct Tune {
    Mix_Music* mixer = nullptr;  // played by SDL_mixer (from mixerBytes for MIDI), or
    MidiBytes midi;              // a Standard MIDI File for the shared synthesizer
    MidiBytes mixerBytes;
};

// Where MIDI tunes go.
enum class MidiRoute { Synth, Mixer, Silent };

bool audioOpen = false;
bool convertClips = false;  // the mixer runs 16-bit stereo
int deviceRate = 0;         // set before the synthesizer's loader starts
std::vector<Sound> sounds;
std::vector<Tune> tunes;
int currentMusic = -1;
int lastSound = -1;
MidiRoute midiRoute = MidiRoute::Silent;
const char* soundFont = nullptr;  // the configured GM soundfont
bool toldSilent = false;          // the one line saying the game plays without music

// The shared synthesizer. Loading the soundfont takes about 0.1 s, so a
// thread does it, started by the first MIDI tune loaded; a tune asked for
// before it is ready starts when it is. The synthesizer renders inside the
// mixer's callback (Mix_HookMusic) only while a tune plays. Players are made
// and freed only while the hook is off: Mix_HookMusic takes the audio device
// lock, so once it returns no rendering is under way.
struct Synth {
    bool enabled = false;  // MidiMode 1, the soundfont present, a 16-bit stereo mixer
    SDL_Thread* loader = nullptr;
    std::mutex lock;  // the fields below, shared by the game's thread and the loader
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;  // null until the soundfont is in
    fluid_player_t* player = nullptr;
    MidiBytes pending;  // tune waiting for the soundfont
    bool pendingLooped = false;
    float gain = 0;
};
Synth music;

bool OpenAudio() {
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// --- Effects -----------------------------------------------------------

// The sound's chunk, made from its file samples when the sound loads, so
// that no frame of the game ever converts (or allocates for) a clip.
Mix_Chunk* ChunkOf(Sound& s) {
    if (!s.chunk && s.wav) {
        s.pcm = detail::ConvertClip(s.clipFormat, s.wav.get(), s.wavLen, deviceRate);
        s.wav.reset();
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                    static_cast<Uint32>(s.pcm.size() * sizeof(int16_t)));
        if (s.chunk) Mix_VolumeChunk(s.chunk, s.volume);
    }
    return s.chunk;
}

// --- Music -------------------------------------------------------------

// Gain of the synthesizer for a mixer music volume: the same curve as the
// mixer's own FluidSynth player (1.2 at MIX_MAX_VOLUME), so both modes sound
// equally loud.
float GainFor(int mixerVolume) { return static_cast<float>(mixerVolume * 1.2 / MIX_MAX_VOLUME); }

void SDLCALL RenderMusic(void* synth, Uint8* stream, int len) {
    // 16-bit stereo: four bytes a frame, left and right interleaved.
    if (fluid_synth_write_s16(static_cast<fluid_synth_t*>(synth), len / 4, stream, 0, 2, stream, 1, 2) !=
        FLUID_OK)
        std::memset(stream, 0, static_cast<size_t>(len));
}

// Caller holds music.lock.
void StopSynthLocked() {
    music.pending.reset();
    if (!music.player) return;
    Mix_HookMusic(nullptr, nullptr);
    delete_fluid_player(music.player);
    music.player = nullptr;
    // Silence at once, as halting a mixer tune does, and clear the tune's
    // programs and controllers for the next one.
    fluid_synth_system_reset(music.synth);
}

// Caller holds music.lock; the synthesizer is loaded.
void StartSynthLocked(const MidiBytes& midi, bool looped) {
    StopSynthLocked();
    fluid_player_t* p = new_fluid_player(music.synth);
    if (!p || fluid_player_add_mem(p, midi->data(), midi->size()) != FLUID_OK) {
        std::fprintf(stderr, "cannot play music: the synthesizer refused the tune\n");
        if (p) delete_fluid_player(p);
        return;
    }
    // Once through at first: a player told to loop retries a tune it cannot
    // read for ever, in whichever thread renders.
    fluid_player_set_loop(p, 1);
    fluid_player_play(p);
    // The tune's first moment is rendered here: its program changes read
    // their instruments' samples from the soundfont file, which the audio
    // callback should not wait for. The player reads the tune in it.
    int16_t preroll[2 * 64];
    fluid_synth_write_s16(music.synth, 64, preroll, 0, 2, preroll, 1, 2);
    if (fluid_player_get_total_ticks(p) <= 0) {
        std::fprintf(stderr, "cannot play music: the synthesizer cannot read the tune\n");
        delete_fluid_player(p);
        fluid_synth_system_reset(music.synth);
        return;
    }
    if (looped) fluid_player_set_loop(p, -1);
    music.player = p;
    Mix_HookMusic(RenderMusic, music.synth);
}

// A whole SoundFont 2 file by its RIFF header: the "sfbk" form, and no
// shorter than the size the header gives. The synthesizer tries any file
// it cannot load as another format, whose library reports on the terminal
// itself; a file cut short is never handed to it.
bool WholeSoundFont(const char* path) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return false;
    uint8_t head[12] = {};
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    const bool sized = read && std::fseek(f, 0, SEEK_END) == 0;
    const long size = sized ? std::ftell(f) : -1;
    std::fclose(f);
    if (!read || size < 0 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0) return false;
    const uint32_t body = uint32_t(head[4]) | uint32_t(head[5]) << 8 | uint32_t(head[6]) << 16 | uint32_t(head[7]) << 24;
    return static_cast<unsigned long>(size) >= static_cast<unsigned long>(body) + 8;
}

int SDLCALL LoadSynth(void*) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    if (settings) {
        fluid_settings_setnum(settings, "synth.sample-rate", deviceRate);
        // Memory: the tunes use a handful of the soundfont's instruments, so
        // only the samples of the programs selected are read in (about 1 MB
        // of 6), with no locking into RAM; and no tune sounds more than a
        // few dozen voices at once.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings, "synth.lock-memory", 0);
        fluid_settings_setint(settings, "synth.polyphony", 64);
        synth = new_fluid_synth(settings);
    }
    if (synth && (!WholeSoundFont(soundFont) || fluid_synth_sfload(synth, soundFont, 1) == FLUID_FAILED)) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
#ifdef __GLIBC__
    // Hand back the parser's scratch memory, which glibc would keep
    // resident in this thread's arena (about 2 MB).
    malloc_trim(0);
#endif
    std::lock_guard<std::mutex> hold(music.lock);
    music.settings = settings;
    if (!synth) {
        std::fprintf(stderr, "cannot load the soundfont %s: playing without music\n", soundFont);
        music.pending.reset();
        return 0;
    }
    fluid_synth_set_gain(synth, music.gain);
    music.synth = synth;
    if (music.pending) StartSynthLocked(MidiBytes(music.pending), music.pendingLooped);
    return 0;
}

void StartSynthTune(const MidiBytes& midi, bool looped) {
    std::lock_guard<std::mutex> hold(music.lock);
    if (music.synth) {
        StartSynthLocked(midi, looped);
    } else {
        StopSynthLocked();
        music.pending = midi;
        music.pendingLooped = looped;
    }
}

void StopSynthTune() {
    std::lock_guard<std::mutex> hold(music.lock);
    StopSynthLocked();
}

// A Standard MIDI File by its header chunk; the file is left at its start.
bool IsMidi(SDL_RWops* file) {
    char magic[4] = {};
    const bool midi = SDL_RWread(file, magic, 1, 4) == 4 && std::memcmp(magic, "MThd", 4) == 0;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return midi;
}

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The synthesizer's player holds this many tracks.
constexpr unsigned kMaxTracks = 128;

// What is wrong with one track's events, or nullptr; *ticks is its length.
// Running status carries over channel messages only, as the format says.
const char* TrackProblem(const uint8_t* t, size_t size, uint64_t* ticks) {
    size_t at = 0;
    uint64_t time = 0;
    uint8_t running = 0;
    auto number = [&](uint32_t* v) {  // a variable-length quantity, 4 bytes at most
        *v = 0;
        for (int k = 0; k < 4 && at < size; ++k) {
            const uint8_t b = t[at++];
            *v = *v << 7 | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    for (;;) {
        uint32_t delta = 0;
        if (at >= size) return "a track with no end";
        if (!number(&delta)) return "a damaged delta time";
        time += delta;
        if (at >= size) return "a track cut short";
        uint8_t status = t[at];
        if (status & 0x80) {
            ++at;
        } else if (running) {
            status = running;
        } else {
            return "data with no status";
        }
        if (status == 0xff || status == 0xf0) {
            running = 0;
            uint8_t type = 0;
            if (status == 0xff) {
                if (at >= size) return "a track cut short";
                type = t[at++];
            }
            uint32_t length = 0;
            if (!number(&length) || length > size - at) return "an event longer than its track";
            if (status == 0xf0) {
                at += length;
                continue;
            }
            // The meta events the player reads, at the lengths it insists on.
            const int want = type == 0x2f ? 0 : type == 0x51 ? 3 : type == 0x54 ? 5 : type == 0x58 ? 4
                             : type == 0x59 ? 2 : -1;
            if (want >= 0 && length != static_cast<uint32_t>(want)) return "a meta event of the wrong length";
            if (type == 0x51 && (t[at] | t[at + 1] | t[at + 2]) == 0) return "a tempo of 0";
            at += length;
            if (type == 0x2f) {
                *ticks = time;
                return nullptr;
            }
            continue;
        }
        if (status > 0xf0) return "a system message in a track";
        const size_t data = (status & 0xe0) == 0xc0 ? 1 : 2;  // program change and channel pressure: 1
        if (data > size - at) return "a track cut short";
        for (size_t k = 0; k < data; ++k)
            if (t[at + k] & 0x80) return "a status byte where data belongs";
        at += data;
        running = status;
    }
}

}  // namespace

namespace detail {

const char* MidiProblem(const uint8_t* data, size_t size) {
    if (size < 14 || std::memcmp(data, "MThd", 4) != 0) return "no MIDI header";
    if (BigEndian32(data + 4) != 6) return "a header of the wrong length";
    const unsigned format = data[8] << 8 | data[9], tracks = data[10] << 8 | data[11],
                   division = data[12] << 8 | data[13];
    if (format > 2) return "an unknown format";
    if (tracks == 0 || tracks > kMaxTracks) return "no tracks, or too many";
    if (division & 0x8000) return "time in SMPTE frames";
    if (division == 0) return "a division of 0";
    size_t at = 14;
    uint64_t longest = 0;
    for (unsigned found = 0; found < tracks;) {
        if (size - at < 8) return "fewer tracks than the header says";
        for (int k = 0; k < 4; ++k)
            if (data[at + k] < 0x20 || data[at + k] > 0x7e) return "a damaged chunk";
        const uint32_t length = BigEndian32(data + at + 4);
        const bool track = std::memcmp(data + at, "MTrk", 4) == 0;
        at += 8;
        if (length > size - at) return "a chunk longer than the file";
        if (track) {
            uint64_t ticks = 0;
            if (const char* problem = TrackProblem(data + at, length, &ticks)) return problem;
            longest = std::max(longest, ticks);
            ++found;
        }
        at += length;
    }
    if (longest == 0) return "a tune that takes no time";
    return nullptr;
}

// The clips are 16-bit PCM at the device's rate or at half of it (the
// voices). Converting them here beats SDL's resampler, which takes about
// 2 ms a clip and leaves each chunk in a buffer several times its size.
bool ClipConvertible(const SDL_AudioSpec& clipFormat, int deviceRate) {
    return clipFormat.format == AUDIO_S16SYS && (clipFormat.channels == 1 || clipFormat.channels == 2) &&
           (clipFormat.freq == deviceRate || clipFormat.freq * 2 == deviceRate);
}

// The clip as 16-bit stereo at the device rate. Doubling the rate keeps
// every sample and puts a windowed-sinc interpolation (8 taps, Lanczos
// window) half way between neighbours.
std::vector<int16_t> ConvertClip(const SDL_AudioSpec& clipFormat, const uint8_t* data, uint32_t len,
                                 int deviceRate) {
    static const std::array<float, 4> taps = [] {
        std::array<float, 4> h{};
        constexpr double pi = 3.14159265358979323846;
        float sum = 0;
        for (int k = 0; k < 4; ++k) {
            const double x = pi * (k + 0.5);
            h[k] = static_cast<float>(std::sin(x) / x * std::sin(x / 4) / (x / 4));
            sum += 2 * h[k];
        }
        for (float& v : h) v /= sum;
        return h;
    }();
    const int ch = clipFormat.channels;
    const bool twice = clipFormat.freq * 2 == deviceRate;
    const ptrdiff_t frames = len / (2u * ch);
    auto at = [&](ptrdiff_t i, int c) -> int16_t {
        if (i < 0 || i >= frames) return 0;
        int16_t v;
        std::memcpy(&v, data + (i * ch + c) * 2, 2);
        return v;
    };
    auto clamp = [](float v) {
        return static_cast<int16_t>(v < -32768.f ? -32768 : v > 32767.f ? 32767 : std::lround(v));
    };
    std::vector<int16_t> out;
    out.reserve(frames * (twice ? 4 : 2));
    for (ptrdiff_t n = 0; n < frames; ++n) {
        out.push_back(at(n, 0));
        out.push_back(at(n, ch - 1));
        if (!twice) continue;
        for (int c = 0; c < 2; ++c) {
            const int src = c < ch ? c : 0;
            float v = 0;
            for (int k = 0; k < 4; ++k) v += taps[k] * static_cast<float>(at(n - k, src) + at(n + 1 + k, src));
            out.push_back(clamp(v));
        }
    }
    return out;
}

void AudioInit(bool midiFluidSynth, const char* gmSoundFont) {
    // The synthesizer's own messages stay off the terminal: what matters
    // reaches it in one line of ours.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO}) fluid_set_log_function(level, nullptr, nullptr);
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
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&deviceRate, &format, &channels);
    // Other device formats leave clips and MIDI to SDL_mixer alone.
    convertClips = format == AUDIO_S16SYS && channels == 2;
    music.enabled = false;
    soundFont = gmSoundFont;
    toldSilent = false;
    // MidiMode 1 needs the soundfont; MidiMode 0 tries the mixer's own MIDI
    // players. Either way a tune that cannot be played is silent and the
    // game goes on.
    midiRoute = MidiRoute::Mixer;
    if (midiFluidSynth) {
        FILE* f = soundFont ? std::fopen(soundFont, "rb") : nullptr;
        if (f) std::fclose(f);
        if (f && fluid_is_soundfont(soundFont)) {
            Mix_SetSoundFonts(soundFont);
            music.enabled = convertClips;
            if (music.enabled) midiRoute = MidiRoute::Synth;
        } else {
            std::fprintf(stderr, "%s %s: playing without music\n", f ? "not a soundfont:" : "no soundfont at",
                         soundFont ? soundFont : "(none)");
            toldSilent = true;
            midiRoute = MidiRoute::Silent;
        }
    }
    Mix_VolumeMusic(kMusicVolumeAtFull);
    music.gain = GainFor(kMusicVolumeAtFull);
}

void AudioShutdown() {
    DeleteAllSounds();
    if (music.loader) {
        SDL_WaitThread(music.loader, nullptr);
        music.loader = nullptr;
    }
    if (music.synth) delete_fluid_synth(music.synth);
    if (music.settings) delete_fluid_settings(music.settings);
    music.synth = nullptr;
    music.settings = nullptr;
    music.enabled = false;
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
        StopSynthTune();
    }
    for (Sound& s : sounds)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    for (Tune& t : tunes)
        if (t.mixer) Mix_FreeMusic(t.mixer);
    sounds.clear();
    tunes.clear();
    currentMusic = -1;
    lastSound = -1;
}

int LoadSound(const char* path) {
    if (!audioOpen || !path) return detail::LoadFailed("no audio");
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return detail::LoadFailed("%s", SDL_GetError());
    Sound sound;
    Uint8* wav = nullptr;
    if (SDL_LoadWAV_RW(file, 0, &sound.clipFormat, &wav, &sound.wavLen)) {
        sound.wav.reset(wav);
        if (!convertClips || !detail::ClipConvertible(sound.clipFormat, deviceRate)) sound.wav.reset();
    }
    if (!sound.wav) {
        SDL_RWseek(file, 0, RW_SEEK_SET);
        sound.chunk = Mix_LoadWAV_RW(file, 0);
    }
    SDL_RWclose(file);
    if (!sound.wav && !sound.chunk) return detail::LoadFailed("%s", Mix_GetError());
    sounds.push_back(std::move(sound));
    ChunkOf(sounds.back());
    return static_cast<int>(sounds.size()) - 1;
}

int LoadMusic(const char* path) {
    if (!audioOpen || !path) return detail::LoadFailed("no audio");
    // Opened here first so that a missing file is reported as such.
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return detail::LoadFailed("%s", SDL_GetError());
    Tune tune;
    if (IsMidi(file)) {
        size_t size = 0;
        auto* data = static_cast<uint8_t*>(SDL_LoadFile_RW(file, &size, 1));
        if (!data) return detail::LoadFailed("%s", SDL_GetError());
        const MidiBytes bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
        SDL_free(data);
        // Checked whole before any player sees it: a player that cannot read
        // a tune it loops retries for ever.
        if (const char* problem = detail::MidiProblem(bytes->data(), bytes->size()))
            return detail::LoadFailed("a damaged MIDI file: %s", problem);
        if (midiRoute == MidiRoute::Synth) {
            tune.midi = bytes;
            if (!music.loader) music.loader = SDL_CreateThread(LoadSynth, "soundfont", nullptr);
            if (!music.loader) return detail::LoadFailed("cannot start the synthesizer: %s", SDL_GetError());
        } else if (midiRoute == MidiRoute::Mixer) {
            // The mixer may read the tune as it plays: its bytes stay with it.
            tune.mixerBytes = bytes;
            tune.mixer = Mix_LoadMUSType_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())),
                                            MUS_MID, 1);
            if (!tune.mixer && !toldSilent) {
                std::fprintf(stderr, "cannot play MIDI (%s): playing without music\n", Mix_GetError());
                toldSilent = true;
            }
        }
    } else {
        tune.mixer = Mix_LoadMUSType_RW(file, MUS_NONE, 1);
        if (!tune.mixer) return detail::LoadFailed("%s", Mix_GetError());
    }
    tunes.push_back(std::move(tune));
    return static_cast<int>(tunes.size()) - 1;
}

void PlaySound(int handle, bool toEnd) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return;
    lastSound = handle;
    Mix_Chunk* chunk = ChunkOf(sounds[handle]);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch < 0) {
        // Every channel busy: the oldest effect gives way.
        Mix_HaltChannel(Mix_GroupOldest(-1));
        ch = Mix_PlayChannel(-1, chunk, 0);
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
    const Tune& tune = tunes[handle];
    if (tune.midi) {
        Mix_HaltMusic();
        StartSynthTune(tune.midi, looped);
    } else if (!tune.mixer) {
        Mix_HaltMusic();
        StopSynthTune();
    } else {
        StopSynthTune();
        if (Mix_PlayMusic(tune.mixer, looped ? -1 : 1) != 0) {
            std::fprintf(stderr, "cannot play music: %s\n", Mix_GetError());
            return;
        }
    }
    currentMusic = handle;
}

void StopMusic(int handle) {
    if (handle != currentMusic || handle < 0) return;
    if (tunes[handle].midi)
        StopSynthTune();
    else if (tunes[handle].mixer)
        Mix_HaltMusic();
    currentMusic = -1;
}

void SetMusicVolume(int volume) {
    if (!audioOpen) return;
    const int mixerVolume = Clamp255(volume) * kMusicVolumeAtFull / 255;
    Mix_VolumeMusic(mixerVolume);
    std::lock_guard<std::mutex> hold(music.lock);
    music.gain = GainFor(mixerVolume);
    if (music.synth) fluid_synth_set_gain(music.synth, music.gain);
}

void SetSoundVolume(int handle, int volume) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return;
    Sound& s = sounds[handle];
    s.volume = Clamp255(volume) * MIX_MAX_VOLUME / 255;
    if (s.chunk) Mix_VolumeChunk(s.chunk, s.volume);
}

int MusicLevel() { return audioOpen ? Mix_VolumeMusic(-1) : 0; }

int SoundLevel(int handle) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return 0;
    return sounds[handle].volume;
}

int CurrentMusic() { return currentMusic; }

int LastSoundPlayed() { return lastSound; }

}  // namespace plat
