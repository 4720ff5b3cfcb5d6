// A run that does not draw, unpaced, as a simulation runs the game: the
// title with balloons (with voices) queued every few frames, the discard
// click played "to its end", clicks that skip balloons. Balloons advance in
// the frame's step, so every one shows and ends in order; nothing waits for
// real time. The wall time of the run is printed for the record, not tested.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/assets.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/title.h"
#include "harness.h"
#include "records/option_record.h"

namespace {

TEST(Headless, TenThousandTitleFramesWithBalloonsNeverStall) {
    AppHarness h;
    ASSERT_EQ(0, h.StartWithoutDrawing());
    optionRecord.MessageTime = 2;
    constexpr int kFrames = 10000;

    int queued = 0, nextToShow = 0, cursorMoves = 0, lastCursor = titleState.cursor;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        // Voiced balloons stay up to a click (every seventh frame) at least:
        // one every eighth frame keeps the queue short.
        if (frame % 8 == 0) {
            const int set = 1 + frame % 4;
            AddBalloon(frame % 3, std::to_string(queued++).c_str(), "", true,
                       assets.VoiceSet[set][VOICE_RON]);
        }
        if (frame % 50 == 0) PlayEffectToEnd(assets.seTan);
        // A held direction moves the title's cursor; a click off the menu
        // skips the balloon showing.
        h.SetPad(frame % 60 < 30 ? PAD_DOWN : 0);
        h.SetMouse(10, 10, frame % 7 == 0 ? MOUSE_LEFT : 0);
        ASSERT_TRUE(h.Step());
        if (shownBalloon >= 0) {
            const int number = std::stoi(balloons[shownBalloon].line1);
            ASSERT_TRUE(number == nextToShow || number == nextToShow + 1) << "frame " << frame;
            nextToShow = number;
        }
        if (titleState.cursor != lastCursor) ++cursorMoves;
        lastCursor = titleState.cursor;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d undrawn title frames with %d balloons: %.0f ms\n", kFrames, queued, ms);
    RecordProperty("wall_ms", static_cast<int>(ms));

    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_GT(cursorMoves, 100);
    // The last balloons (voiced: declarations, up for a second at least)
    // end within their time; none was lost on the way.
    h.Step(2 * (kDeclarationFrames + 1));
    EXPECT_FALSE(AnyBalloonActive());
    EXPECT_EQ(queued - 1, nextToShow);
}

}  // namespace
