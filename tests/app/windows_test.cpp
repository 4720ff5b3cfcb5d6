// The windows over the table (action bar, choice list, win display, score
// plates, point changes, flying sticks) and the selection and ranking
// screens, through the real frame loop: a screenshot of each for the eye
// and pixel probes that fail when a part is missing or misplaced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/preferences.h"
#include "app/ranking.h"
#include "app/scene.h"
#include "app/selection.h"
#include "app/sprite.h"
#include "app/windows.h"
#include "app/deal_link.h"
#include "cpu/cpu_mastar.h"
#include "harness.h"
#include "probes.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/mpsz.h"
#include "rules/score.h"
#include "rules/seat_question.h"
#include "table/deal_context.h"
#include "table/settlement.h"
#include "table/win.h"

namespace {

constexpr uint32_t kGreen = 0x00ff00, kBlue = 0x0000ff, kBlack = 0x000000, kWhite = 0xffffff;
constexpr uint32_t kDarkGreen = 0x006400, kRed = 0xff0000;
constexpr uint32_t kLightRed = 0xffbebe, kLightBlue = 0xb0d4ff;  // amounts paid and received
constexpr uint32_t kYellow = 0xffff00, kFeltRgb = 0x206e46;

uint32_t Rgb(uint32_t argb) { return argb & 0xffffff; }

// A fade-in holds at brightness 250: colours as drawn, within that.
bool Near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16}) {
        const int a = (got >> shift) & 0xff, b = (want >> shift) & 0xff;
        if (a > b || a < b * 245 / 255) return false;
    }
    return true;
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, h.Start());
        h.Step(2);
    }

    // A scene with no step of its own, so that only the records set here
    // decide what is drawn.
    void QuietTable() {
        sceneNumber = 17;
        ResetDisplayLayers();
        ClearSprites();
        ResetTableState();
        ResetFlowRecords();
        for (int e = 0; e < 14; ++e) {
            Wanpai[e].x = 313 + 25 * (e / 2);
            Wanpai[e].y = e % 2 ? 293 : 273;
        }
        for (int s = 0; s < 4; ++s) {
            seatState[s].score = 25000;
            seatState[s].opponentIndex = s == 0 ? 0 : s - 1;
        }
    }

    // Runs frames and keeps the last one's pixels for the probes.
    void Frame(int n = 1) {
        h.Step(n);
        Look();
    }
    void Look() { px_ = h.Screen(); }

    uint32_t At(int x, int y) { return Rgb(px_[static_cast<size_t>(y) * 800 + x]); }
    // Pixels of one colour in a box: text and small marks leave a few.
    int Count(int x0, int y0, int x1, int y1, uint32_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == colour;
        return n;
    }
    // Text is drawn colour-modulated: full white comes out (255, 255, 254).
    int CountNear(int x0, int y0, int x1, int y1, uint32_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), colour);
        return n;
    }

    AppHarness h;
    std::vector<uint32_t> px_;
};

void LayOutActionBar() {
    actionBar = ActionBar{};
    constexpr int32_t kWidth[kButtonCount] = {92, 92, 76, 76, 76, 60, 60, 60, 60};
    int32_t x = 66;
    for (int b = 0; b < kButtonCount; ++b) {
        actionBar.x[b] = x;
        actionBar.width[b] = kWidth[b];
        x += kWidth[b] + 2;
    }
    actionBar.y = 610 - assets.menubarH;
    actionBar.height = 24;
    actionBar.enabled[kButtonScore] = actionBar.enabled[kButtonOption] = actionBar.enabled[kButtonEnd] = 1;
}

TEST_F(WindowsTest, LayoutTablesHoldThePlatesAroundTheTable) {
    const int32_t x[4] = {296, 528, 296, 64}, y[4] = {420, 240, 64, 240};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(x[s], layoutTables.plateX[s]) << s;
        EXPECT_EQ(y[s], layoutTables.plateY[s]) << s;
    }
}

TEST_F(WindowsTest, ActionBarWithAChiChoiceList) {
    QuietTable();
    tableState.roundIndex = 1;
    tableState.dealNumber = 3;
    tableState.riichiSticks = 2;
    LayOutActionBar();
    actionBar.open = 1;
    actionBar.enabled[kButtonChi] = 1;
    tableCursors.bar = kButtonEnd;
    // Two chi options on a called 4m: 23m and 56m (one of them with the red five).
    ChoiceList& l = activeChoices;
    l.entryWidth = tileMetrics.L + 2 * tileMetrics.W + 10;
    l.entryHeight = 64;
    l.count = 2;
    l.tilesPerEntry = 3;
    const int32_t images[6] = {3, 1, 2, 3, 34, 5};
    std::memcpy(l.image, images, sizeof images);
    std::strcpy(l.title, "チー");
    tableCursors.choice = 1;
    displayLayers.layerTiles = 1;
    displayLayers.layerActionBar = displayLayers.layerChoiceList = 1;
    h.ScreenshotNextFrame("windows-action-bar-chi");
    Frame();

    // The cells the prompt's pointer test reads: 2 x 95 wide, centred.
    const int a = 2 * l.entryWidth, xl = 400 - a / 2, yt = 558 - tileMetrics.L - kPaiTopHeight;
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(xl + k * l.entryWidth, ChoiceEntryBox(k).x) << k;
        EXPECT_EQ(yt + 32, ChoiceEntryBox(k).y) << k;
    }
    EXPECT_EQ(kBlack, At(xl + 2, yt + 24));               // the list's panel
    EXPECT_EQ(kWhite, At(ChoiceEntryBox(0).x, ChoiceEntryBox(0).y + 40));           // a cell's outline
    EXPECT_EQ(kBlue, At(ChoiceEntryBox(1).x + 40, ChoiceEntryBox(1).y - 3));        // the cursor over cell 1
    EXPECT_EQ(kBlack, At(ChoiceEntryBox(0).x + 40, ChoiceEntryBox(0).y - 3));       // and none over cell 0
    EXPECT_NE(kBlack, At(ChoiceEntryBox(0).x + l.entryWidth / 2, ChoiceEntryBox(0).y + 20));  // tiles in the cell

    // Enabled buttons black, disabled ones white, the cursor blue (the list
    // covers the middle of the bar); the side panel.
    const int y = actionBar.y;
    EXPECT_EQ(kBlack, At(actionBar.x[kButtonEnd] + 55, y + 20));
    EXPECT_EQ(kWhite, At(actionBar.x[kButtonRiichi] + 85, y + 20));
    EXPECT_EQ(kBlue, At(actionBar.x[kButtonEnd] - 2, y + 10));
    EXPECT_EQ(kBlack, At(kSidePanel.x + kSidePanel.w - 8, kSidePanel.y + kSidePanel.h - 8));
    EXPECT_EQ(0, displayLayers.layerScorePlates);

    // The cursor on "Score" shows the plates in the same frame; off it hides them.
    tableCursors.bar = kButtonScore;
    Frame();
    EXPECT_EQ(1, displayLayers.layerScorePlates);
    EXPECT_EQ(kDarkGreen, At(layoutTables.plateX[1] + 150, layoutTables.plateY[1] + 60));
    tableCursors.bar = kButtonEnd;
    Frame();
    EXPECT_EQ(0, displayLayers.layerScorePlates);
    EXPECT_NE(kDarkGreen, At(layoutTables.plateX[1] + 150, layoutTables.plateY[1] + 60));

    // A closed bar draws nothing and keeps the plates off.
    actionBar.open = 0;
    tableCursors.bar = kButtonScore;
    Frame();
    EXPECT_EQ(0, displayLayers.layerScorePlates);
    EXPECT_NE(kBlack, At(actionBar.x[kButtonEnd] + 55, y + 20));
}

TEST_F(WindowsTest, ChoiceListIsAtLeast120WideWithOneChoice) {
    QuietTable();
    ChoiceList& l = activeChoices;
    l.entryWidth = tileMetrics.W + 10;
    l.entryHeight = 64;
    l.count = 1;
    l.tilesPerEntry = 1;
    std::strcpy(l.title, "カン");
    displayLayers.layerChoiceList = 1;
    Frame();
    EXPECT_EQ(400 - 60, ChoiceEntryBox(0).x);
    EXPECT_EQ(kBlack, At(400 - 58, 525));
    EXPECT_EQ(kBlack, At(400 + 58, 525));
}

// A riichi winner's four concealed triplets by tsumo, with a kan made in
// the deal: dora, kan dora, ura and kan ura indicators all shown.
class WinDisplayTest : public WindowsTest {
protected:
    void Win(const std::string& hand, bool riichi) {
        QuietTable();
        SetDefaultOptions(optionRecord);
        std::vector<int32_t> tiles;
        std::string error;
        ASSERT_TRUE(ParseMpsz(hand, tiles, error)) << error;
        Tehai& t = tehai[0];
        for (size_t i = 0; i < tiles.size(); ++i) {
            t.tile[i] = tiles[i];
            t.image[i] = GetPaiImageIndex(tiles[i]);
            t.x[i] = 200 + 25 * static_cast<int>(i);
            t.y[i] = 540;
            t.faceUp[i] = t.laidDown[i] = 1;
        }
        t.count = static_cast<int32_t>(tiles.size());
        Wanpai[4].tile = 3;   // dora 4m
        Wanpai[5].tile = 27;  // ura 8s
        Wanpai[6].tile = 11;  // kan dora 2p
        Wanpai[7].tile = 31;  // kan ura South
        Wanpai[0].taken = 1;
        for (int e : {4, 6}) Wanpai[e].shown = 1;
        seatState[0].isRiichi = riichi;
        seatState[0].hasDiscarded = 1;
        seatState[0].seatWind = 1;
        tableState.dealer = 3;
        winResult = WinResult{0, 0, 1, 0, 0};
        ResetRulesContext(dealContext);
        ASSERT_TRUE(JudgeAndScore(dealContext, 0, 0, WinKind::Tsumo));
        ApplyWinSettlement(dealContext.Settlement);
        sceneNumber = SCENE_WIN;
        flowState.state = 4;  // the result window is up
    }
};

TEST_F(WinDisplayTest, YakumanWithUraDora) {
    Win("111m999p111s22z777z", true);
    ASSERT_GE(dealContext.AgariScore.yaku.hanSum, 100);
    h.ScreenshotNextFrame("windows-win-yakuman");
    Frame();
    EXPECT_EQ(1, displayLayers.layerWinDisplay);
    const int W = tileMetrics.W;
    // The top band: dora at 120, the kan dora after it, ura at 420 and kan ura after it.
    for (int x : {120, 120 + W, 420, 420 + W}) {
        EXPECT_NE(kBlack, At(x + W / 2, 8 + kPaiTopHeight + 17)) << x;
    }
    EXPECT_EQ(kBlack, At(120 + 2 * W + W / 2, 40));  // one kan: one kan dora
    EXPECT_GT(Count(340, 8, 420, 32, 0xffff00), 20);  // "裏ドラ"
    // Yakuman: no fu rows and no fu/han total, the limit name in red, the points in light blue.
    EXPECT_EQ(0, Count(560, 204, 756, 400, kGreen));
    EXPECT_EQ(0, CountNear(600, 472, 756, 496, kWhite));
    EXPECT_GT(Count(452, 424, 756, 472, kRed), 50);
    EXPECT_GT(Count(600, 520, 756, 544, kLightBlue), 30);
    EXPECT_GT(CountNear(220, 204, 300, 228, kWhite), 20);  // "役満" in the han column
    // The four triplets and the pair stand in their frames.
    const int f = assets.setFrameW, x0 = 400 - (5 * f + 25) / 2;
    for (int k = 0; k < 5; ++k) EXPECT_NE(kBlack, At(x0 + k * (f + 5) + f / 2, 84 + 40)) << k;
    // The winning red dragon flashes on its triplet's first tile.
    auto flashing = [&](int x, int y) {
        for (int shift : {0, 8, 16}) {
            const uint32_t c = (At(x, y) >> shift) & 0xff;
            if (c < 100 || c > 200) return false;
        }
        return true;
    };
    const int winX = x0 + 3 * (f + 5) + f / 2 - 3 * (W / 2);
    EXPECT_TRUE(flashing(winX, 84 + 30)) << Rgb(At(winX, 84 + 30));
    EXPECT_TRUE(flashing(winX + 12, 84)) << Rgb(At(winX + 12, 84));
}

TEST_F(WinDisplayTest, OrdinaryWinShowsFuRowsAndNoUraWithoutRiichi) {
    Win("234m456p678s55p11z1z", false);
    ASSERT_LT(dealContext.AgariScore.yaku.hanSum, 100);
    h.ScreenshotNextFrame("windows-win-ordinary");
    Frame();
    EXPECT_GT(Count(590, 204, 680, 228, kGreen), 20);  // the first fu row's name
    EXPECT_GT(CountNear(600, 472, 756, 496, kWhite), 30);  // "%2d符 %2d飜"
    EXPECT_EQ(0, Count(340, 8, 420, 32, 0xffff00));    // no "裏ドラ"
    EXPECT_EQ(kBlack, At(420 + tileMetrics.W / 2, 40));
}

TEST_F(WinDisplayTest, SevenPairsInOneFrameAndHiddenWhileTheHideInputIsHeld) {
    Win("11m55p99s22z66z77z3z3z", false);
    ASSERT_EQ(kShapeChiitoi, dealContext.AgariShape);
    h.ScreenshotNextFrame("windows-win-seven-pairs");
    Frame();
    const int W = tileMetrics.W;
    for (int k = 0; k < 14; ++k) EXPECT_NE(kBlack, At(211 + k * (W + 2) + W / 2, 92 + 40)) << k;
    EXPECT_GT(Count(590, 204, 680, 228, kGreen), 20);  // 七対子's one fu row
    // C held: the table behind the windows.
    h.SetPad(PAD_C);
    Frame();
    EXPECT_NE(kBlack, At(200, 40));
    EXPECT_NE(kBlack, At(400, 380));
    h.SetPad(0);
    Frame();
    EXPECT_EQ(kBlack, At(200, 40));
}

// Who won, by ロン from whom or by ツモ, at the band's right end.
TEST_F(WinDisplayTest, TheWinnerLineSaysWhoWonAndHow) {
    Win("234m456p678s55p11z1z", false);
    Frame();
    EXPECT_GT(probes::TextMatch(px_, 556, 8, "ツモ", kYellow, assets.font24), 0.8);
    EXPECT_LT(probes::TextMatch(px_, 556, 8, "ロン", kYellow, assets.font24), 0.6);
    EXPECT_GT(probes::TextMatch(px_, 612, 14, "あなた", kWhite), 0.8);
    EXPECT_EQ(0, CountNear(556, 44, 740, 64, kWhite));  // nobody dealt in
    // The same hand as a ron on seat 2's discard.
    winResult.isTsumo = 0;
    winResult.payer = 2;
    h.ScreenshotNextFrame("windows-win-ron");
    Frame();
    EXPECT_GT(probes::TextMatch(px_, 556, 8, "ロン", kYellow, assets.font24), 0.8);
    EXPECT_LT(probes::TextMatch(px_, 556, 8, "ツモ", kYellow, assets.font24), 0.6);
    char line[96];
    std::snprintf(line, sizeof line, "放銃　%s", opponentTable[seatState[2].opponentIndex]->name);
    EXPECT_GT(probes::TextMatch(px_, 556, 44, line, kWhite), 0.8);
}

// Dora, red fives and ura dora each on a row of their own, one han each;
// 32 fu shown in the rows with their sum, and as 40 in the total.
TEST_F(WinDisplayTest, DoraRedFivesAndUraOnTheirOwnRowsAndTheFuRounded) {
    // Riichi tsumo on 9m: 5m for the 4m indicator, the red 5p, 9s under
    // the 8s ura indicator; a concealed 999m and a round-wind pair.
    Win("345m406p789s11z99m9m", true);
    const AgariScoreRecord& a = dealContext.AgariScore;
    ASSERT_EQ(32, a.totalFu);
    h.ScreenshotNextFrame("windows-win-dora-rows");
    Frame();
    auto rowOf = [&](const char* name) {
        for (int k = 0; k < 12; ++k)
            if (probes::TextMatch(px_, 44, 204 + 24 * k, name, kWhite, assets.font24) > 0.8) return k;
        return -1;
    };
    const int dora = rowOf("ドラ"), red = rowOf("赤ドラ"), ura = rowOf("裏ドラ");
    ASSERT_GE(dora, 0);
    ASSERT_GE(red, 0);
    ASSERT_GE(ura, 0);
    EXPECT_TRUE(dora != red && red != ura && ura != dora);
    for (int row : {dora, red, ura}) EXPECT_GT(probes::TextMatch(px_, 220, 204 + 24 * row, " 1飜", kWhite, assets.font24), 0.8);
    // The rows' sum under them, the rounded fu in the total.
    const int sumY = 204 + 24 * a.fuLineCount;
    EXPECT_GT(probes::TextMatch(px_, 590, sumY, "計", kGreen, assets.font24), 0.8);
    EXPECT_GT(probes::TextMatch(px_, 680, sumY, "32符", kWhite, assets.font24), 0.8);
    EXPECT_GT(probes::TextMatch(px_, 680, sumY + 24, "40符", kWhite, assets.font24), 0.8);
    char total[32];
    std::snprintf(total, sizeof total, "40符 %2d飜", a.yaku.hanSum);
    EXPECT_GT(probes::TextMatch(px_, 600, 472, total, kWhite, assets.font24), 0.8);
}

// Each value honour on its own row by name; the fu's sum even when no
// rounding changes it; a tsumo's shares beside the total it makes, for a
// non-dealer (child/dealer) and for the dealer (オール).
TEST_F(WinDisplayTest, ValueHonoursByNameTheFuSumAndATsumosShares) {
    Win("234m456p55p777z111z", false);  // 中 and the round's East, as South
    const AgariScoreRecord& a = dealContext.AgariScore;
    ASSERT_EQ(0, winResult.dealerWon);
    Frame();
    auto rowOf = [&](const char* name) {
        for (int k = 0; k < 12; ++k)
            if (probes::TextMatch(px_, 44, 204 + 24 * k, name, kWhite, assets.font24) > 0.8) return k;
        return -1;
    };
    EXPECT_GE(rowOf("役牌 中"), 0);
    EXPECT_GE(rowOf("場風 東"), 0);
    const int sumY = 204 + 24 * a.fuLineCount;
    EXPECT_GT(probes::TextMatch(px_, 590, sumY, "計", kGreen, assets.font24), 0.8);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", winResult.shareFromChild, winResult.shareFromDealer);
    EXPECT_GT(probes::TextMatch(px_, 580 - plat::GetTextWidth(text, assets.font24), 520, text, kWhite, assets.font24),
              0.8);
    std::snprintf(text, sizeof text, "%6d点", 2 * winResult.shareFromChild + winResult.shareFromDealer);
    EXPECT_GT(probes::TextMatch(px_, 600, 520, text, kLightBlue, assets.font24), 0.8);
    EXPECT_EQ(2000, winResult.shareFromChild);  // 40 fu 4 han (the 4m is dora): a mangan, 2000/4000
    EXPECT_EQ(4000, winResult.shareFromDealer);

    // The same hand as the dealer's: each pays alike.
    seatState[0].seatWind = 0;
    winResult = WinResult{0, 0, 1, 0, 0};
    ResetRulesContext(dealContext);
    ASSERT_TRUE(JudgeAndScore(dealContext, 0, 0, WinKind::Tsumo));
    ApplyWinSettlement(dealContext.Settlement);
    h.ScreenshotNextFrame("windows-win-dealer-tsumo");
    Frame();
    ASSERT_EQ(1, winResult.dealerWon);
    std::snprintf(text, sizeof text, "%dオール", winResult.shareFromChild);
    EXPECT_GT(probes::TextMatch(px_, 580 - plat::GetTextWidth(text, assets.font24), 520, text, kWhite, assets.font24),
              0.8);
    std::snprintf(text, sizeof text, "%6d点", 3 * winResult.shareFromChild);
    EXPECT_GT(probes::TextMatch(px_, 600, 520, text, kLightBlue, assets.font24), 0.8);
    EXPECT_GE(rowOf("自風 東"), 0);
    EXPECT_GE(rowOf("場風 東"), 0);
}

// The amounts on the plates and the win's points, measured as drawn: at
// least 4.5:1 against what lies under them.
TEST_F(WinDisplayTest, AmountsAndPointsContrastWithTheirGround) {
    QuietTable();
    paymentTable.pay[2][1] = 2000;
    displayLayers.layerScorePlates = displayLayers.layerPayments = 1;
    Frame();
    for (int s : {1, 2}) {
        const int x = layoutTables.plateX[s] + 8, y = layoutTables.plateY[s] + 72;
        const uint32_t plate = At(layoutTables.plateX[s] + 198, layoutTables.plateY[s] + 86);
        const uint32_t ink = probes::InkColour(px_, x, y, x + 100, y + 16, plate);
        ASSERT_NE(ink, plate) << s;
        EXPECT_GE(probes::Contrast(ink, plate), 4.5) << s << ": " << std::hex << ink << " on " << plate;
    }
    Win("234m456p678s55p11z1z", false);
    Frame();
    const uint32_t ground = At(590, 530);
    const uint32_t ink = probes::InkColour(px_, 600, 520, 756, 544, ground);
    ASSERT_NE(ink, ground);
    EXPECT_GE(probes::Contrast(ink, ground), 4.5) << std::hex << ink << " on " << ground;
}

TEST_F(WindowsTest, PaymentsWithSticksInFlight) {
    QuietTable();
    // Seat 1 pays the player by orbit, seat 2 straight down, seat 3 by orbit;
    // the player also takes a riichi deposit.
    paymentTable.pay[1][0] = 8000;
    paymentTable.pay[2][0] = 3900;
    paymentTable.pay[3][0] = 1100;
    paymentTable.bonus[0] = 1000;
    sceneNumber = SCENE_PAYMENT;
    StartPaymentDisplay();
    flowState.state = 1;
    Frame(20);
    int flying = 0;
    for (const TenbouLane& lane : tenbouLanes)
        for (int i = 0; i < lane.used; ++i) flying += lane.stick[i].active;
    ASSERT_GT(flying, 3);
    h.ScreenshotNextFrame("windows-payment-sticks");
    Frame();
    EXPECT_EQ(1, displayLayers.layerSticks);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(kDarkGreen, At(layoutTables.plateX[s] + 198, layoutTables.plateY[s] + 86)) << s;
    auto amount = [&](int s, uint32_t colour) {
        const int x = layoutTables.plateX[s] + 8, y = layoutTables.plateY[s] + 72;
        return CountNear(x, y, x + 100, y + 16, colour);
    };
    EXPECT_GT(amount(0, kLightBlue), 10);  // + 14000
    for (int s = 1; s < 4; ++s) EXPECT_GT(amount(s, kLightRed), 10) << s;
    // Every active stick is drawn where it now is: the table there is covered.
    for (const TenbouLane& lane : tenbouLanes)
        for (int i = 0; i < lane.used; ++i) {
            const TenbouParticle& p = lane.stick[i];
            if (!p.active) continue;
            const int x = p.spinStep == 0 ? static_cast<int>(p.x) : p.orbitX + static_cast<int>(p.x);
            const int y = p.spinStep == 0 ? static_cast<int>(p.y) : p.orbitY + static_cast<int>(p.y);
            EXPECT_TRUE(x > 136 && x < 664 && y > 80 && y < 500) << x << "," << y;
        }
}

TEST_F(WindowsTest, HideInputIsIgnoredWhileTheSticksFly) {
    QuietTable();
    paymentTable.pay[2][0] = 3000;
    sceneNumber = SCENE_PAYMENT;
    StartPaymentDisplay();
    flowState.state = 1;
    Frame(10);
    const double before = tenbouLanes[2].stick[0].y;
    ASSERT_EQ(1, tenbouLanes[2].stick[0].active);
    h.SetPad(PAD_C);
    Frame();
    EXPECT_DOUBLE_EQ(before + 20, tenbouLanes[2].stick[0].y);
    EXPECT_EQ(kDarkGreen, At(layoutTables.plateX[1] + 198, layoutTables.plateY[1] + 86));
    // Once the sticks have landed the hide input shows the table again.
    flowState.state = 3;
    Frame();
    EXPECT_NE(kDarkGreen, At(layoutTables.plateX[1] + 198, layoutTables.plateY[1] + 86));
}

TEST_F(WindowsTest, PointChangesOnlyForPayersAndPaidSeats) {
    QuietTable();
    paymentTable.pay[2][1] = 2000;
    paymentTable.bonus[1] = 1000;
    paymentTable.bonus[3] = 1000;  // a deposit alone shows nothing
    displayLayers.layerScorePlates = displayLayers.layerPayments = 1;
    Frame();
    auto amount = [&](int s, uint32_t colour) {
        const int x = layoutTables.plateX[s] + 8, y = layoutTables.plateY[s] + 72;
        return CountNear(x, y, x + 100, y + 16, colour);
    };
    EXPECT_GT(amount(1, kLightBlue), 10);
    EXPECT_GT(amount(2, kLightRed), 10);
    for (int s : {0, 3}) EXPECT_EQ(0, amount(s, kLightBlue) + amount(s, kLightRed)) << s;
}

// The sticks' two motions, drawn on a black screen one frame at a time.
// The flow moves the sticks (settlement_test); the drawing only shows each
// where it is, and moves none.
TEST_F(WindowsTest, SticksAreDrawnWhereTheyAre) {
    QuietTable();
    Frame();
    TenbouLane& lane = tenbouLanes[0];
    lane.used = 2;
    TenbouParticle& straight = lane.stick[0];
    straight = TenbouParticle{1, 0, 0, 0, -20, 400.0, 448.0, 0.0, 0.0, 3};
    TenbouParticle& orbit = lane.stick[1];
    orbit = TenbouParticle{1, 632, 468, 8, 8, -232.0, 0.0, 0.0, 0.0349, 1};
    const TenbouLane before = lane;
    plat::ClearScreen();
    DrawTenbou();
    EXPECT_EQ(0, std::memcmp(&before, &lane, sizeof lane));
    std::vector<uint32_t> px(800 * 600);
    plat::ReadScreen(px.data());
    EXPECT_NE(kBlack, Rgb(px[448 * 800 + 400]));
    EXPECT_NE(kBlack, Rgb(px[468 * 800 + 400]));  // the orbit's stick at (632 - 232, 468)
}

TEST_F(WindowsTest, SelectionScreenDrivenFromTheTitle) {
    ASSERT_TRUE(h.TapKey(KEY_RETURN));
    for (int i = 0; i < 200 && !(sceneNumber == SCENE_SELECTION && selectionState.state == kScreenActive); ++i) h.Step();
    ASSERT_EQ(SCENE_SELECTION, sceneNumber);
    ASSERT_EQ(kScreenActive, selectionState.state);
    h.TapPad(PAD_Z);      // card 0 chosen
    h.Step(20);
    h.TapPad(PAD_RIGHT);  // the cursor on card 1
    ASSERT_EQ(1, selectionState.selected[0]);
    ASSERT_EQ(1, selectionState.cursor);
    h.ScreenshotNextFrame("windows-selection");
    Frame();
    // A calm felt, not pure green; the chosen card on a broad yellow frame
    // with "選択中" under it, the cursor a blue ring outside its card: the
    // two differ in colour, place and width.
    EXPECT_TRUE(Near(At(34, 300), kFeltRgb));
    EXPECT_EQ(0, Count(32, 32, 768, 568, kGreen));
    for (int d : {1, 3, 5}) EXPECT_TRUE(Near(At(40 - d, 64 + 70), kYellow)) << d;
    EXPECT_GT(CountNear(40, 64 + 150, 180, 64 + 178, kYellow), 30);   // 選択中
    EXPECT_EQ(0, CountNear(200, 64 + 150, 340, 64 + 178, kYellow));   // not under the cursor's card
    for (int d : {9, 11}) EXPECT_TRUE(Near(At(200 + 140 + d, 64 + 70), kBlue)) << d;
    EXPECT_TRUE(Near(At(200 + 140 + 3, 64 + 70), kFeltRgb));           // no frame: not chosen
    EXPECT_TRUE(Near(At(360 + 139, 64 + 70), kFeltRgb));               // neither
    EXPECT_GT(CountNear(580, 0, 700, 28, kYellow), 30);                 // "あと 2 人"
    for (int x : {40, 200, 360, 520}) {                      // a portrait on every card
        const uint32_t c = At(x + 68, 64 + 68);
        EXPECT_FALSE(Near(c, kFeltRgb) || Near(c, kBlue)) << x;
    }
    EXPECT_TRUE(Near(At(690, 575), kWhite));                 // the profile box
    EXPECT_TRUE(Near(At(101, 500), 0x7f7f7f));               // its grey inner outline
    const int profileInk = Count(108, 432, 600, 512, kBlack);
    EXPECT_GT(profileInk, 50);
    // Another card's profile reads differently.
    h.Step(20);
    h.TapPad(PAD_RIGHT);
    Look();
    ASSERT_EQ(2, selectionState.cursor);
    EXPECT_NE(profileInk, Count(108, 432, 600, 512, kBlack));
}

// Down from the cards the cursor reaches "CPUの強さ"; Z switches it, the
// chosen box is yellow, and the characters of the game play at that strength.
TEST_F(WindowsTest, SelectionSwitchesTheCpuStrength) {
    preferencesRecord.CpuStrength = 0;
    ASSERT_TRUE(h.TapKey(KEY_RETURN));
    for (int i = 0; i < 200 && !(sceneNumber == SCENE_SELECTION && selectionState.state == kScreenActive); ++i) h.Step();
    ASSERT_EQ(kScreenActive, selectionState.state);
    const SelectionState& s = selectionState;
    const int y = s.strengthY;
    Look();
    EXPECT_GT(CountNear(s.strengthX[0], y, s.strengthX[0] + kStrengthBoxW, y + kStrengthBoxH, kYellow), 200);
    EXPECT_EQ(0, CountNear(s.strengthX[1] + 1, y + 1, s.strengthX[1] + kStrengthBoxW - 1, y + kStrengthBoxH - 1, kYellow));
    h.TapPad(PAD_DOWN);
    ASSERT_TRUE(s.strengthFocus);
    h.Step(20);
    h.TapPad(PAD_Z);
    EXPECT_EQ(1, preferencesRecord.CpuStrength);
    EXPECT_EQ(0, s.selectedCount);  // Z on the row chose no card
    h.ScreenshotNextFrame("windows-selection-strength");
    Frame();
    EXPECT_GT(CountNear(s.strengthX[1], y, s.strengthX[1] + kStrengthBoxW, y + kStrengthBoxH, kYellow), 200);
    EXPECT_EQ(0, CountNear(s.strengthX[0] + 1, y + 1, s.strengthX[0] + kStrengthBoxW - 1, y + kStrengthBoxH - 1, kYellow));
    EXPECT_TRUE(Near(At(200 - 7, y + 10), kBlue));  // the cursor ring around the row
    h.Step(20);
    h.TapPad(PAD_UP);
    EXPECT_FALSE(s.strengthFocus);
    for (int card = 0; card < 3; ++card) {
        h.Step(20);
        h.TapPad(PAD_Z);
        h.Step(20);
        h.TapPad(PAD_RIGHT);
    }
    for (int i = 0; i < 20 && s.state < 3; ++i) h.Step();
    ASSERT_EQ(3, s.state);
    for (const CPU_MASTAR* o : opponentTable) EXPECT_TRUE(o->Strong());
    preferencesRecord.CpuStrength = 0;
}

TEST_F(WindowsTest, RankingWithMarksOverThePlates) {
    QuietTable();
    const int32_t scores[4] = {31000, 27000, 27000, 15000};
    for (int s = 0; s < 4; ++s) seatState[s].score = scores[s];
    InitRanking();
    sceneNumber = SCENE_RANKING;
    Frame(14);  // the banner shrinks
    ASSERT_EQ(kRankingBannerDown, rankingState.state);
    // At rest the "対局終了" banner lies between the plates, over none:
    // taking it away changes no pixel of a plate.
    h.ScreenshotNextFrame("windows-ranking-banner");
    Frame();
    const std::vector<uint32_t> withBanner = px_;
    Sprite& banner = sprites[rankingState.bannerSprite];
    banner.active = 0;
    Frame();
    banner.active = 1;
    int bannerPixels = 0, overPlates = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (Rgb(withBanner[y * 800 + x]) == At(x, y)) continue;
            ++bannerPixels;
            for (int s = 0; s < 4; ++s) {
                const int px = layoutTables.plateX[s], py = layoutTables.plateY[s];
                if (x >= px && x < px + kPlateW && y >= py && y < py + kPlateH) {
                    ++overPlates;
                    if (overPlates < 5) ADD_FAILURE() << "banner over plate " << s << " at " << x << "," << y;
                }
            }
        }
    EXPECT_GT(bannerPixels, 5000);
    EXPECT_EQ(0, overPlates);
    h.TapKey(KEY_RETURN);
    Frame();
    ASSERT_EQ(kRankingMarksShown, rankingState.state);
    h.ScreenshotNextFrame("windows-ranking");
    Frame();
    for (int s = 0; s < 4; ++s) {
        const int x = layoutTables.plateX[s], y = layoutTables.plateY[s];
        EXPECT_EQ(kDarkGreen, At(x + 100, y + 60)) << s;
        const int ink = 40 * 64 - Count(x + 140, y + 58, x + 204, y + 98, kDarkGreen);
        EXPECT_GT(ink, 100) << s;  // the rank mark, centred at (184, 80)
        EXPECT_GT(CountNear(x + 8, y + 32, x + 80, y + 48, kWhite), 10) << s;  // the score
    }
    // Equal scores, equal marks; a different rank, a different mark. The
    // scaled marks may land on the pixel grid a little differently.
    auto differing = [&](int a, int b) {
        int n = 0;
        for (int dy = 0; dy < 40; ++dy)
            for (int dx = 0; dx < 64; ++dx) {
                const uint32_t p = At(layoutTables.plateX[a] + 140 + dx, layoutTables.plateY[a] + 58 + dy);
                const uint32_t q = At(layoutTables.plateX[b] + 140 + dx, layoutTables.plateY[b] + 58 + dy);
                for (int shift : {0, 8, 16}) {
                    const int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
                    if (d > 48 || d < -48) {
                        ++n;
                        break;
                    }
                }
            }
        return n;
    };
    EXPECT_LT(differing(1, 2), 60);
    EXPECT_GT(differing(0, 1), 200);
    EXPECT_GT(differing(3, 1), 200);
}

}  // namespace
