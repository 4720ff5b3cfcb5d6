// The display switchboard's reset, and the table layers derived from the
// deal flow's records each frame.
#include "app/layers.h"

#include <cstring>

#include "app/windows.h"
#include "records/flow_state.h"
#include "records/table_state.h"

namespace {

// Seats 1-3 (index seat - 1): where the portraits sit with no melds.
constexpr int32_t kSpeakingX[3] = {680, 340, 0}, kSpeakingY[3] = {240, 0, 240};
constexpr int32_t kNormalX[3] = {720, 360, 0}, kNormalY[3] = {260, 0, 260};
// The way each portrait leaves the table in the seat draw (right, up, left)
// and steps aside for its melds (down, right, up).
constexpr int32_t kOutX[3] = {1, 0, -1}, kOutY[3] = {0, -1, 0};
constexpr int32_t kAsideX[3] = {0, 1, 0}, kAsideY[3] = {1, 0, -1};

void PlacePortrait(int seat, int32_t dx, int32_t dy) {
    PortraitSlot& p = portraitSlots[seat - 1];
    p.speakingX = kSpeakingX[seat - 1] + dx;
    p.speakingY = kSpeakingY[seat - 1] + dy;
    p.normalX = kNormalX[seat - 1] + dx;
    p.normalY = kNormalY[seat - 1] + dy;
}

// Seat-draw state 9: frames 0-8 move the portraits out by 16, 32 ... 144,
// frame 9 seats the opponents, frames 10-18 bring them back the same way.
// The counter has already moved past the frame when the drawing reads it.
int32_t SeatDrawSlide() {
    if (flowState.state != 9) return 0;
    const int32_t n = flowState.counter;
    if (n <= 9) return 8 * n * (n + 1);
    return 720 - 8 * (n - 10) * (n - 9);
}

// How far a seat's melds push its portrait: 2W for a chi or pon, 3W for any
// kan (an added kan is a pon moved by 2W, then by W). Counted from the melds
// so that a new deal starts from the plain places.
int32_t MeldShift(int seat) {
    int32_t shift = 0;
    for (int32_t m = 0; m < fuuroView[seat].meldCount && m < 4; ++m)
        shift += (mentsuList[seat][m].setKind == kSetKan ? 3 : 2) * tileMetrics.W;
    return shift;
}

bool DealScene(uint32_t s) { return s >= SCENE_DRAW && s <= SCENE_DRAWN_DEAL && s != 17; }

// The discard on offer to the other seats (and the tile of an added kan).
bool OfferScene(uint32_t s) {
    return s == SCENE_AFTER_DISCARD || s == SCENE_ARBITRATION || s == SCENE_CALL || s == SCENE_PROMPT ||
           s == SCENE_CHI_CHOICE || s == SCENE_CHANKAN;
}

void SeatDrawLayers() {
    DisplayLayers& l = displayLayers;
    const bool drawing = flowState.state <= 9;
    l.layerSeatDrawTiles = l.layerSeatDrawCaption = drawing;
    l.layerSeatDrawCursor = flowState.state <= 1;
    l.layerPortraits = 1;
    const int32_t slide = SeatDrawSlide();
    for (int seat = 1; seat < 4; ++seat) PlacePortrait(seat, kOutX[seat - 1] * slide, kOutY[seat - 1] * slide);
}

void DealLayers() {
    DisplayLayers& l = displayLayers;
    const uint32_t s = sceneNumber;
    l.layerSeatDrawTiles = l.layerSeatDrawCaption = l.layerSeatDrawCursor = 0;
    l.layerRestCount = l.layerTiles = l.layerDealerMark = l.layerRiichiSticks = l.layerDeadWall = 1;
    l.layerPortraits = 1;
    l.layerActionBar = s <= SCENE_CHANKAN;
    l.layerKeyHints = s == SCENE_DISCARD && tableState.turnSeat == 0 && !actionBar.open;
    l.layerChoiceList = (s == SCENE_CHI_CHOICE || s == SCENE_RIICHI_CHOICE || s == SCENE_KAN_CHOICE) &&
                        activeChoices.count >= 2;
    const bool marked = lastDiscardMark.width > 0;
    l.layerCallHighlight = marked && (OfferScene(s) || (s == SCENE_WIN && !winResult.isTsumo));
    l.layerDealBanner = s == SCENE_DEAL_START && flowState.state <= 1;
    l.layerDrawBanner = s == SCENE_DRAWN_DEAL;
    for (int seat = 1; seat < 4; ++seat) {
        const int32_t shift = MeldShift(seat);
        PlacePortrait(seat, kAsideX[seat - 1] * shift, kAsideY[seat - 1] * shift);
    }
}

}  // namespace

void ResetDisplayLayers() {
    std::memset(&displayLayers, 0, sizeof displayLayers);
    displayLayers.layerTable = 1;
}

void UpdateLayersFromFlow() {
    if (sceneNumber == SCENE_SEAT_DRAW) {
        SeatDrawLayers();
    } else if (DealScene(sceneNumber)) {
        DealLayers();
    } else if (sceneNumber == SCENE_RANKING) {
        for (int seat = 1; seat < 4; ++seat) PlacePortrait(seat, 0, 0);
    }
    UpdateResultWindowLayers();
}
