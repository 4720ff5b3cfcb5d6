// The seat and first-dealer draw (SCENE_SEAT_DRAW): four winds face down, the
// player picks one, the opponents take the rest, and the winds drawn seat
// the opponents and name the first dealer.
//
// flowState.state, as the renderer reads it: 0 fading in, 1 the player
// picks (seatDrawCursor), 2-8 the tiles travel to their seats, 9 the
// portraits slide out and back (counter 0-19), 10 waiting for the
// greetings, 11-12 leaving for the first deal.
#include "table/seat_draw.h"

#include <initializer_list>

#include "records/flow_state.h"
#include "records/table_state.h"
#include "rules/tiles.h"
#include "table/events.h"
#include "table/human.h"
#include "table/players.h"
#include "table/random.h"
#include "table/wall.h"

namespace {

enum SeatDrawState {
    kFadeIn,
    kPlayerPicks,
    kPlayerTileDown,
    kSeat1Takes,
    kSeat1TileRight,
    kSeat2Takes,
    kSeat2TileUp,
    kSeat3Takes,
    kSeat3TileLeft,
    kPortraits,
    kGreetings,
    kStartGame,
    kLeave,
};

constexpr int32_t kSlide = 16;            // pixels per frame
constexpr int32_t kOffBottom = 720;       // below the screen
constexpr int32_t kOffRight = 920;
constexpr int32_t kOffTopLeft = -119;
constexpr int32_t kMaxTries = 10000;
// Height of the action bar's backdrop image as the asset generator draws it;
// the table layer cannot ask the app for the loaded size.
constexpr int32_t kMenuBarHeight = 40;

int32_t WindStep(int32_t record) { return (seatDrawTile[record].tile - 31) / 2; }

void Place(int32_t record, int32_t x, int32_t y) {
    SeatDrawTile& t = seatDrawTile[record];
    t.x = x;
    t.y = y;
    t.faceUp = 1;
    PlayTableSound(kSoundDiscard);
}

int32_t FirstFaceDown() {
    for (int32_t r = 0; r < 4; ++r)
        if (!seatDrawTile[r].faceUp) return r;
    return 0;
}

int32_t RandomFaceDown() {
    for (int32_t i = 0; i < kMaxTries; ++i) {
        const int32_t r = GameRandomInt(3);
        if (!seatDrawTile[r].faceUp) return r;
    }
    return FirstFaceDown();
}

void Take(int32_t seat, int32_t record) {
    flowState.seatDrawChosen[seat] = record;
    seatDrawTile[record].takenBy = seat;
}

// The opponent who drew the wind k steps after the player's sits at seat k;
// the East drawer deals first.
void SeatByWinds() {
    const int32_t h = WindStep(flowState.seatDrawChosen[0]);
    int32_t bySeat[4] = {0, 0, 0, 0};
    for (int32_t j = 1; j < 4; ++j) {
        const int32_t k = (WindStep(flowState.seatDrawChosen[j]) - h + 4) % 4;
        bySeat[k] = flowState.selectedOpponents[j];
    }
    for (int32_t k = 1; k < 4; ++k) flowState.selectedOpponents[k] = bySeat[k];
    tableState.firstDealer = (4 - h) % 4;
}

void InitActionBar() {
    actionBar = ActionBar{};
    // Nine buttons in the menu bar's width: the short labels get less room.
    constexpr int32_t kWidth[kButtonCount] = {92, 92, 76, 76, 76, 60, 60, 60, 60};
    int32_t total = 2 * (kButtonCount - 1);
    for (int32_t w : kWidth) total += w;
    int32_t x = 400 - total / 2;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        actionBar.x[i] = x;
        actionBar.width[i] = kWidth[i];
        x += kWidth[i] + 2;
    }
    actionBar.y = 610 - kMenuBarHeight;
    actionBar.height = 24;
    actionBar.enabled[kButtonScore] = actionBar.enabled[kButtonOption] = actionBar.enabled[kButtonEnd] = 1;
    for (ChoiceList* list : {&riichiChoices, &kanChoices, &chiChoices, &activeChoices}) {
        *list = ChoiceList{};
        list->entryWidth = 100;
        list->entryHeight = 64;
    }
}

}  // namespace

void ChooseOpponents(const int32_t opponents[3]) {
    for (int32_t k = 1; k < 4; ++k) flowState.selectedOpponents[k] = opponents[k - 1];
}

void SeatDrawEntry() {
    constexpr int32_t kWinds[4] = {31, 33, 35, 37};
    for (int32_t r = 0; r < 4; ++r) seatDrawTile[r] = SeatDrawTile{0, 0, kWinds[r], 0, 0, 0};
    for (int32_t n = 15 + GameRandomInt(50); n > 0; --n) {
        SeatDrawTile& a = seatDrawTile[GameRandomInt(3)];
        SeatDrawTile& b = seatDrawTile[GameRandomInt(3)];
        const int32_t t = a.tile;
        a.tile = b.tile;
        b.tile = t;
    }
    const int32_t W = tileMetrics.W, L = tileMetrics.L;
    const int32_t rowX[4] = {380 - 2 * W, 390 - W, 400, 410 + W};
    for (int32_t r = 0; r < 4; ++r) {
        seatDrawTile[r].image = GetPaiImageIndex(seatDrawTile[r].tile);
        seatDrawTile[r].x = rowX[r];
        seatDrawTile[r].y = L + 300;
    }

    flowState.state = kFadeIn;
    flowState.counter = flowState.step = 0;
    flowState.promptFirstFrame = 1;  // the player's cursor starts on the second tile
    for (int32_t& c : flowState.seatDrawChosen) c = kNone;
    for (int32_t& s : flowState.speakingSeat) s = 0;
    flowState.gameOver = 0;

    BuildPaiSet();  // the red-five options are read once per game, here
    if (tableEvents.clearBalloons) tableEvents.clearBalloons();
    if (tableEvents.startFadeIn) tableEvents.startFadeIn();
}

void SeatDrawStep() {
    const int32_t W = tileMetrics.W, L = tileMetrics.L;
    const int32_t sideY = 300 - (L + kStackH) / 2;
    auto chosen = [](int32_t seat) -> SeatDrawTile& { return seatDrawTile[flowState.seatDrawChosen[seat]]; };

    switch (flowState.state) {
        case kFadeIn:
            if (tableEvents.fadingIn && tableEvents.fadingIn()) return;
            flowState.state = kPlayerPicks;
            return;
        case kPlayerPicks: {
            const bool fresh = flowState.promptFirstFrame != 0;
            flowState.promptFirstFrame = 0;
            const int32_t r = humanInput.seatDrawPick ? humanInput.seatDrawPick(fresh) : -1;
            if (r < 0 || r > 3 || seatDrawTile[r].faceUp) return;
            Take(0, r);
            flowState.state = kPlayerTileDown;
            return;
        }
        case kPlayerTileDown:
            // The slide passes 720 between two frames rather than landing on it.
            if ((chosen(0).y += kSlide) < kOffBottom) return;
            Place(flowState.seatDrawChosen[0], 400 - W / 2, 440);
            flowState.state = kSeat1Takes;
            return;
        case kSeat1Takes:
            Take(1, RandomFaceDown());
            flowState.speakingSeat[1] = 1;
            flowState.state = kSeat1TileRight;
            return;
        case kSeat1TileRight:
            if ((chosen(1).x += kSlide) < kOffRight) return;
            Place(flowState.seatDrawChosen[1], 640, sideY);
            flowState.state = kSeat2Takes;
            return;
        case kSeat2Takes:
            Take(2, RandomFaceDown());
            flowState.state = kSeat2TileUp;
            return;
        case kSeat2TileUp:
            if ((chosen(2).y -= kSlide) >= kOffTopLeft) return;
            Place(flowState.seatDrawChosen[2], 400 - W / 2, 160);
            flowState.state = kSeat3Takes;
            return;
        case kSeat3Takes:
            Take(3, FirstFaceDown());
            flowState.state = kSeat3TileLeft;
            return;
        case kSeat3TileLeft:
            if ((chosen(3).x -= kSlide) >= kOffTopLeft) return;
            Place(flowState.seatDrawChosen[3], 160, sideY);
            flowState.counter = 0;
            flowState.state = kPortraits;
            return;
        case kPortraits:
            // Frames 0-8 slide the portraits out, 10-18 back to their new seats.
            if (flowState.counter == 9) SeatByWinds();
            if (flowState.counter == 19) {
                AssignSeats();
                for (int32_t s = 1; s < 4; ++s) SpeakEvent(s, kEventGreeting);
                flowState.state = kGreetings;
                return;
            }
            ++flowState.counter;
            return;
        case kGreetings:
            if (BalloonUp()) return;
            flowState.state = kStartGame;
            return;
        case kStartGame: {
            TableState& t = tableState;
            t.dealer = t.firstDealer;
            InitActionBar();
            t.riichiSticks = t.repeatCounter = t.roundIndex = 0;
            t.dealNumber = 1;
            for (int32_t& s : flowState.speakingSeat) s = 0;
            if (tableEvents.fadeOutTo) tableEvents.fadeOutTo(SCENE_DEAL_START);
            flowState.state = kLeave;
            return;
        }
        case kLeave:
            if (tableEvents.changeScene) tableEvents.changeScene();
            return;
        default:
            return;
    }
}

void AssignSeats() {
    for (int32_t s = 0; s < 4; ++s) {
        seatState[s].opponentIndex = s == 0 ? 0 : flowState.selectedOpponents[s];
        seatState[s].score = 25000;
        seatState[s].seatWind = (s - tableState.firstDealer + 4) % 4;
    }
    for (int32_t s = 1; s < 4; ++s)
        if (DealPlayer* p = PlayerOfSeat(s)) p->SetSeat(s);
}
