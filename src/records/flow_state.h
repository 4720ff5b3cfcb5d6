// The deal flow's own records: the scene number the frame loop dispatches
// on, the human player's button bar and choice lists, and the counters of
// the deal scenes. Plain data; the table layer writes them, the app reads
// them to draw and to take the player's input.
#pragma once
#include <cstdint>

// Scene numbers of the game (the frame loop's switchboard).
enum SceneNumber : uint32_t {
    SCENE_TITLE = 0,
    SCENE_RETURN_TO_TITLE = 1,
    SCENE_SELECTION = 2,
    SCENE_SEAT_DRAW = 3,
    SCENE_DRAW = 4,            // the next ordinary draw
    SCENE_AFTER_DRAW = 5,      // tsumo, riichi and kan checks
    SCENE_DISCARD = 6,
    SCENE_AFTER_DISCARD = 7,   // abortive draws and claims
    SCENE_ARBITRATION = 8,
    SCENE_CALL = 9,            // chi, pon or open kan
    SCENE_PROMPT = 10,         // the player's answer to a discard or added kan
    SCENE_CHI_CHOICE = 11,
    SCENE_RIICHI_CHOICE = 12,
    SCENE_RIICHI = 13,
    SCENE_KAN_CHOICE = 14,
    SCENE_KAN = 15,            // concealed or added kan
    SCENE_CHANKAN = 16,        // rons on an added kan
    SCENE_DEAL_START = 18,
    SCENE_WIN = 19,
    SCENE_PAYMENT = 20,
    SCENE_DRAWN_DEAL = 21,
    SCENE_RANKING = 22,
    SCENE_OPTIONS = 24,
    SCENE_RECORD_LIST = 25,    // 牌譜: the recorded games
    SCENE_RECORD_VIEW = 26,    // one recorded game, step by step
    SCENE_STATS = 27,          // 成績: figures over every recorded game
};
inline constexpr uint32_t kSceneCount = 28;

// The scene the frame loop runs this frame; changed only by SwitchScene
// (directly by moves inside a deal, after the fade by the scene change).
namespace flow_records {
inline uint32_t sceneNumber = SCENE_TITLE;
}

// Every change of scene goes through here. A number that names no scene
// goes back to the title rather than past the frame loop's table.
inline void SwitchScene(uint32_t scene) { flow_records::sceneNumber = scene < kSceneCount ? scene : SCENE_TITLE; }

// The button bar under the table.
enum ActionButton : int32_t {
    kButtonRiichi = 0,
    kButtonWin = 1,
    kButtonPon = 2,
    kButtonKan = 3,
    kButtonChi = 4,
    kButtonPass = 5,   // declines a call prompt, as closing the bar does
    kButtonScore = 6,
    kButtonOption = 7,
    kButtonEnd = 8,
};
inline constexpr int32_t kButtonCount = 9;

struct ActionBar {
    uint8_t enabled[kButtonCount];  // Score, Option and End always
    uint8_t open;                   // has the keyboard focus; its cursor is drawn
    // The next read of the bar puts the player's cursor on the first offered
    // action (a new prompt, a chance on the player's own draw).
    uint8_t homeCursor;
    int32_t x[kButtonCount], width[kButtonCount], y, height;
};

// A list of tiles to choose from (riichi discards, kans, chis).
struct ChoiceList {
    int32_t entryWidth, entryHeight;
    int32_t count;
    int32_t tilesPerEntry;   // 1, or 3 for chi
    int32_t image[45];       // chi: the called tile first, then the two hand tiles
    char title[48];
    uint8_t fresh;           // shown anew: the player's cursor starts on its first entry
};

namespace flow_records {
inline ActionBar actionBar{};
inline ChoiceList riichiChoices{}, kanChoices{}, chiChoices{};
inline ChoiceList activeChoices{};  // the list a choice scene shows
}

// One flying point stick of the payment display.
struct TenbouParticle {
    uint8_t active;
    int32_t orbitX, orbitY;
    int32_t stepA, stepB;    // pixels per frame straight, degrees per frame in orbit
    double x, y;
    double spin;
    double spinStep;         // 0 selects straight mode
    int32_t kind;            // 0 the 100 stick, 1 1000, 2 5000, 3 10000
};

// Where a stick is drawn this frame (its centre, in screen pixels).
struct StickPoint {
    int32_t x, y;
};
inline StickPoint StickPosition(const TenbouParticle& p) {
    if (p.spinStep == 0.0) return {static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)};
    return {p.orbitX + static_cast<int32_t>(p.x), p.orbitY + static_cast<int32_t>(p.y)};
}

inline constexpr int32_t kTenbouLane = 1024;
struct TenbouLane {
    TenbouParticle stick[kTenbouLane];
    int32_t used;            // sticks spawned
    int32_t released;        // sticks released so far
    int32_t timer;           // frames since the last release
};
namespace flow_records {
inline TenbouLane tenbouLanes[4]{};  // per paying seat
}

// flowState.state in the deal's end scenes, named for the deal flow that
// moves through them and the app that draws and waits on them.
enum WinState : int32_t { kWinReveal, kWinConfirm, kWinSpeech, kWinBalloons, kWinWindow };
enum PaymentState : int32_t { kPayAmounts, kPaySticks, kPayApply, kPayPlates, kPayLeave };
enum DrawState : int32_t { kDrawBanner, kDrawDecide, kDrawLayDown, kDrawSpeak, kDrawWindow, kDrawLeave };

// The counters of the scene that runs; each scene's entry (or the move
// into it) resets what it uses.
struct FlowState {
    int32_t state;               // the scene's state machine
    int32_t step;                // dealing step, reveal index
    int32_t counter;             // frames in the state
    int32_t bannerX;             // the deal banner's left edge
    double drawBannerAngle;      // the draw banner turns in to 0
    int32_t promptReturnScene;   // SCENE_ARBITRATION or SCENE_CHANKAN
    uint8_t checked;             // the once-per-turn checks of the scene have run
    uint8_t promptFirstFrame;
    uint8_t dealerPasses;        // at the end of the payment the deal passes on
    uint8_t repeatContinues;     // at the end of the payment the repeat counter grows
    uint8_t winWindowShown;      // the payment display started over the win window
    uint8_t gameOver;            // the final ranking has been reached
    // A recorded deal played on from one of its moments: no game record
    // keeps it, and at its end the flow goes back to the record viewer
    // instead of on to the next deal.
    uint8_t continuedDeal;
    int32_t finalRank[4];        // seats with a strictly higher score (0 = first)
    int32_t gameKind;            // 1 East only, 0 East-South, 2 longer
    int32_t seatDrawChosen[4];   // the record each seat took
    int32_t selectedOpponents[4];  // entries 1-3: opponent numbers, by seat after the seat draw
    int32_t dealsPlayed;
    // How far each seat's small portrait has moved aside for its melds (in
    // pixels, towards the next meld row); seat 0 has none.
    int32_t portraitShift[4];
    // The seat whose portrait is drawn large this frame (thinking, calling).
    int32_t speakingSeat[4];
};
namespace flow_records {
inline FlowState flowState{};
}

// Written by the deal flow (MAHJONG_TABLE_WRITER, as the table records);
// read-only elsewhere. Scenes change through SwitchScene.
#define MAHJONG_FLOW_RECORDS(X) \
    X(sceneNumber) X(actionBar) X(riichiChoices) X(kanChoices) X(chiChoices) X(activeChoices) X(tenbouLanes) X(flowState)
#ifdef MAHJONG_TABLE_WRITER
#define MAHJONG_EXPOSE_FLOW_RECORD(name) using flow_records::name;
#else
#define MAHJONG_EXPOSE_FLOW_RECORD(name) inline const auto& name = flow_records::name;
#endif
MAHJONG_FLOW_RECORDS(MAHJONG_EXPOSE_FLOW_RECORD)
#undef MAHJONG_EXPOSE_FLOW_RECORD

inline void ResetFlowRecords() {
    namespace r = flow_records;
    r::actionBar = ActionBar{};
    r::riichiChoices = r::kanChoices = r::chiChoices = r::activeChoices = ChoiceList{};
    for (TenbouLane& l : r::tenbouLanes) l = TenbouLane{};
    r::flowState = FlowState{};
}
