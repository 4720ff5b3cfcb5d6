// Tile codes to face images, the layer switchboard, and the frame's drawing
// order as seen on the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/scene.h"
#include "harness.h"
#include "rules/error_text.h"

namespace {

TEST(PaiImageIndex, EveryTileCodeAndTheCodesThatNameNoTile) {
    struct Case { int code, index; };
    const Case cases[] = {
        {1, 0}, {9, 8}, {11, 9}, {19, 17}, {21, 18}, {29, 26}, {31, 27}, {33, 28},
        {35, 29}, {37, 30}, {39, 31}, {41, 32}, {43, 33}, {69, 34}, {79, 35}, {89, 36},
    };
    for (const Case& c : cases) EXPECT_EQ(c.index, GetPaiImageIndex(c.code)) << c.code;
    for (int bad : {0, 10, 20, 30, 32, 42, 44, 65, 70, 0x7fff, -1}) {
        errorText[0] = '\0';
        EXPECT_EQ(0x7fff, GetPaiImageIndex(bad)) << bad;
        EXPECT_STREQ("グラフィックエラー", errorText);
    }
}

TEST(DisplayLayers, ResetLeavesOnlyTheTable) {
    std::memset(&displayLayers, 1, sizeof displayLayers);
    ResetDisplayLayers();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&displayLayers);
    EXPECT_EQ(1, bytes[0]);
    for (size_t i = 1; i < sizeof displayLayers; ++i) EXPECT_EQ(0, bytes[i]) << i;
}

class FrameDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, h.Start());
        h.Step(2);
    }
    AppHarness h;
};

TEST_F(FrameDrawTest, BorderIsFiveNestedOutlines) {
    // Draw a border over an empty scene and read it back.
    sceneNumber = 17;
    ResetDisplayLayers();
    displayLayers.layerTable = 0;
    h.Step();
    plat::ClearScreen();
    DrawBorder(100, 100, 50, 40);
    const uint32_t want[5] = {0x000000, 0x7f7f7f, 0xffffff, 0x7f7f7f, 0x000000};
    std::vector<uint32_t> px(800 * 600);
    ASSERT_TRUE(plat::ReadScreen(px.data()));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(want[i], px[(120) * 800 + 100 + i] & 0xffffff) << "left " << i;
        EXPECT_EQ(want[i], px[(100 + i) * 800 + 120] & 0xffffff) << "top " << i;
    }
    EXPECT_EQ(0u, px[120 * 800 + 110] & 0xffffff);  // inside is untouched
}

TEST_F(FrameDrawTest, HideInputKeepsBalloonsAndPortraitsFlagOff) {
    displayLayers.layerPortraits = 1;
    h.Step();
    EXPECT_EQ(1, portraitsShown);
    h.SetPad(PAD_C);
    h.Step();
    EXPECT_EQ(0, portraitsShown);
    h.SetPad(0);
    h.SetMouse(0, 0, MOUSE_MIDDLE);
    h.Step();
    EXPECT_EQ(0, portraitsShown);
}

}  // namespace

namespace {

// Every orientation and state of a tile, drawn over the table: a screenshot
// for the eye, and the rules of which states show a face.
TEST(DrawPaiTest, OrientationsAndStatesShowFaceOnlyWhereTheyShould) {
    AppHarness h;
    ASSERT_EQ(0, h.Start());
    h.Step();
    sceneNumber = 17;
    ResetDisplayLayers();
    h.Step();

    // One tile (the 1 of characters, image 0) per orientation x (standing, laid) x faceUp.
    auto draw = [](int orientation, int laid, int faceUp, int image) {
        const int x = 40 + orientation * 180 + faceUp * 80;
        const int y = 60 + laid * 140;
        DrawPai(x, y, orientation, image, laid, faceUp);
    };
    auto region = [&](int orientation, int laid, int faceUp) {
        const int x = 40 + orientation * 180 + faceUp * 80;
        const int y = 60 + laid * 140;
        const std::vector<uint32_t>& px = h.Screen();
        std::vector<uint32_t> out;
        for (int dy = 0; dy < 56; ++dy)
            for (int dx = 0; dx < 36; ++dx) out.push_back(px[(y + dy) * 800 + x + dx]);
        return out;
    };
    // On black, so that only the tiles' own pixels are compared.
    plat::ClearScreen();
    for (int o = 0; o < 4; ++o)
        for (int laid = 0; laid < 2; ++laid)
            for (int up = 0; up < 2; ++up) draw(o, laid, up, 0);
    h.ScreenshotNextFrame("drawpai-states");
    plat::Flip();

    // Standing tiles of seats 0, 1 and 3 ignore faceUp; seat 2 shows its face only when set.
    EXPECT_EQ(region(0, 0, 0), region(0, 0, 1));
    EXPECT_NE(region(2, 0, 0), region(2, 0, 1));
    // Laid tiles differ face up and face down in every orientation.
    for (int o = 0; o < 4; ++o) EXPECT_NE(region(o, 1, 0), region(o, 1, 1)) << o;

    // The face drawn follows the image index: 1m and 9m differ on every sheet.
    plat::ClearScreen();
    for (int o = 0; o < 4; ++o) draw(o, 1, 1, 0);
    const auto first = region(1, 1, 1);
    plat::ClearScreen();
    for (int o = 0; o < 4; ++o) draw(o, 1, 1, 8);
    EXPECT_NE(first, region(1, 1, 1));
    // Out-of-range images draw nothing rather than reading past the sheet.
    plat::ClearScreen();
    DrawPai(40, 60, 0, 0x7fff, 0, 1);
    DrawPai(40, 60, 0, -1, 0, 1);
    for (uint32_t p : region(0, 0, 0)) EXPECT_EQ(0xff000000u, p);
}

}  // namespace
