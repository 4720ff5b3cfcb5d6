// The table's layers on screen, frame by frame through the harness: the seat
// draw, a deal in play with every kind of meld, a riichi, and an exhaustive
// draw with its banner and the tenpai hands laid open. Each screenshot is
// checked by probes against the bare table: a tile's face must match a tile
// drawn alone at the stored place, a marker must cover its corner.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/deal_link.h"
#include "app/draw.h"
#include "app/preferences.h"
#include "app/table_aids.h"
#include "app/toggles.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/scene.h"
#include "app/table_view.h"
#include "app/windows.h"
#include "harness.h"
#include "probes.h"
#include "quiet_seat.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/mpsz.h"
#include "rules/tiles.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/yaku.h"
#include "table/melds.h"
#include "table/players.h"
#include "table/table_ops.h"
#include "table/wall.h"

namespace {

constexpr int W = kPaiW, L = kPaiL, H = kPaiH;
constexpr uint32_t kRgb = 0xffffff;

std::vector<int32_t> Tiles(const char* text) {
    std::vector<int32_t> out;
    std::string error;
    if (!ParseMpsz(text, out, error)) ADD_FAILURE() << error;
    return out;
}

// The 136 tiles in wall order for the given hands (the dealer's holds 14)
// and the first dead-wall entries; the rest of the set fills the wall one
// kind after another.
std::array<int32_t, 136> StackedWall(int dealer, const std::array<const char*, 4>& hands, const char* dead) {
    int32_t left[44] = {};
    for (int32_t k = 1; k < 44; ++k) left[k] = IsPai(k) ? 4 : 0;
    std::array<int32_t, 136> wall{};
    auto take = [&](int32_t t) {
        if (--left[Kind(t)] < 0) ADD_FAILURE() << "a fifth " << MpszTile(t);
        return t;
    };
    const std::vector<int32_t> deadTiles = Tiles(dead);
    for (size_t i = 0; i < deadTiles.size(); ++i) wall[i] = take(deadTiles[i]);
    std::vector<int32_t> hand[4];
    for (int s = 0; s < 4; ++s) hand[s] = Tiles(hands[s]);
    int idx = 14;
    size_t next[4] = {};
    auto deal = [&](int seat, int n) {
        for (int i = 0; i < n; ++i) wall[idx++] = take(hand[seat][next[seat]++]);
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 4; ++i) deal((dealer + i) % 4, 4);
    deal(dealer, 2);
    for (int i = 1; i < 4; ++i) deal((dealer + i) % 4, 1);
    for (int32_t& t : wall) {
        if (t) continue;
        for (int32_t k = 1; k < 44 && !t; ++k)
            if (left[k] > 0) t = take(k);
    }
    return wall;
}

// --- Moving tiles while keeping every tile of the set in one place --------

// A tile of the kind from the far end of the live wall; 0 when none is left.
int32_t FromWall(int32_t kind) {
    for (int i = 135; i >= 14; --i)
        if (!Yama[i].taken && (kind == 0 || Kind(Yama[i].tile) == kind)) {
            Yama[i].taken = 1;
            RecountWall();
            return Yama[i].tile;
        }
    return 0;
}

int32_t CopiesInWall(int32_t kind) {
    int n = 0;
    for (int i = 14; i < 136; ++i) n += !Yama[i].taken && Kind(Yama[i].tile) == kind;
    return n;
}

// A kind with n copies still in the wall, other than those already used.
int32_t KindInWall(int n, std::vector<int32_t>& used) {
    for (int32_t k = 1; k < 44; ++k) {
        if (!IsPai(k) || CopiesInWall(k) < n) continue;
        bool seen = false;
        for (int32_t u : used) seen = seen || u == k;
        if (seen) continue;
        used.push_back(k);
        return k;
    }
    ADD_FAILURE() << "no kind with " << n << " tiles left in the wall";
    return 1;
}

// n tiles of the hand's end back into the wall.
void DropFromHand(int seat, int n) {
    Tehai& h = tehai[seat];
    for (int i = 14; i >= 0 && n > 0; --i) {
        if (!h.tile[i]) continue;
        for (int e = 14; e < 136; ++e)
            if (Yama[e].taken && Yama[e].tile == h.tile[i]) {
                Yama[e].taken = 0;
                RecountWall();
                break;
            }
        h.tile[i] = 0;
        --n;
    }
    PackTehai();
    SortTehai();
}

// A meld laid out as the call would: tiles from the wall, the hand shortened
// by the tiles it gave, the called tile (index `called`, -1 for none) sideways.
void Meld(int seat, MeldType type, const std::vector<int32_t>& kinds, int called, int fromHand,
          const std::vector<bool>& faceUp = {}) {
    DropFromHand(seat, fromHand);
    std::vector<int32_t> tiles;
    for (int32_t k : kinds) tiles.push_back(FromWall(k));
    const int32_t meldNo = fuuroView[seat].meldCount;
    const int32_t record[3] = {tiles[0], tiles[1], tiles[2]};
    RecordMeld(seat, type, record);
    for (size_t i = 0; i < tiles.size(); ++i)
        AddFuuroPai(seat, tiles[i], type, meldNo, static_cast<int>(i) == called,
                    faceUp.empty() ? true : static_cast<bool>(faceUp[i]));
}

// The area of a tile that shows its face or back (the edge strip may lie
// under the next row).
struct Box {
    int x, y, w, h;
};
Box FaceBox(int x, int y, int orientation, int laid) {
    if (orientation & 1) return {x, y, L, W};
    return {x, laid ? y : y + H, W, L};
}

class TableViewTest : public ::testing::Test {
protected:
    AppHarness h;
    QuietSeat seats[4];
    DealPlayer* saved[kPlayerSlots] = {};
    std::vector<uint32_t> back;    // the bare table
    std::vector<uint32_t> screen;  // the frame under test

    void SetUp() override {
        ASSERT_EQ(0, h.Start());
        for (int i = 0; i < kPlayerSlots; ++i) saved[i] = dealPlayers[i];
        h.Step(2);
        plat::ClearScreen();
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawImage(0, 0, assets.back, false);
        back.assign(800 * 600, 0);
        plat::ReadScreen(back.data());
        optionRecord.ComSpeed = 1;
    }
    void TearDown() override {
        for (int i = 0; i < kPlayerSlots; ++i) dealPlayers[i] = saved[i];
    }

    // A deal from scene 18 with passive computer seats; the wall stacked when given.
    void StartDeal(int dealer, const std::array<int32_t, 136>* wall = nullptr) {
        ResetTableState();
        ResetFlowRecords();
        TableState& t = tableState;
        t.dealer = t.firstDealer = dealer;
        t.dealNumber = 1;
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].seatWind = (s - dealer + 4) % 4;
            seatState[s].opponentIndex = s;
        }
        for (int s = 1; s < 4; ++s) {
            seats[s].seat = s;
            dealPlayers[s] = &seats[s];
        }
        BuildPaiSet();
        if (wall) StackWall(wall->data());
        appState.fadeOutCounter = 0;
        appState.nextSceneNumber = SCENE_DEAL_START;
        ChangeScene();
    }

    bool StepUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && h.running(); ++i) {
            if (done()) return true;
            h.Step();
        }
        return done();
    }

    static bool OwnTurn() { return sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0; }

    // The frame drawn by one more step, kept as a PNG and in `screen`.
    void Shoot(const char* name) {
        appState.drawBrightness = 255;  // a fade-in ends just short of full brightness
        h.ScreenshotNextFrame(name);
        h.Step();
        screen = h.Screen();
    }

    static bool UnderPortrait(const Box& b) {
        for (const PortraitSlot& p : portraitSlots) {
            const int size = PortraitSize(p);
            if (b.x < p.x + size && p.x < b.x + b.w && b.y < p.y + size && p.y < b.y + b.h) return true;
        }
        return false;
    }

    int Changed(const Box& b) const {
        int n = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                if (x >= 0 && y >= 0 && x < 800 && y < 600) n += (screen[y * 800 + x] & kRgb) != (back[y * 800 + x] & kRgb);
        return n;
    }

    // The share of the tile's face area that matches the tile drawn alone
    // on the bare table at that place: 1 where the layer put it, about 0
    // where it is missing or elsewhere.
    double TileMatch(int x, int y, int orientation, int image, int laid, int faceUp) {
        plat::ClearScreen();
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawImage(0, 0, assets.back, false);
        DrawPai(x, y, orientation, image, laid, faceUp);
        std::vector<uint32_t> ref(800 * 600);
        plat::ReadScreen(ref.data());
        const Box b = FaceBox(x, y, orientation, laid);
        int same = 0, all = 0;
        for (int yy = b.y; yy < b.y + b.h; ++yy)
            for (int xx = b.x; xx < b.x + b.w; ++xx) {
                if (xx < 0 || yy < 0 || xx >= 800 || yy >= 600) continue;
                ++all;
                same += (ref[yy * 800 + xx] & kRgb) == (screen[yy * 800 + xx] & kRgb);
            }
        return all ? static_cast<double>(same) / all : 0.0;
    }

    // Rivers of seven discards for every seat, `sideways` naming the slot
    // each riichi seat laid sideways.
    void FillRivers(const std::array<int, 4>& sideways = {-1, -1, -1, -1}) {
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 7; ++i) AddKawaPai(s, FromWall(0), i == sideways[s]);
    }
};

TEST_F(TableViewTest, SeatDrawShowsFourWindsCaptionCursorAndPortraits) {
    for (int s = 1; s < 4; ++s) flowState.selectedOpponents[s] = s;
    appState.fadeOutCounter = 0;
    appState.nextSceneNumber = SCENE_SEAT_DRAW;
    ChangeScene();
    ASSERT_TRUE(StepUntil([] { return flowState.state == 1 && appState.fadeInCounter <= 0; }));
    h.Step();  // the first read of the pick puts the cursor on the second tile
    EXPECT_EQ(tableCursors.seatDraw, 1);
    tableCursors.seatDraw = 2;
    Shoot("table-seat-draw");

    EXPECT_TRUE(displayLayers.layerSeatDrawTiles && displayLayers.layerSeatDrawCaption && displayLayers.layerSeatDrawCursor);
    for (const SeatDrawTile& t : seatDrawTile) EXPECT_GT(TileMatch(t.x, t.y, 0, t.image, 1, 0), 0.95) << t.x;
    // The caption in the 48-pixel font across the middle at y 200, what to
    // do above it while a tile is to be chosen, nothing further up.
    EXPECT_GT(Changed({330, 205, 140, 40}), 400);
    EXPECT_GT(Changed({300, 152, 200, 26}), 200);
    EXPECT_EQ(0, Changed({300, 110, 200, 40}));
    // The blue box one pixel round the cursor's tile, and no other.
    const SeatDrawTile& c = seatDrawTile[2];
    EXPECT_EQ(0x0000ffu, screen[(c.y + 20) * 800 + c.x - 1] & kRgb);
    EXPECT_EQ(0x0000ffu, screen[(c.y - 1) * 800 + c.x + 10] & kRgb);
    EXPECT_NE(0x0000ffu, screen[(seatDrawTile[0].y + 20) * 800 + seatDrawTile[0].x - 1] & kRgb);
    // The three opponents' small portraits at their places.
    EXPECT_GT(Changed({720, 260, 80, 80}), 3000);
    EXPECT_GT(Changed({360, 0, 80, 80}), 3000);
    EXPECT_GT(Changed({0, 260, 80, 80}), 3000);
    // Nothing of the deal yet.
    EXPECT_FALSE(displayLayers.layerRestCount || displayLayers.layerTiles || displayLayers.layerDeadWall);
}

TEST_F(TableViewTest, MidDealFromThePlayersSeatWithRiversAndEveryKindOfMeld) {
    // Hands of few kinds, so that whole kinds stay in the wall for the melds.
    const auto wall = StackedWall(0, {"111222333m444p58p", "666777888999m1p", "222333555666p7p", "111222333444s5s"}, "");
    StartDeal(0, &wall);
    ASSERT_TRUE(StepUntil(OwnTurn));
    std::vector<int32_t> used;
    // The player: a chi (called tile sideways) and a concealed kan (ends face down).
    const int32_t run = [&] {
        for (int32_t k = 1; k < 28; ++k)
            if (k % 10 <= 7 && CopiesInWall(k) && CopiesInWall(k + 1) && CopiesInWall(k + 2)) return k;
        return 1;
    }();
    Meld(0, kMeldChi, {run + 1, run + 2, run}, 2, 2);
    const int32_t concealed = KindInWall(4, used);
    Meld(0, kMeldConcealedKan, {concealed, concealed, concealed, concealed}, -1, 4, {false, true, true, false});
    const int32_t pon = KindInWall(3, used);
    Meld(1, kMeldPon, {pon, pon, pon}, 0, 2);
    const int32_t open = KindInWall(4, used);
    Meld(2, kMeldOpenKan, {open, open, open, open}, 1, 3);
    const int32_t added = KindInWall(4, used);
    Meld(3, kMeldPon, {added, added, added}, 0, 2);
    DropFromHand(3, 1);
    InsertKakanPai(3, FromWall(added));
    const int32_t record[3] = {added, added, added};
    RecordMeld(3, kMeldOpenKan, record, true);
    FillRivers();
    Shoot("table-mid-deal");

    // Rivers: every discard's face where the river put it.
    for (int s = 0; s < 4; ++s) {
        const Kawa& k = kawa[s];
        for (int i = 0; i < k.count; i += 3)
            EXPECT_GT(TileMatch(k.x[i], k.y[i], k.orientation[i], k.image[i], 1, 1), 0.8) << "seat " << s << " river " << i;
    }
    // Melds: every tile, the concealed kan's outer tiles as backs.
    for (int s = 0; s < 4; ++s) {
        const FuuroView& f = fuuroView[s];
        ASSERT_GT(f.count, 2) << s;
        for (int i = 0; i < f.count; ++i)
            EXPECT_GT(TileMatch(f.x[i], f.y[i], f.orientation[i], f.image[i], 1, f.faceUp[i]), 0.8)
                << "seat " << s << " meld tile " << i;
    }
    // Hands: the player's faces, the others standing backs and edges (the
    // last slots of the opponents' hands lie under their portraits).
    for (int s = 0; s < 4; ++s) {
        const Tehai& t = tehai[s];
        for (int i = 0; i < 15; ++i) {
            if (!t.tile[i] || UnderPortrait(FaceBox(t.x[i], t.y[i], t.orientation[i], t.laidDown[i]))) continue;
            EXPECT_GT(TileMatch(t.x[i], t.y[i], t.orientation[i], t.image[i], t.laidDown[i], t.faceUp[i]), 0.8)
                << "seat " << s << " hand " << i;
        }
    }
    // Dead wall: the upper tile of each stack, the dora indicator face up.
    for (int s = 0; s < 7; ++s) {
        const WanpaiEntry& e = Wanpai[2 * s];
        EXPECT_GT(TileMatch(e.x, e.y, 0, e.image, 1, e.shown), 0.95) << "stack " << s;
    }
    EXPECT_EQ(1, Wanpai[4].shown);
    // Remaining-wall count, key hints under the drawn tile and slot 0, the
    // discard cursor, the East marker in the first dealer's corner.
    EXPECT_GT(Changed({313, 362, 80, 14}), 30);
    int last = 14;
    while (!tehai[0].tile[last]) --last;
    EXPECT_GT(Changed({tehai[0].x[last], tehai[0].y[last] + H + L, 16, 16}), 10);
    EXPECT_GT(Changed({tehai[0].x[0] + 4, tehai[0].y[0] + H + L, 10, 16}), 5);
    const int32_t c = tableCursors.hand;
    ASSERT_TRUE(c >= 0 && c < 15 && tehai[0].tile[c]);
    const int cx = tehai[0].x[c], cy = tehai[0].y[c];
    EXPECT_EQ(0x0000ffu, screen[(cy + 20) * 800 + cx - 1] & kRgb);
    EXPECT_EQ(0x0000ffu, screen[(cy + 20) * 800 + cx - 2] & kRgb);
    EXPECT_GT(Changed({750, 580, 50, 20}), 500);
    // The portraits sit between each seat's hand and melds, next to the
    // slot the hand draws into, drawn in full and over no tile.
    for (int seat = 1; seat < 4; ++seat) {
        const PortraitSlot& p = portraitSlots[seat - 1];
        EXPECT_EQ(kPortraitSmall, PortraitSize(p)) << seat;
        EXPECT_GT(Changed({p.x + 10, p.y + 10, 60, 60}), 2000) << seat;
        const Tehai& t = tehai[seat];
        for (int i = 0; i < 15; ++i)
            if (t.tile[i]) {
                EXPECT_FALSE(UnderPortrait(FaceBox(t.x[i], t.y[i], t.orientation[i], t.laidDown[i]))) << seat << " " << i;
            }
        const FuuroView& f = fuuroView[seat];
        for (int i = 0; i < f.count; ++i)
            if (f.tile[i]) {
                EXPECT_FALSE(UnderPortrait(FaceBox(f.x[i], f.y[i], f.orientation[i], 1))) << seat << " meld " << i;
            }
    }
}

// Raised ura indicators leave the opposite seat's riichi stick in view:
// the stick moves over the two stacks never raised, and all of it shows.
TEST_F(TableViewTest, TheOppositeRiichiStickStaysClearOfRaisedUraIndicators) {
    StartDeal(0);
    ASSERT_TRUE(StepUntil(OwnTurn));
    // As a riichi win turns them: each ura indicator face up above its stack.
    Wanpai[0].taken = 1;
    for (int e : {5, 7}) {
        Wanpai[e].shown = 1;
        Wanpai[e].y = 300 - (L + kStackH) / 2 - L;
    }
    Shoot("table-ura-raised");
    const std::vector<uint32_t> without = screen;
    seatState[2].isRiichi = 1;
    Shoot("table-ura-raised-riichi");
    int stick = 0, overUra = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if ((screen[y * 800 + x] & kRgb) == (without[y * 800 + x] & kRgb)) continue;
            ++stick;
            for (int e : {5, 7}) {
                const Box b = FaceBox(Wanpai[e].x, Wanpai[e].y, 0, 1);
                overUra += x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + H + b.h;
            }
        }
    // The whole stick at half size (its ends are rounded), over no ura tile.
    const int sw = assets.stickW / 2, sh = assets.stickH / 2;
    EXPECT_GT(stick, sw * sh * 3 / 4);
    EXPECT_EQ(0, overUra);
}

// An ordinary turn keeps the table's places: the hand from x 120 on y 500,
// the dead wall, the count; a key under every slot but the drawn tile's,
// both keys of the last two (the layouts differ there); no bar while
// nothing is offered. The bar opened covers neither the player's first
// tile nor the left seat's melds.
TEST_F(TableViewTest, AnOrdinaryTurnKeepsItsPlacesAndHintsEverySlot) {
    const auto wall = StackedWall(0, {"147m258p369s1234z5z", "111222333m444p5p", "666777888p999s1s", "111222333s444m5m"}, "");
    StartDeal(0, &wall);
    ASSERT_TRUE(StepUntil(OwnTurn));
    std::vector<int32_t> used;
    const int32_t pon = KindInWall(3, used);
    Meld(3, kMeldPon, {pon, pon, pon}, 0, 2);
    Shoot("table-ordinary-turn");
    ASSERT_FALSE(ActionBarLit());
    const Tehai& t = tehai[0];
    for (int i = 0; i < 14; ++i) {
        ASSERT_TRUE(t.tile[i]) << i;
        EXPECT_EQ(120 + i * W, t.x[i]);
        EXPECT_EQ(500, t.y[i]);
        EXPECT_GT(TileMatch(t.x[i], t.y[i], t.orientation[i], t.image[i], t.laidDown[i], t.faceUp[i]), 0.9) << "hand " << i;
    }
    for (int s = 0; s < 7; ++s) {
        const WanpaiEntry& e = Wanpai[2 * s];
        EXPECT_EQ(313 + 25 * s, e.x);
        EXPECT_GT(TileMatch(e.x, e.y, 0, e.image, 1, e.shown), 0.95) << "stack " << s;
    }
    EXPECT_GT(Changed({313, 362, 80, 14}), 30);
    const int below = H + L;
    // The keys as their caps name them (no keyboard here: the = and \ keys),
    // Backspace under the dealer's fourteenth, its first draw.
    const char* keys[14] = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 0 ", " - ", " = ", "＼", "BS"};
    for (int i = 0; i < 14; ++i) {
        const uint32_t ground = back[(t.y[i] + below + 8) * 800 + t.x[i] + 1] & kRgb;
        EXPECT_GT(probes::TextMatch(screen, t.x[i], t.y[i] + below, keys[i], 0, plat::kDefaultFont, 0, ground), 0.8)
            << "slot " << i + 1;
    }
    const Box barStrip{480, 572, 220, 20};
    EXPECT_EQ(0, Changed(barStrip));  // no bar right of the hand

    // The bar opened: its side panel left of the left seat's melds.
    h.TapKey(KEY_ESCAPE);
    ASSERT_TRUE(actionBar.open);
    Shoot("table-ordinary-turn-bar");
    EXPECT_GT(Changed(barStrip), 1000);
    EXPECT_GT(TileMatch(t.x[0], t.y[0], t.orientation[0], t.image[0], t.laidDown[0], t.faceUp[0]), 0.9);
    // (The bar's own frame lies over the foot of the left column.)
    const FuuroView& f = fuuroView[3];
    int above = 0;
    for (int i = 0; i < f.count; ++i) {
        const Box b = FaceBox(f.x[i], f.y[i], f.orientation[i], 1);
        if (b.y + b.h > 600 - assets.menubarH) continue;
        ++above;
        EXPECT_GT(TileMatch(f.x[i], f.y[i], f.orientation[i], f.image[i], 1, f.faceUp[i]), 0.8) << "meld tile " << i;
    }
    EXPECT_GE(above, 2);
    EXPECT_EQ(0u, screen[(kSidePanel.y + kSidePanel.h - 8) * 800 + kSidePanel.x + kSidePanel.w - 8] & kRgb);
}

// A tile drawn stands a gap apart from the hand, Backspace named under it;
// once discarded from the hand, the next draw stands apart again.
TEST_F(TableViewTest, TheDrawnTileStandsApartWithItsBackspaceHint) {
    StartDeal(3);  // the left seat deals: the player draws first of the rest
    ASSERT_TRUE(StepUntil(OwnTurn));
    const Tehai& t = tehai[0];
    ASSERT_EQ(13, LastTileSlot(0));
    EXPECT_EQ(120 + 13 * W + kDrawnTileGap, t.x[13]);
    EXPECT_EQ(120 + 12 * W, t.x[12]);
    EXPECT_TRUE(DrawnTileApart(0));
    Shoot("table-drawn-tile-apart");
    const int below = H + L;
    const uint32_t ground = back[(t.y[13] + below + 8) * 800 + t.x[13] + 1] & kRgb;
    EXPECT_GT(probes::TextMatch(screen, t.x[13], t.y[13] + below, "BS", 0, plat::kDefaultFont, 0, ground), 0.8);
    h.TapKey(2);  // the first tile goes: the drawn one joins the hand
    ASSERT_TRUE(StepUntil([] { return tableState.turnSeat == 1; }));
    ASSERT_TRUE(StepUntil(OwnTurn));
    EXPECT_EQ(120 + 12 * W, t.x[12]);
    EXPECT_EQ(120 + 13 * W + kDrawnTileGap, t.x[13]);
}

TEST_F(TableViewTest, RiichiShowsTheSidewaysDiscardAndTheStick) {
    optionRecord.AutoDiscardAfterRiichi = 0;
    StartDeal(0);
    ASSERT_TRUE(StepUntil(OwnTurn));
    FillRivers({3, -1, 2, -1});
    for (int s : {0, 2}) {
        seatState[s].isRiichi = 1;
        seatState[s].score -= 1000;
        ++tableState.riichiSticks;
    }
    Shoot("table-riichi");

    const Kawa& k0 = kawa[0];
    EXPECT_EQ(1, k0.orientation[3]);
    EXPECT_GT(TileMatch(k0.x[3], k0.y[3], 1, k0.image[3], 1, 1), 0.9);
    const Kawa& k2 = kawa[2];
    EXPECT_EQ(3, k2.orientation[2]);
    EXPECT_GT(TileMatch(k2.x[2], k2.y[2], 3, k2.image[2], 1, 1), 0.9);
    // The sticks at half size: seat 0's right and down from (400, 360);
    // seat 2's turned half round about its far corner, so from (360, 255)
    // too; none for seat 3.
    const int sw = assets.stickW / 2, sh = assets.stickH / 2;
    EXPECT_GT(Changed({400, 360, sw, sh}), sw * sh / 2);
    EXPECT_GT(Changed({360, 255, sw, sh}), sw * sh / 2);
    EXPECT_EQ(0, Changed({300, 300, sh, sw}));
    // In riichi only the drawn tile can go: its key, and no number keys.
    ASSERT_EQ(SCENE_DISCARD, sceneNumber);
    EXPECT_GT(Changed({tehai[0].x[13], tehai[0].y[13] + H + L, 16, 16}), 10);
    EXPECT_EQ(0, Changed({tehai[0].x[0] + 4, tehai[0].y[0] + H + L, 10, 16}));
}

TEST_F(TableViewTest, DealBannerStaysWhileTheHideInputHoldsThePortraitsBack) {
    StartDeal(0);
    tableState.roundIndex = 1;  // South 1
    ASSERT_TRUE(StepUntil([] { return flowState.state == 1 && flowState.counter > 0; }));
    h.SetPad(PAD_C);
    Shoot("table-deal-banner-hidden");
    h.SetPad(0);
    EXPECT_TRUE(displayLayers.layerDealBanner);
    // Three 96-pixel cells from the banner's left edge at y 252: South, 1, 局.
    const int x = flowState.bannerX;
    for (int i = 0; i < 3; ++i) EXPECT_GT(Changed({x + 96 * i + 16, 268, 64, 64}), 300) << "cell " << i;
    EXPECT_EQ(0, portraitsShown);
    EXPECT_EQ(0, Changed({720, 260, 80, 80}));
    // Without the hide input the portraits are back.
    Shoot("table-deal-banner");
    const PortraitSlot& right = portraitSlots[0];
    EXPECT_GT(Changed({right.x + 20, right.y + 10, 50, 60}), 1000);
}

TEST_F(TableViewTest, ExhaustiveDrawShowsTheBannerAndTheTenpaiHands) {
    // The player and seat 2 wait on an honour whose other copies lie in the
    // dead wall, so nobody can win; seats 1 (the dealer) and 3 hold nothing.
    const auto wall = StackedWall(1,
                                  {"123m456m789m123p1z", "147m258p369s34567z", "123s456s789s123p2z",
                                   "147m258p369s3456z"},
                                  "1z1z1z2z9p2z9p2z");
    StartDeal(1, &wall);
    auto act = [&] {
        if (OwnTurn()) return h.TapKey(KEY_BACK);
        if (sceneNumber == SCENE_PROMPT) return h.TapKey(KEY_ESCAPE);
        return h.Step();
    };
    for (int i = 0; i < 6000 && sceneNumber != SCENE_DRAWN_DEAL && h.running(); ++i) act();
    ASSERT_EQ(SCENE_DRAWN_DEAL, sceneNumber);
    EXPECT_EQ(0, drawResult.drawKind);
    // The banner turns in, a confirm, the hands are laid down.
    for (int i = 0; i < 400 && flowState.state < 3; ++i) h.TapPad(PAD_Z);
    ASSERT_EQ(3, flowState.state);
    Shoot("table-exhaustive-draw");

    EXPECT_TRUE(seatState[0].isTenpai && seatState[2].isTenpai);
    EXPECT_FALSE(seatState[1].isTenpai || seatState[3].isTenpai);
    EXPECT_GT(Changed({380, 290, 40, 20}), 400);  // the banner over the middle
    for (int s = 0; s < 4; ++s) {
        const Tehai& t = tehai[s];
        for (int i = 0; i < 15; ++i) {
            if (!t.tile[i]) continue;
            EXPECT_EQ(1, t.laidDown[i]);
            if (UnderPortrait(FaceBox(t.x[i], t.y[i], t.orientation[i], 1))) continue;
            EXPECT_EQ(seatState[s].isTenpai, t.faceUp[i]);
            EXPECT_GT(TileMatch(t.x[i], t.y[i], t.orientation[i], t.image[i], 1, t.faceUp[i]), 0.8)
                << "seat " << s << " slot " << i;
        }
    }

    // Each hand says 聴牌 or ノーテン: the player's after its last tile,
    // the others' over the foot of their portraits; and what to press.
    int last = 14;
    while (!tehai[0].tile[last]) --last;
    EXPECT_GT(probes::TextMatch(screen, tehai[0].x[last] + W + 8, tehai[0].y[last] + 10, "聴牌", 0xffff00), 0.8);
    for (int s = 1; s < 4; ++s) {
        const PortraitSlot& p = portraitSlots[s - 1];
        const char* label = seatState[s].isTenpai ? "聴牌" : "ノーテン";
        const int size = PortraitSize(p), w = plat::GetTextWidth(label);
        EXPECT_GT(probes::TextMatch(screen, p.x + (size - w) / 2, p.y + size - 20, label,
                                    seatState[s].isTenpai ? 0xffff00 : 0xffffff),
                  0.8)
            << s;
    }
    const int hw = plat::GetTextWidth(kConfirmHint);
    EXPECT_GT(probes::TextMatch(screen, 400 - hw / 2, 574, kConfirmHint, 0xffffff), 0.8);

    // Holding the hide input keeps the banner and takes the portraits away.
    const Box portrait{portraitSlots[2].x + 2, portraitSlots[2].y + 4, 55, 50};  // seat 3's, above its label
    EXPECT_GT(Changed(portrait), 1000);
    h.SetPad(PAD_C);
    h.Step();
    screen = h.Screen();
    h.SetPad(0);
    EXPECT_GT(Changed({380, 290, 40, 20}), 400);
    EXPECT_EQ(0, Changed(portrait));
}

}  // namespace

namespace {

// One frame drawn from the records as they stand, without a step: the same
// table with the helps on and off. Kept as a PNG under `shot`.
std::vector<uint32_t> DrawNow(AppHarness& h, const char* shot) {
    plat::ClearScreen();
    appState.drawBrightness = 255;
    plat::SetDrawBrightness(255, 255, 255);
    DrawFrame();
    std::vector<uint32_t> frame(800 * 600);
    plat::ReadScreen(frame.data());
    h.ScreenshotNextFrame(shot);
    plat::Flip();
    return frame;
}

double MeanLevel(const std::vector<uint32_t>& f, const Box& b) {
    double sum = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            const uint32_t c = f[y * 800 + x];
            sum += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff);
        }
    return sum / (3.0 * b.w * b.h);
}

}  // namespace

// The first dealer's mark stands whole in the window's corner by that
// seat, whichever seat dealt first.
TEST_F(TableViewTest, TheFirstDealersMarkIsWhollyInTheWindow) {
    StartDeal(0);
    ASSERT_TRUE(StepUntil(OwnTurn));
    const int w = assets.chityaW, h2 = assets.chityaH;
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        tableState.firstDealer = seat;
        plat::ClearScreen();
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawBox(0, 0, 800, 600, 0xff00ff, true);
        DrawDealerMark();
        std::vector<uint32_t> frame(800 * 600);
        plat::ReadScreen(frame.data());
        plat::Flip();
        int drawn = 0, x0 = 800, y0 = 600, x1 = -1, y1 = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                if ((frame[y * 800 + x] & kRgb) == 0xff00ffu) continue;
                ++drawn;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        EXPECT_GE(drawn, w * h2 * 95 / 100) << "box " << x0 << "," << y0 << " - " << x1 << "," << y1;
        // At the seat's edge: the player's bottom right, the right seat's top
        // right, the opposite seat's and the left seat's top left; never
        // under the toggles' buttons.
        EXPECT_EQ(seat < 2, x1 >= 790) << x1;
        EXPECT_EQ(seat == 0, y1 >= 590) << y1;
        for (const ToggleBox& b : kToggleBoxes) EXPECT_FALSE(x0 < b.x + b.w && b.x < x1 && y0 < b.y + b.h && b.y < y1);
    }
}

// The helps on: the plates and the deal's line round the centre, the draws
// discarded at once darker, the last discard framed. Off: every pixel as
// the table without them.
TEST_F(TableViewTest, HelpsAtTheTableOnAndOff) {
    const auto wall = StackedWall(0, {"147m258p369s1234z5z", "111222333m444p5p", "666777888p999s1s", "111222333s444m5m"}, "");
    StartDeal(0, &wall);
    ASSERT_TRUE(StepUntil(OwnTurn));
    h.TapKey(KEY_BACK);  // the drawn tile: straight from the draw
    ASSERT_TRUE(StepUntil(OwnTurn));
    h.TapKey(2);  // "1": a tile of the hand
    ASSERT_TRUE(StepUntil([] { return kawa[0].count == 2; }));
    ASSERT_EQ(0, riverMarks.lastSeat);
    ASSERT_EQ(1, riverMarks.lastSlot);
    EXPECT_EQ(1, riverMarks.tsumogiri[0][0]);
    EXPECT_EQ(0, riverMarks.tsumogiri[0][1]);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(1, riverMarks.tsumogiri[s][0]) << s;  // the quiet seats discard their draws
    tableState.riichiSticks = 1;
    tableState.repeatCounter = 2;
    seatState[2].score = 31000;
    displayLayers.layerCallHighlight = 0;  // its flashing colours differ frame to frame

    tableToggles.on[kToggleNoCalls] = 1;
    preferencesRecord = PreferencesRecord{1, 1, 1, 0, 1};
    const std::vector<uint32_t> on = DrawNow(h, "table-helps-on");
    AidBox boxes[kInfoItemCount];
    for (int item = 0; item < kInfoItemCount; ++item) boxes[item] = TableInfoBox(item);
    preferencesRecord = PreferencesRecord{0, 0, 0, 0, 0};
    const std::vector<uint32_t> off = DrawNow(h, "table-helps-off");
    SetDefaultPreferences(preferencesRecord);
    tableToggles = TableToggles{};
    // Points set by hand leave the table as the deal had it.
    tableState.riichiSticks = 0;
    tableState.repeatCounter = 0;
    seatState[2].score = 25000;

    // The plates: the dealer's wind in yellow, the others white, on black;
    // the side seats' in two lines; the deal and its counters at the top.
    const struct {
        const char* first;
        const char* second;
    } texts[kInfoItemCount] = {{"東 25000", nullptr}, {"南", "25000"}, {"西 31000", nullptr},
                               {"北", "25000"},       {"東1局", nullptr}, {"2本場", "供託1"}};
    for (int item = 0; item < kInfoItemCount; ++item) {
        const AidBox b = boxes[item];
        const uint32_t ink = item == 0 ? 0xffff00u : 0xffffffu;
        EXPECT_GT(probes::TextMatch(on, b.x + 3, b.y + 1, texts[item].first, ink), 0.9) << texts[item].first;
        EXPECT_LT(probes::TextMatch(off, b.x + 3, b.y + 1, texts[item].first, ink), 0.2) << texts[item].first;
        if (texts[item].second)
            EXPECT_GT(probes::TextMatch(on, b.x + 3, b.y + 19, texts[item].second, ink), 0.9) << texts[item].second;
        // Inside the band the rivers leave, clear of the dead wall.
        const AidBox& band = kTableInfoBand;
        EXPECT_TRUE(b.x >= band.x && b.y >= band.y && b.x + b.w <= band.x + band.w && b.y + b.h <= band.y + band.h)
            << item;
        for (const WanpaiEntry& w : Wanpai)
            EXPECT_FALSE(b.x < w.x + W && w.x < b.x + b.w && b.y < w.y + L + H && w.y < b.y + b.h) << item;
    }

    // The toggles' buttons beside the bar: grey on black while off, black
    // on yellow while on; none with their help off.
    for (int t = 0; t < kToggleCount; ++t) {
        const ToggleBox& b = kToggleBoxes[t];
        const bool lit = t == kToggleNoCalls;
        const int x = b.x + (b.w - plat::GetTextWidth(kToggleLabels[t])) / 2;
        const uint32_t ink = lit ? 0 : 0x808080u, ground = lit ? 0xffff00u : 0;
        EXPECT_GT(probes::TextMatch(on, x, b.y + 2, kToggleLabels[t], ink, plat::kDefaultFont, 0, ground), 0.8)
            << kToggleLabels[t];
        EXPECT_LT(probes::TextMatch(off, x, b.y + 2, kToggleLabels[t], ink, plat::kDefaultFont, 0, ground), 0.2)
            << kToggleLabels[t];
    }

    // The drawn tile discarded darker, about three quarters as bright; the
    // tile from the hand as bright as without the help, framed in yellow.
    const Kawa& k = kawa[0];
    const Box drawn = FaceBox(k.x[0], k.y[0], k.orientation[0], 1);
    const double ratio = MeanLevel(on, drawn) / MeanLevel(off, drawn);
    EXPECT_GT(ratio, 0.65);
    EXPECT_LT(ratio, 0.85);
    const Box fromHand = FaceBox(k.x[1] + 3, k.y[1] + 3, k.orientation[1], 1);
    EXPECT_NEAR(MeanLevel(on, {fromHand.x, fromHand.y, fromHand.w - 6, fromHand.h - 6}),
                MeanLevel(off, {fromHand.x, fromHand.y, fromHand.w - 6, fromHand.h - 6}), 0.01);
    EXPECT_EQ(0xffff00u, on[(k.y[1] + 17) * 800 + k.x[1] + 1] & kRgb);
    EXPECT_NE(0xffff00u, off[(k.y[1] + 17) * 800 + k.x[1] + 1] & kRgb);
    // Another seat's draw, darker too.
    const Box right = FaceBox(kawa[1].x[0], kawa[1].y[0], kawa[1].orientation[0], 1);
    EXPECT_LT(MeanLevel(on, right), 0.85 * MeanLevel(off, right));

    // Off is the table as it was: its tiles match tiles drawn alone, and the
    // only pixels that differ lie in the helps' own places.
    screen = off;
    EXPECT_GT(TileMatch(k.x[0], k.y[0], k.orientation[0], k.image[0], 1, 1), 0.95);
    std::vector<Box> helps;
    for (const AidBox& b : boxes) helps.push_back({b.x, b.y, b.w + 1, b.h + 1});
    for (const ToggleBox& b : kToggleBoxes) helps.push_back({b.x, b.y, b.w + 1, b.h + 1});
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < kawa[s].count; ++i)
            if (kawa[s].tile[i]) helps.push_back({kawa[s].x[i], kawa[s].y[i], L + 1, L + H + 1});
    int outside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if ((on[y * 800 + x] & kRgb) == (off[y * 800 + x] & kRgb)) continue;
            bool inHelp = false;
            for (const Box& b : helps) inHelp = inHelp || (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h);
            outside += !inHelp;
        }
    EXPECT_EQ(0, outside);
}

// The waits beside the hand once the player's first discard leaves it
// waiting on a lone 9p with no yaku for a ron: the tile, its three copies
// unseen and 役なし; フリテン once a ron has been passed; nothing with the
// help off.
// A closed hand in riichi always has a yaku: from the declaration on, the
// plate never says 役なし (an all-simples hand waiting on 2s/5s, the riichi
// tile the lone 1z).
TEST_F(TableViewTest, TheRiichiWaitIsNeverWithoutAYaku) {
    const auto wall =
        StackedWall(0, {"222p345p678p34s88s1z", "111222333m444p5p", "666777888p999s1s", "111222333s444m5m"}, "");
    StartDeal(0, &wall);
    ASSERT_TRUE(StepUntil(OwnTurn));
    h.TapKey(KEY_F1);
    int framesWaiting = 0;
    for (int f = 0; f < 600 && !(tableState.turnSeat != 0 && seatState[0].isRiichi && framesWaiting > 200); ++f) {
        if (sceneNumber == SCENE_RIICHI_CHOICE) h.TapPad(PAD_Z);
        h.Step();
        if (waitAid.count == 0) continue;
        ++framesWaiting;
        ASSERT_EQ(0, waitAid.noYaku) << "frame " << f << ", scene " << sceneNumber;
    }
    EXPECT_TRUE(seatState[0].isRiichi);
    EXPECT_EQ(2, waitAid.count);
    EXPECT_GT(framesWaiting, 0);
}

TEST_F(TableViewTest, WaitsBesideTheHandOnAndOff) {
    const auto wall = StackedWall(0, {"123m456p789s234s9p1z", "111222333m444p5p", "666777888p999s1s", "111222333s444m5m"}, "");
    StartDeal(0, &wall);
    ASSERT_TRUE(StepUntil(OwnTurn));
    EXPECT_EQ(0, waitAid.count);  // 14 tiles and no waits known yet
    // Choosing the discard: the waits the tile under the cursor would leave.
    int ninePin = -1;
    for (int i = 0; i < 14; ++i)
        if (tehai[0].tile[i] == 19) ninePin = i;
    ASSERT_GE(ninePin, 0);
    const int afterX = kWaitsX + 4 + plat::GetTextWidth(kWaitsAfterLabel) + 4;
    struct Choice {
        int slot;
        const char* shot;
        int32_t wait;  // 0: the hand would not wait
    } const choices[] = {{13, "table-waits-after-east", 19}, {ninePin, "table-waits-after-9p", 31}, {0, "table-waits-after-1m", 0}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.shot);
        tableCursors.hand = c.slot;
        const std::vector<uint32_t> frame = DrawNow(h, c.shot);
        screen = frame;
        if (c.wait == 0) {
            EXPECT_EQ(0, waitAid.afterCount[c.slot]);
            EXPECT_EQ(0, Changed({kWaitsX, kWaitsY, 200, 34}));
            continue;
        }
        ASSERT_EQ(1, waitAid.afterCount[c.slot]);
        EXPECT_EQ(c.wait, waitAid.afterKinds[c.slot][0]);
        EXPECT_EQ(3, waitAid.afterUnseen[c.slot][0]);
        EXPECT_EQ(0, waitAid.afterFuriten[c.slot]);
        EXPECT_GT(probes::TextMatch(frame, kWaitsX + 4, kWaitsY + 9, kWaitsAfterLabel, 0xffffffu), 0.9);
        EXPECT_GT(probes::TextMatch(frame, afterX + 19, kWaitsY + 14, "3", 0xffffffu), 0.9);
    }
    // Choosing the riichi tile: the plate follows the list's cursor, each
    // entry showing the other tile as its wait.
    h.TapKey(KEY_F1);
    ASSERT_TRUE(StepUntil([] { return sceneNumber == SCENE_RIICHI_CHOICE; }));
    ASSERT_EQ(2, activeChoices.count);
    std::vector<uint32_t> plates[2];
    for (int e = 0; e < 2; ++e) {
        tableCursors.choice = e;
        plates[e] = DrawNow(h, e == 0 ? "table-waits-riichi-0" : "table-waits-riichi-1");
        EXPECT_GT(probes::TextMatch(plates[e], kWaitsX + 4, kWaitsY + 9, kWaitsAfterLabel, 0xffffffu), 0.9) << e;
        EXPECT_GT(probes::TextMatch(plates[e], afterX + 19, kWaitsY + 14, "3", 0xffffffu), 0.9) << e;
    }
    // The two entries wait on different tiles: the plates' faces differ.
    screen = plates[0];
    const std::vector<uint32_t> other = plates[1];
    int differing = 0;
    for (int y = kWaitsY + 4; y < kWaitsY + 30; ++y)
        for (int x = afterX; x < afterX + 18; ++x) differing += (plates[0][y * 800 + x] & kRgb) != (other[y * 800 + x] & kRgb);
    EXPECT_GT(differing, 40);
    h.TapPad(PAD_X);  // back to the turn, the bar open
    ASSERT_TRUE(StepUntil(OwnTurn));
    h.TapKey(KEY_ESCAPE);  // the bar closed: the keys discard again

    tableCursors.hand = 13;
    h.TapKey(KEY_BACK);
    ASSERT_TRUE(StepUntil([] { return kawa[0].count == 1; }));
    h.Step();
    ASSERT_EQ(1, waitAid.count);
    EXPECT_EQ(19, waitAid.kinds[0]);
    EXPECT_EQ(3, waitAid.unseen[0]);
    EXPECT_EQ(1, waitAid.noYaku);
    EXPECT_EQ(0, waitAid.furiten);
    displayLayers.layerCallHighlight = 0;

    const std::vector<uint32_t> on = DrawNow(h, "table-waits-on");
    const int labelX = kWaitsX + 4, textY = kWaitsY + 9;
    EXPECT_GT(probes::TextMatch(on, labelX, textY, "待ち", 0xffffffu), 0.9);
    const int tileX = labelX + plat::GetTextWidth("待ち") + 4;
    EXPECT_GT(probes::TextMatch(on, tileX + 19, kWaitsY + 14, "3", 0xffffffu), 0.9);
    EXPECT_GT(probes::TextMatch(on, tileX + kWaitStep + 2, textY, "役なし", 0xffff00u), 0.9);
    // The 9p face, shrunk: mostly light, with the circles' dark ink.
    EXPECT_GT(MeanLevel(on, {tileX + 2, kWaitsY + 6, 14, 22}), 120.0);

    seatState[0].passFuriten = 1;
    waitAid.dirty = 1;
    UpdateWaitAid();
    EXPECT_EQ(1, waitAid.furiten);
    const std::vector<uint32_t> furiten = DrawNow(h, "table-waits-furiten");
    EXPECT_GT(probes::TextMatch(furiten, tileX + kWaitStep + 2, textY, "フリテン", 0xff0000u), 0.9);
    seatState[0].passFuriten = 0;

    preferencesRecord.ShowWaits = 0;
    const std::vector<uint32_t> off = DrawNow(h, "table-waits-off");
    SetDefaultPreferences(preferencesRecord);
    screen = off;
    EXPECT_EQ(0, Changed({kWaitsX, kWaitsY, 270, 34}));
}

namespace {

// A random complete hand of four sets and a pair, closed, sorted.
std::vector<int32_t> RandomCompleteHand(std::mt19937& rng) {
    int32_t left[44] = {};
    for (int32_t k = 1; k < 44; ++k) left[k] = IsPai(k) ? 4 : 0;
    std::vector<int32_t> hand;
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    while (hand.size() < 12) {
        if (pick(0, 1) == 0) {
            const int32_t suit = pick(0, 2) * 10, start = suit + pick(1, 7);
            if (left[start] && left[start + 1] && left[start + 2]) {
                for (int i = 0; i < 3; ++i) --left[start + i], hand.push_back(start + i);
            }
        } else {
            int32_t k = pick(1, 43);
            if (IsPai(k) && left[k] >= 3) {
                left[k] -= 3;
                hand.insert(hand.end(), {k, k, k});
            }
        }
    }
    for (;;) {
        const int32_t k = pick(1, 43);
        if (IsPai(k) && left[k] >= 2) {
            hand.insert(hand.end(), {k, k});
            break;
        }
    }
    std::sort(hand.begin(), hand.end());
    return hand;
}

}  // namespace

// The aid's waits and unseen counts against the engine's own GetMachiPai,
// on many random waiting hands; 役なし against a ron asked of the engine.
TEST(WaitAidTest, WaitsAndCountsMatchTheEngineOnRandomHands) {
    SetDefaultOptions(optionRecord);
    InitYakuTable(optionRecord);
    SetDefaultPreferences(preferencesRecord);
    std::mt19937 rng(18);
    static RulesContext cx;
    int withoutYaku = 0;
    for (int round = 0; round < 400; ++round) {
        ResetTableState();
        std::vector<int32_t> hand = RandomCompleteHand(rng);
        hand.erase(hand.begin() + std::uniform_int_distribution<int>(0, 13)(rng));
        Tehai& t = tehai[0];
        for (int i = 0; i < 13; ++i) t.tile[i] = hand[i];
        t.count = 13;
        tableState.roundIndex = 0;
        seatState[0].seatWind = 1;
        // A discard of another seat seen in a river.
        kawa[2].tile[0] = hand[0];
        kawa[2].count = 1;
        waitAid = WaitAid{};
        waitAid.dirty = 1;
        UpdateWaitAid();

        SetTehaiCount(cx, 0, 0);
        uint8_t flags[44] = {};
        GetMachiPai(cx, kNone, flags);
        std::string expected, got;
        bool anyYaku = false;
        for (int32_t k = 1; k < 44; ++k) {
            if (!flags[k]) continue;
            expected += MpszTile(k) + "x" + std::to_string(4 - std::count(hand.begin(), hand.end(), k) - (k == hand[0]));
            anyYaku = anyYaku || JudgeWin(cx, 0, k, WinKind::Ron);
        }
        for (int i = 0; i < waitAid.count; ++i) got += MpszTile(waitAid.kinds[i]) + "x" + std::to_string(waitAid.unseen[i]);
        std::string text;
        for (int32_t c : hand) text += MpszTile(c);
        ASSERT_EQ(expected, got) << text;
        ASSERT_FALSE(expected.empty()) << text;
        EXPECT_EQ(anyYaku ? 0 : 1, waitAid.noYaku) << text;
        EXPECT_EQ(0, waitAid.furiten) << text;
        withoutYaku += waitAid.noYaku;
    }
    EXPECT_GT(withoutYaku, 0);  // both kinds of hand were met
    EXPECT_LT(withoutYaku, 400);
    ResetTableState();
}

// Each way a waiting hand is furiten: a wait among its own discards, a
// passed ron, riichi furiten; a discard that is no wait is not.
TEST(WaitAidTest, FuritenOfEachKind) {
    SetDefaultOptions(optionRecord);
    InitYakuTable(optionRecord);
    SetDefaultPreferences(preferencesRecord);
    struct Case {
        const char* what;
        int32_t discarded;  // a kind in the player's discards, or 0
        bool passed, riichi;
        uint8_t furiten;
    };
    const Case cases[] = {
        {"clean", 0, false, false, 0},
        {"a discard that is no wait", 1, false, false, 0},
        {"a wait discarded", 14, false, false, 1},
        {"the other wait discarded", 11, false, false, 1},
        {"a passed ron", 0, true, false, 1},
        {"riichi furiten", 0, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTableState();
        // 234m23p567p234s77s: waits 1p and 4p.
        const std::vector<int32_t> hand = {2, 3, 4, 12, 13, 15, 16, 17, 22, 23, 24, 27, 27};
        for (int i = 0; i < 13; ++i) tehai[0].tile[i] = hand[i];
        tehai[0].count = 13;
        if (c.discarded) seatState[0].discardedKinds[c.discarded] = 1;
        seatState[0].passFuriten = c.passed;
        seatState[0].riichiFuriten = c.riichi;
        waitAid = WaitAid{};
        waitAid.dirty = 1;
        UpdateWaitAid();
        ASSERT_EQ(2, waitAid.count);
        EXPECT_EQ(11, waitAid.kinds[0]);
        EXPECT_EQ(14, waitAid.kinds[1]);
        EXPECT_EQ(c.furiten, waitAid.furiten);
    }
    ResetTableState();
}
