// Speech balloons: a queue of two-line boxes shown one at a time beside the
// speaker, each for MessageTime frames or until a key or click. The deal
// flow waits on AnyBalloonActive, so balloons also pace the game.
#pragma once
#include <cstdint>

inline constexpr int kBalloonCount = 100;
inline constexpr int kBalloonLineSize = 96;  // 63 Shift-JIS bytes hold 31 kanji; UTF-8 needs 93
inline constexpr int kSpeakerPlayer = 0x7fff;

struct Balloon {
    int32_t x, y;
    int32_t width, height;
    uint8_t hasSound;
    int32_t sound;
    int32_t frames;   // frames shown so far
    uint8_t active;   // queued or showing
    int32_t speaker;  // 0, 1, 2 = opponent seat 1, 2, 3; kSpeakerPlayer = seat 0
    char line1[kBalloonLineSize];
    char line2[kBalloonLineSize];
};

inline Balloon balloons[kBalloonCount]{};
inline int32_t currentBalloon = 0;

void ResetBalloons();
void AddBalloon(int speaker, const char* line1, const char* line2, bool hasSound, int sound);
bool AnyBalloonActive();
// Draws the head of the queue, plays its sound on its first frame and ends it
// when its time is up or the player skips it.
void DrawBalloons();
