// Balloons: the queue, the two-frame minimum, MessageTime, skipping by key
// or click, and the speaker's portrait flag, through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/assets.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/scene.h"
#include "harness.h"
#include "records/option_record.h"

namespace {

class BalloonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, h.Start());
        h.Step(2);
        // An empty scene, so that nothing but the balloons reacts to input.
        sceneNumber = 17;
        ResetBalloons();
    }
    // Frames until no balloon is active, at most limit.
    int FramesUntilQuiet(int limit = 1000) {
        int n = 0;
        while (AnyBalloonActive() && n < limit) {
            h.Step();
            ++n;
        }
        return n;
    }
    AppHarness h;
};

TEST_F(BalloonTest, UntouchedBalloonStaysMessageTimePlusOneFrames) {
    AddBalloon(0, "ロン！", "", false, 0);
    EXPECT_EQ(102, FramesUntilQuiet());
    optionRecord.MessageTime = 1;
    AddBalloon(kSpeakerPlayer, "ポン", "", false, 0);
    EXPECT_EQ(2, FramesUntilQuiet());
}

TEST_F(BalloonTest, QueuedBalloonsShowOneAfterAnother) {
    optionRecord.MessageTime = 21;
    AddBalloon(0, "一つ目", "", false, 0);
    AddBalloon(1, "二つ目", "", false, 0);
    h.Step();
    EXPECT_EQ(1, balloons[0].frames);
    EXPECT_EQ(0, balloons[1].frames);
    EXPECT_EQ(1, portraitSlots[0].speaking);
    EXPECT_EQ(0, portraitSlots[1].speaking);
    h.Step(21);
    // The first has ended; the second shows from the next frame.
    EXPECT_FALSE(balloons[0].active);
    EXPECT_EQ(1, currentBalloon);
    // Added while the second shows: queued behind it.
    AddBalloon(2, "三つ目", "", false, 0);
    EXPECT_TRUE(balloons[2].active);
    h.Step();
    EXPECT_EQ(1, balloons[1].frames);
    EXPECT_EQ(0, balloons[2].frames);
    EXPECT_TRUE(AnyBalloonActive());
    EXPECT_EQ(21 + 22, FramesUntilQuiet());
    h.Step();
    EXPECT_EQ(0, currentBalloon);  // the queue ran dry: back to record 0
}

TEST_F(BalloonTest, InputSkipsOnlyFromTheSecondFrame) {
    AddBalloon(0, "チー", "", false, 0);
    h.SetMouse(10, 10, MOUSE_LEFT);  // a click in the balloon's first frame
    h.Step();
    h.SetMouse(10, 10, 0);
    EXPECT_TRUE(AnyBalloonActive());
    h.Step();
    EXPECT_TRUE(AnyBalloonActive());
    h.TapPad(PAD_Z);
    EXPECT_FALSE(AnyBalloonActive());

    // Letters are not "any key"; Space is.
    AddBalloon(1, "リーチ", "", false, 0);
    h.Step(2);
    h.TapKey(30);
    EXPECT_TRUE(AnyBalloonActive());
    h.TapKey(57);
    EXPECT_FALSE(AnyBalloonActive());
}

TEST_F(BalloonTest, SoundPlaysOnceOnTheFirstFrame) {
    const int voice = assets.VoiceSet[1][VOICE_RON];
    AddBalloon(0, "ロン", "", true, voice);
    AddBalloon(0, "…", "", false, 12345);  // no sound flag: the handle is dropped
    EXPECT_EQ(0, balloons[1].sound);
    h.Step();
    EXPECT_EQ(voice, plat::LastSoundPlayed());
    PlayEffect(assets.seCursor);
    h.Step(5);
    EXPECT_EQ(assets.seCursor, plat::LastSoundPlayed());
}

TEST_F(BalloonTest, FullTableDropsNewBalloonsAndLongLinesAreCut) {
    for (int i = 0; i < kBalloonCount + 5; ++i) AddBalloon(i % 3, "x", "y", false, 0);
    int active = 0;
    for (const Balloon& b : balloons) active += b.active;
    EXPECT_EQ(kBalloonCount, active);
    ResetBalloons();
    const std::string longLine(300, 'a');
    AddBalloon(0, longLine.c_str(), nullptr, false, 0);
    EXPECT_EQ(kBalloonLineSize - 1, static_cast<int>(std::string(balloons[0].line1).size()));
    EXPECT_STREQ("", balloons[0].line2);
    // Wrapping past the last record is safe.
    ResetBalloons();
    currentBalloon = kBalloonCount - 1;
    AddBalloon(0, "end", "", false, 0);
    EXPECT_TRUE(balloons[kBalloonCount - 1].active);
    EXPECT_EQ(102, FramesUntilQuiet());
    EXPECT_EQ(0, currentBalloon);
}

TEST_F(BalloonTest, DrawnInEveryFrameItShowsIncludingTheLast) {
    optionRecord.MessageTime = 1;
    AddBalloon(0, "ロン", "それです", false, 0);  // the right seat's: at the band's right end
    const Balloon& b = balloons[0];
    EXPECT_EQ(kBalloonBand.x + kBalloonBand.w, b.x + b.width);
    EXPECT_EQ(2 * kBalloonPad + plat::GetTextWidth("それです"), b.width);
    auto boxShown = [&] { return (h.Pixel(b.x + b.width - 7, b.y + b.height / 2) & 0xffffff) == 0xffffff; };
    ASSERT_FALSE(boxShown());
    h.ScreenshotNextFrame("balloon");
    h.Step();
    EXPECT_TRUE(boxShown());
    h.Step();  // its second and last frame: ended by the tick, still drawn
    EXPECT_FALSE(AnyBalloonActive());
    EXPECT_TRUE(boxShown());
    h.Step();
    EXPECT_FALSE(boxShown());
}

}  // namespace

namespace {

// Batches queued while earlier balloons still show, for long enough that the
// queue wraps round the 100 records several times with records waiting: each
// balloon shows for its two frames and ends, strictly in the order queued.
TEST(BalloonQueue, BatchesQueuedWhileShowingWrapRoundTheTableInOrder) {
    AppHarness h;
    ASSERT_EQ(0, h.StartWithoutDrawing());
    h.Step(2);
    sceneNumber = 17;
    ResetBalloons();
    optionRecord.MessageTime = 1;

    constexpr int kTotal = 400;
    int queued = 0, batch = 0;
    auto waiting = [] {
        int n = 0;
        for (const Balloon& b : balloons) n += b.active;
        return n;
    };
    std::vector<int> shown;  // the number of the balloon shown, frame by frame
    for (int frame = 0; frame < 4 * kTotal && (queued < kTotal || AnyBalloonActive()); ++frame) {
        if (queued < kTotal && waiting() < 3) {
            const int size = 1 + (batch++ * 5) % 9;  // 1 to 9
            for (int i = 0; i < size && queued < kTotal; ++i, ++queued)
                AddBalloon(queued % 3, std::to_string(queued).c_str(), "", false, 0);
        }
        h.Step();
        if (shownBalloon >= 0) shown.push_back(std::stoi(balloons[shownBalloon].line1));
    }
    EXPECT_FALSE(AnyBalloonActive());
    ASSERT_EQ(2u * kTotal, shown.size());
    for (int i = 0; i < kTotal; ++i) {
        EXPECT_EQ(i, shown[2 * i]) << "frame " << 2 * i;
        EXPECT_EQ(i, shown[2 * i + 1]) << "frame " << 2 * i + 1;
    }
}

}  // namespace
