// Speech balloons: a queue of two-line boxes shown one at a time beside the
// speaker, each for MessageTime frames or until a key or click. The deal
// flow waits on AnyBalloonActive, so balloons also pace the game. They
// advance in the frame's step (TickBalloons), never in the drawing, so a run
// that does not draw paces the same.
#pragma once
#include <cstdint>

inline constexpr int kBalloonCount = 100;
inline constexpr int kBalloonLineSize = 96;  // 63 Shift-JIS bytes hold 31 kanji; UTF-8 needs 93
inline constexpr int kSpeakerPlayer = 0x7fff;

// Where balloons stand: the felt between the opposite seat's hand (and the
// portrait beside it) and its river, right of the left seat's river and
// left of the right seat's portrait, clear of every hand, of the centre
// panel and of the dead wall. Two lines of the 16-pixel font fill its height.
struct BalloonBand {
    int x, y, w, h;
};
inline constexpr BalloonBand kBalloonBand{228, 122, 450, 42};
inline constexpr int kBalloonPad = 8, kBalloonMinWidth = 80;

// A voiced balloon is a declaration (ロン, ツモ, ポン …): it stays up at
// least this many frames, about a second, however short MessageTime is.
inline constexpr int32_t kDeclarationFrames = 60;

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

// The queue is the run of active records from the head (currentBalloon)
// onwards, round the ring; records show and end in that order.
inline Balloon balloons[kBalloonCount]{};
inline int32_t currentBalloon = 0;
// The record the tick showed in this frame, for the drawing; -1 for none. It
// may have ended in this frame and is still drawn once.
inline int32_t shownBalloon = -1;

void ResetBalloons();
// Queues a balloon at the end of the queue; dropped when all 100 are queued.
void AddBalloon(int speaker, const char* line1, const char* line2, bool hasSound, int sound);
bool AnyBalloonActive();
// The frame loop's call, after the scene step: shows the head of the queue
// for one more frame, plays its sound on its first frame, sets the speaker's
// portrait flag, and ends it when its time is up or the player skips it.
void TickBalloons();
// Draws the balloon the tick showed in this frame; changes nothing.
void DrawBalloons();
// nullptr when the queue is well formed, else what is wrong.
const char* CheckBalloonInvariants();
