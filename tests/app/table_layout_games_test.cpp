// What lies over the table, checked at every frame of whole drawn games with
// every help on: the score plates and the deal's lines never cover a river
// or a hand tile, whatever the rivers' length; a balloon never covers a
// hand, the centre panel or the dead wall. Sampled frames show each plate
// where its box says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assets.h"
#include "app/balloon.h"
#include "app/catalogue/pai_pieces.h"
#include "app/layers.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "app/table_aids.h"
#include "harness.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "scripted_players.h"

namespace {

struct Box {
    int x, y, w, h;
};

bool Overlap(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

int Width(ImageId id) { return kImages[id].IsSheet() ? kImages[id].cellW : kImages[id].w; }
int Height(ImageId id) { return kImages[id].IsSheet() ? kImages[id].cellH : kImages[id].h; }

// The box a tile's two pictures fill, as DrawPai lays them.
Box TileBox(int x, int y, int orientation, bool laid, bool faceUp) {
    const PaiPieces p = PaiPiecesFor(orientation, laid, faceUp, tileMetrics.W, tileMetrics.L, kPaiTopHeight);
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    for (const PaiPiece& piece : p.pieces) {
        x0 = std::min(x0, x + piece.dx), y0 = std::min(y0, y + piece.dy);
        x1 = std::max(x1, x + piece.dx + Width(piece.image)), y1 = std::max(y1, y + piece.dy + Height(piece.image));
    }
    return Box{x0, y0, x1 - x0, y1 - y0};
}

struct Tiles {
    std::vector<Box> rivers, hands, deadWall;
};

Tiles TilesOnTheTable() {
    Tiles t;
    for (int s = 0; s < 4; ++s) {
        const Kawa& k = kawa[s];
        for (int i = 0; i < 48; ++i)
            if (k.tile[i]) t.rivers.push_back(TileBox(k.x[i], k.y[i], k.orientation[i], true, true));
        const Tehai& h = tehai[s];
        for (int i = 0; i < 15; ++i)
            if (h.tile[i]) t.hands.push_back(TileBox(h.x[i], h.y[i], h.orientation[i], h.laidDown[i], h.faceUp[i]));
    }
    for (const WanpaiEntry& w : Wanpai)
        if (!w.taken) t.deadWall.push_back(TileBox(w.x, w.y, 0, true, w.shown));
    return t;
}

// The centre panel of the table picture, round the dead wall.
constexpr Box kCentrePanel{292, 240, 214, 140};

TEST(TableLayoutGamesTest, NoPlateOrBalloonCoversWhatThePlayerNeedsInWholeDrawnGames) {
    int plateFrames = 0, balloonFrames = 0, longestRiver = 0, sampled = 0;
    bool shot = false;
    for (uint32_t seed : {20241214u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AppHarness h;
        ASSERT_EQ(0, h.Start(seed));
        ShortGameRules();
        SetDefaultPreferences(preferencesRecord);
        ASSERT_TRUE(preferencesRecord.ShowTableInfo && preferencesRecord.ShowWaits && preferencesRecord.MarkDiscards);
        KeyboardPlayer player;
        bool ranked = false;
        for (int frame = 0; h.running() && frame < 40000 && !(ranked && sceneNumber == SCENE_TITLE); ++frame) {
            player.Act(h.input());
            h.Step();
            ranked |= sceneNumber == SCENE_RANKING;
            const bool dealOn = sceneNumber >= SCENE_DRAW && sceneNumber <= SCENE_CHANKAN;
            if (!dealOn || !displayLayers.layerTiles) continue;
            const Tiles tiles = TilesOnTheTable();
            for (const Kawa& k : kawa) longestRiver = std::max(longestRiver, k.count);
            for (int item = 0; item < kInfoItemCount; ++item) {
                const AidBox a = TableInfoBox(item);
                const Box b{a.x, a.y, a.w, a.h};
                for (const Box& t : tiles.rivers) ASSERT_FALSE(Overlap(b, t)) << "plate " << item << ", frame " << frame;
                for (const Box& t : tiles.hands) ASSERT_FALSE(Overlap(b, t)) << "plate " << item << ", frame " << frame;
            }
            // The first frame with a river past its first row, for the eye.
            if (++plateFrames && longestRiver >= 15 && !shot) shot = true, h.ScreenshotNextFrame("table-plates-long-rivers");
            if (shownBalloon >= 0) {
                const Balloon& bl = balloons[shownBalloon];
                const Box b{bl.x, bl.y, bl.width, bl.height};
                ASSERT_FALSE(Overlap(b, kCentrePanel)) << bl.line1;
                for (const Box& t : tiles.hands) ASSERT_FALSE(Overlap(b, t)) << bl.line1 << ", frame " << frame;
                for (const Box& t : tiles.deadWall) ASSERT_FALSE(Overlap(b, t)) << bl.line1 << ", frame " << frame;
                if (++balloonFrames == 40) h.ScreenshotNextFrame("table-balloon-in-play");
            }
            // Now and then, the plates as drawn: their black ground at their corners.
            if (frame % 200 == 0 && !HideInputHeld()) {
                const std::vector<uint32_t>& screen = h.Screen();
                for (int item = 0; item < 4; ++item) {
                    const AidBox a = TableInfoBox(item);
                    EXPECT_EQ(0u, screen[static_cast<size_t>(a.y + 1) * 800 + a.x + 1] & 0xffffff)
                        << "plate " << item << " at " << a.x << "," << a.y << ", frame " << frame << ", scene " << sceneNumber;
                }
                ++sampled;
            }
        }
        ASSERT_TRUE(ranked) << "the game did not end";
    }
    EXPECT_GT(plateFrames, 500);
    EXPECT_GT(balloonFrames, 30);
    EXPECT_GE(longestRiver, 15) << "the rivers grew past their first row";
    EXPECT_GT(sampled, 3);
}

}  // namespace
