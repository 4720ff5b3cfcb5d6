// Held and edge queries, the any-key set, the pointer box test and the
// repeat rule, on the input record directly.
#include <gtest/gtest.h>

#include "app/input.h"
#include "records/option_record.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInput();
        SetDefaultOptions(optionRecord);
    }
    // The loop's end of frame: this frame becomes the previous one.
    void NextFrame() { SaveInputHistory(); }
};

TEST_F(InputTest, HeldKeyGivesExactlyOneEdge) {
    int edges = 0, held = 0;
    for (int frame = 0; frame < 10; ++frame) {
        inputState.keys[KEY_RETURN] = frame >= 2 && frame < 8;
        edges += CheckInput(INPUT_KEY, KEY_RETURN, true);
        held += CheckInput(INPUT_KEY, KEY_RETURN, false);
        NextFrame();
    }
    EXPECT_EQ(1, edges);
    EXPECT_EQ(6, held);
}

TEST_F(InputTest, PadAndMouseMasksMatchAnyBitAndEdgeNeedsAllBitsUp) {
    inputState.padBits = PAD_Z | PAD_LEFT;
    EXPECT_TRUE(CheckInput(INPUT_PAD, PAD_Z | PAD_X, true));
    EXPECT_FALSE(CheckInput(INPUT_PAD, PAD_X, false));
    inputState.prevPadBits = PAD_X;  // a bit of the mask was already down
    EXPECT_FALSE(CheckInput(INPUT_PAD, PAD_Z | PAD_X, true));
    EXPECT_TRUE(CheckInput(INPUT_PAD, PAD_Z | PAD_X, false));

    inputState.mouseButtons = MOUSE_RIGHT;
    EXPECT_TRUE(CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true));
    EXPECT_FALSE(CheckInput(INPUT_MOUSE, MOUSE_LEFT, false));
    EXPECT_FALSE(CheckInput(7, MOUSE_RIGHT, false));  // unknown device
    EXPECT_FALSE(CheckInput(INPUT_KEY, 300, false));   // out of the table
    EXPECT_FALSE(CheckInput(INPUT_KEY, -1, false));
}

TEST_F(InputTest, AnyKeyIsTheListedSetAndEdgesPerKey) {
    inputState.keys[30] = 1;  // the A key: letters are not in the set
    EXPECT_FALSE(CheckInput(INPUT_KEY, ANY_KEY, false));
    for (int key : {1, 14, 15, 28, 29, 42, 54, 57, 157, 200, 203, 205, 208}) {
        ResetInput();
        inputState.keys[key] = 1;
        EXPECT_TRUE(CheckInput(INPUT_KEY, ANY_KEY, true)) << key;
    }
    // Space held from before, Enter newly down: still an edge.
    ResetInput();
    inputState.keys[57] = inputState.prevKeys[57] = 1;
    EXPECT_FALSE(CheckInput(INPUT_KEY, ANY_KEY, true));
    inputState.keys[28] = 1;
    EXPECT_TRUE(CheckInput(INPUT_KEY, ANY_KEY, true));
}

TEST_F(InputTest, ZAndEnterTogetherAreOneConfirm) {
    inputState.padBits = PAD_Z;
    inputState.keys[KEY_RETURN] = 1;
    EXPECT_TRUE(ConfirmPressed());
    NextFrame();
    EXPECT_FALSE(ConfirmPressed());
}

TEST_F(InputTest, HitTestIsStrictOnEveryBorder) {
    // Box (100, 200) 144 x 24: inside means 100 < x < 244 and 200 < y < 224.
    struct Case { int x, y; bool hit; };
    const Case cases[] = {
        {101, 201, true}, {243, 223, true}, {100, 210, false}, {244, 210, false},
        {150, 200, false}, {150, 224, false}, {99, 210, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, HitTest(c.x, c.y, 1, 1, 100, 200, 144, 24)) << c.x << "," << c.y;
    // A box overlapping from the other side counts too.
    EXPECT_TRUE(HitTest(90, 190, 20, 20, 100, 200, 144, 24));
}

// Frames between cursor steps for a direction held from a still cursor.
std::vector<int> MoveFrames(int cursorSpeed, int frames) {
    optionRecord.CursorSpeed = cursorSpeed;
    inputState.padBits = PAD_DOWN;
    std::vector<int> moves;
    int counter = 100;  // the cursor has been still for a while
    for (int f = 0; f < frames; ++f) {
        const bool moved = RepeatAllows(PAD_DOWN, counter);
        if (moved) moves.push_back(f);
        counter = NextRepeatCounter(moved ? 0 : counter, moved);
        SaveInputHistory();
    }
    return moves;
}

// Frames where the cursor steps for taps: down for a frame, then up for
// `gap` frames, from a cursor that has just moved.
std::vector<int> TapFrames(int cursorSpeed, int taps, int gap) {
    optionRecord.CursorSpeed = cursorSpeed;
    std::vector<int> moves;
    int counter = 1;
    for (int f = 0; f < taps * (gap + 1); ++f) {
        inputState.padBits = f % (gap + 1) == 0 ? PAD_DOWN : 0;
        const bool moved = RepeatAllows(PAD_DOWN, counter);
        if (moved) moves.push_back(f);
        counter = NextRepeatCounter(counter, moved);
        SaveInputHistory();
    }
    return moves;
}

TEST_F(InputTest, RepeatRuleStepsEveryCursorSpeedPlusOneFrames) {
    EXPECT_EQ((std::vector<int>{0, 2, 4, 6}), MoveFrames(1, 8));
    EXPECT_EQ((std::vector<int>{0, 11, 22}), MoveFrames(10, 30));
    EXPECT_EQ((std::vector<int>{0, 6, 12}), MoveFrames(5, 15));
}

// Quick taps each step once, sooner than a held key repeats.
TEST_F(InputTest, EveryTapStepsOnceWhateverTheRepeatSpeed) {
    EXPECT_EQ((std::vector<int>{0, 2, 4}), TapFrames(5, 3, 1));
    EXPECT_EQ((std::vector<int>{0, 5, 10}), TapFrames(9, 3, 4));
}

TEST_F(InputTest, RepeatCounterNeverOverflows) {
    EXPECT_EQ(10001, NextRepeatCounter(32766, false));
    EXPECT_EQ(1, NextRepeatCounter(5000, true));
}

}  // namespace
