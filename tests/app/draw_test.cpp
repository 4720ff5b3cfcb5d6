// Tile codes to face images, the layer switchboard, and the frame's drawing
// order as seen on the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "app/assets.h"
#include "app/draw.h"
#include "app/input.h"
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
    appState.sceneNumber = 17;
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
