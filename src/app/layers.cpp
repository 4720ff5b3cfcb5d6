// The display switchboard's reset, and the table layers derived from the
// deal flow's records each frame.
#include "app/layers.h"

#include <cstring>

#include "app/assets.h"
#include "app/balloon.h"
#include "app/confirm.h"
#include "app/windows.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/table_ops.h"

namespace {

// Seats 1-3 (index seat - 1): where the portraits sit with no melds.
constexpr int32_t kSpeakingX[3] = {680, 340, 0}, kSpeakingY[3] = {240, 0, 240};
constexpr int32_t kNormalX[3] = {720, 360, 0}, kNormalY[3] = {260, 0, 260};
// The way each portrait leaves the table in the seat draw (right, up, left).
constexpr int32_t kOutX[3] = {1, 0, -1}, kOutY[3] = {0, -1, 0};

void PlacePortrait(int seat, int32_t dx, int32_t dy) {
    PortraitSlot& p = portraitSlots[seat - 1];
    p.speakingX = kSpeakingX[seat - 1] + dx;
    p.speakingY = kSpeakingY[seat - 1] + dy;
    p.normalX = kNormalX[seat - 1] + dx;
    p.normalY = kNormalY[seat - 1] + dy;
    p.speakingSize = kPortraitLarge;
    p.normalSize = kPortraitSmall;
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

// In a deal a portrait sits in the free stretch of its seat's row between
// the hand and the melds, next to the slot the hand draws into, so that it
// covers no tile; where the melds leave less room than the picture needs,
// it shrinks to the room (down to kSmallestPortrait). Counted from the
// melds, so each deal starts from the full stretch.
constexpr int32_t kPortraitGap = 2, kSmallestPortrait = 40;
constexpr int32_t kMeldStart[4] = {0, 64, 125, 600};  // where each row's melds begin (seat 3's run upwards)

void PlaceBesideHand(int seat) {
    const FuuroView& f = fuuroView[seat];
    const int32_t melds = f.meldCount < 0 ? 0 : f.meldCount > 4 ? 4 : f.meldCount;
    int32_t handX, handY;
    TehaiSlotXY(seat, 13 - 3 * melds, &handX, &handY);
    // The melds' far end along the row.
    int32_t meldEnd = kMeldStart[seat];
    const int32_t n = f.count < 0 ? 0 : f.count > 64 ? 64 : f.count;
    for (int32_t i = 0; i < n; ++i) {
        if (!f.tile[i]) continue;
        if (seat == 1 && f.y[i] + f.width[i] > meldEnd) meldEnd = f.y[i] + f.width[i];
        if (seat == 2 && f.x[i] + f.width[i] > meldEnd) meldEnd = f.x[i] + f.width[i];
        if (seat == 3 && f.y[i] < meldEnd) meldEnd = f.y[i];
    }
    // The hand's end on the free side: a side seat's tile is W + H long.
    const int32_t sideLength = tileMetrics.W + kStackH;
    int32_t room;
    if (seat == 1) room = handY - meldEnd;
    else if (seat == 2) room = handX - meldEnd;
    else room = meldEnd - (handY + sideLength);
    room -= 2 * kPortraitGap;
    auto fit = [room](int32_t size) { return size <= room ? size : room < kSmallestPortrait ? kSmallestPortrait : room; };
    PortraitSlot& p = portraitSlots[seat - 1];
    p.speakingSize = fit(kPortraitLarge);
    p.normalSize = fit(kPortraitSmall);
    switch (seat) {
    case 1:
        p.speakingX = 800 - p.speakingSize, p.normalX = 800 - p.normalSize;
        p.speakingY = handY - kPortraitGap - p.speakingSize, p.normalY = handY - kPortraitGap - p.normalSize;
        break;
    case 2:
        p.speakingY = p.normalY = 0;
        p.speakingX = handX - kPortraitGap - p.speakingSize, p.normalX = handX - kPortraitGap - p.normalSize;
        break;
    default:
        p.speakingX = p.normalX = 0;
        p.speakingY = p.normalY = handY + sideLength + kPortraitGap;
        break;
    }
}

bool DealScene(uint32_t s) { return s >= SCENE_DRAW && s <= SCENE_DRAWN_DEAL && s != 17; }

// The discard on offer to the other seats (and the tile of an added kan).
bool OfferScene(uint32_t s) {
    return s == SCENE_AFTER_DISCARD || s == SCENE_ARBITRATION || s == SCENE_CALL || s == SCENE_PROMPT ||
           s == SCENE_CHI_CHOICE || s == SCENE_CHANKAN;
}

// The result scenes' states that wait for the player's confirm (see
// table/settlement.cpp), once their balloons are down.
bool WaitsForConfirm() {
    const int32_t state = flowState.state;
    if (AnyBalloonActive()) return false;
    switch (sceneNumber) {
    case SCENE_WIN: return state == kWinConfirm || state == kWinWindow;
    case SCENE_PAYMENT: return state == kPayAmounts || state == kPayPlates;
    case SCENE_DRAWN_DEAL:
        return (state == kDrawBanner && flowState.drawBannerAngle <= 0) || state == kDrawSpeak || state == kDrawWindow;
    default: return false;
    }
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
    l.layerConfirmHint = WaitsForConfirm();
    const int32_t kind = drawResult.drawKind;
    l.layerTenpaiLabels = s == SCENE_DRAWN_DEAL && (kind == 0 || kind == 4) && (flowState.state == kDrawSpeak || flowState.state == kDrawWindow);
    for (int seat = 1; seat < 4; ++seat) PlaceBesideHand(seat);
}

}  // namespace

int32_t PortraitSize(const PortraitSlot& p) {
    const int32_t size = p.speaking ? p.speakingSize : p.normalSize;
    return size > 0 ? size : p.speaking ? kPortraitLarge : kPortraitSmall;
}

void ResetDisplayLayers() {
    std::memset(&displayLayers, 0, sizeof displayLayers);
    displayLayers.layerTable = 1;
    confirmBox.open = 0;  // a question belongs to the screen that asked it
}

void UpdateLayersFromFlow() {
    if (sceneNumber == SCENE_SEAT_DRAW) {
        SeatDrawLayers();
    } else if (DealScene(sceneNumber)) {
        DealLayers();
    } else if (sceneNumber == SCENE_RECORD_VIEW) {
        for (int seat = 1; seat < 4; ++seat) PlaceBesideHand(seat);
    } else if (sceneNumber == SCENE_RANKING) {
        for (int seat = 1; seat < 4; ++seat) PlacePortrait(seat, 0, 0);
    }
    UpdateResultWindowLayers();
}
