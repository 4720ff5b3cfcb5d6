// What the deal flow asks of the app layer without depending on it: the
// fades and scene change, whether a balloon is up, the lines and sounds of
// its prompts. The app fills these at start-up; an unset one is skipped, as
// in the simulator, where nothing is heard and no balloon ever shows. What
// the flow tells of the table's changes goes out as deal events
// (deal_events.h) instead.
#pragma once
#include <cstdint>

enum TableSound : int32_t {
    kSoundDiscard,     // played to its end: it paces the discards
    kSoundSticks,      // a point stick moves
    kSoundCursor,
    kSoundCancel,
    kSoundDecide,
    kSoundCue,         // the player's own draw offers an action
};

enum TableMusic : int32_t {
    kMusicDeal,        // loops through the deal
    kMusicRiichi,      // loops from the first riichi
    kMusicWin,         // loops over the win display
    kMusicDrawJingle,  // once, at a draw
};

// The player's own calls, shown in the player's balloon with the player's voice.
enum PlayerCall : int32_t {
    kCallRon, kCallTsumo, kCallPon, kCallChi, kCallKan, kCallRiichi,
};

// The voiced declarations of a voice set (the player's set is 0, an
// opponent's is its voiceNo); kVoiceNone for a line without a voice.
enum VoiceLine : int32_t {
    kVoiceRiichi, kVoiceTsumo, kVoicePon, kVoiceRon, kVoiceChi, kVoiceKan,
    kVoiceNone = -1,
};

struct TableEvents {
    void (*playSound)(TableSound sound) = nullptr;
    void (*playMusic)(TableMusic music) = nullptr;
    // Balloons: whether any is up (deal scenes wait while one is), the
    // player's call, and clearing them all.
    bool (*balloonUp)() = nullptr;
    void (*playerCall)(PlayerCall call) = nullptr;
    void (*clearBalloons)() = nullptr;
    // An opponent's line in its balloon (position = seat - 1), with a voice
    // clip of its voice set when voice is not kVoiceNone.
    void (*opponentSays)(int32_t position, const char* line1, const char* line2, int32_t voiceSet,
                         VoiceLine voice) = nullptr;
    // The scene change through the fades: whether a fade-in is still running;
    // start the fade-out towards a scene; and the per-frame change, which
    // switches once the fade-out has ended.
    bool (*fadingIn)() = nullptr;
    void (*startFadeIn)() = nullptr;
    void (*fadeOutTo)(uint32_t scene) = nullptr;
    void (*changeScene)() = nullptr;
    // The options screen over the current scene (the Option button).
    void (*openOptions)() = nullptr;
};

inline TableEvents tableEvents{};

inline void PlayTableSound(TableSound s) {
    if (tableEvents.playSound) tableEvents.playSound(s);
}
inline void PlayTableMusic(TableMusic m) {
    if (tableEvents.playMusic) tableEvents.playMusic(m);
}

inline bool BalloonUp() { return tableEvents.balloonUp && tableEvents.balloonUp(); }
