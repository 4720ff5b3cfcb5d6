// Once the title is up, a frame allocates nothing on the heap: neither the
// game's code (counted through the replaced global operator new) nor SDL
// on the game thread (counted by the platform).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/preferences.h"
#include "app/toggles.h"
#include "app/record_shelf.h"
#include "harness.h"
#include "quiet_seat.h"
#include "record_fixtures.h"
#include "scripted_players.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/players.h"
#include "table/wall.h"

namespace {
std::atomic<long> newCount{0};
}

void* operator new(std::size_t n) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    newCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Every help at the table drawn, whatever the defaults are.
void AllHelpsOn() {
    for (const PreferenceKey& k : kPreferenceKeys) preferencesRecord.*k.field = 1;
}

TEST(FrameAllocation, TitleFramesAllocateNothing) {
    AppHarness h;
    ASSERT_EQ(0, h.Start());
    // Warm-up: every glyph and state the measured frames will use appears once.
    h.Step(3);
    for (int y : {480, 512, 544}) {
        h.SetMouse(330, y);
        h.Step();
    }
    AddBalloon(kSpeakerPlayer, "リーチ", "ロン！", false, 0);
    h.Step(3);
    ResetBalloons();
    h.Step(2);

    const long before = newCount.load();
    const uint64_t sdlBefore = plat::SdlAllocationCount();
    for (int i = 0; i < 120; ++i) {
        h.SetMouse(330, i % 2 ? 480 : 544);  // hover moves the cursor between items
        h.SetPad(i % 20 < 10 ? PAD_DOWN : 0);
        h.Step();
    }
    AddBalloon(kSpeakerPlayer, "リーチ", "ロン！", false, 0);
    h.Step(10);
    EXPECT_EQ(0, newCount.load() - before);
    EXPECT_EQ(0u, plat::SdlAllocationCount() - sdlBefore);
    EXPECT_TRUE(h.running());
}

// A deal drawn frame by frame, from the frame after its entry to the end of
// the drawn deal's banner and laid-down hands: every table layer, the key
// hints, the flashing box, the rotated banner and markers, the portraits.
TEST(FrameAllocation, DealFramesWithDrawingAllocateNothing) {
    AppHarness h;
    ASSERT_EQ(0, h.Start());
    AllHelpsOn();
    h.Step(2);
    QuietSeat seats[4];
    DealPlayer* saved[kPlayerSlots];
    for (int i = 0; i < kPlayerSlots; ++i) saved[i] = dealPlayers[i];
    ResetTableState();
    ResetFlowRecords();
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000;
        seatState[s].seatWind = s;
        seatState[s].opponentIndex = s;
        if (s > 0) {
            seats[s].seat = s;
            dealPlayers[s] = &seats[s];
        }
    }
    BuildPaiSet();
    // The player discards the drawn tile, passes every call and confirms results.
    bool pressed = false;
    auto frame = [&] {
        h.SetKey(KEY_BACK, false);
        h.SetKey(KEY_ESCAPE, false);
        h.SetPad(0);
        if (!pressed) {
            if (sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0) h.SetKey(KEY_BACK, true);
            if (sceneNumber == SCENE_PROMPT) h.SetKey(KEY_ESCAPE, true);
            if (sceneNumber >= SCENE_WIN && sceneNumber <= SCENE_DRAWN_DEAL) h.SetPad(PAD_Z);
        }
        pressed = !pressed;
        h.Step();
    };
    bool sawDrawnDeal = false;
    auto deal = [&](long* news, uint64_t* sdl) {
        appState.fadeOutCounter = 0;
        appState.nextSceneNumber = SCENE_DEAL_START;
        ChangeScene();
        frame();
        // Seat 1 in riichi from the start: its stick lies turned on the table.
        seatState[1].isRiichi = 1;
        seatState[1].score -= 1000;
        ++tableState.riichiSticks;
        const long before = newCount.load();
        const uint64_t sdlBefore = plat::SdlAllocationCount();
        for (int i = 0; i < 8000 && h.running() && sceneNumber != SCENE_PAYMENT; ++i) {
            frame();
            sawDrawnDeal = sawDrawnDeal || sceneNumber == SCENE_DRAWN_DEAL;
        }
        *news = newCount.load() - before;
        *sdl = plat::SdlAllocationCount() - sdlBefore;
        EXPECT_EQ(SCENE_PAYMENT, sceneNumber);
    };
    long news = 0;
    uint64_t sdl = 0;
    deal(&news, &sdl);  // warm-up: every glyph and texture state once
    tableState.dealer = 0;
    tableState.firstDealer = 3;  // the marker turned a quarter
    sawDrawnDeal = false;
    deal(&news, &sdl);
    EXPECT_TRUE(sawDrawnDeal);  // the banner turned in
    EXPECT_EQ(0, news);
    EXPECT_EQ(0u, sdl);
    for (int i = 0; i < kPlayerSlots; ++i) dealPlayers[i] = saved[i];
}

// A whole game played by keys (and the toggles) with every frame drawn, from the first frame
// of the title through the selection, the seat draw, every deal with its
// win or draw windows and payments, the ranking and the game record it
// writes, back to the title: no frame allocates. Glyphs, the record's
// buffer and every texture state are made before the first frame.
// Windowed at the picture's size, and full screen as a fresh Option.dat
// starts, where the picture is drawn on its own canvas and scaled into the
// display once a frame.
void PlayAWholeGameCountingAllocations(bool fullScreen) {
    AppHarness h;
    ASSERT_EQ(0, fullScreen ? h.StartFullScreen(20240607) : h.Start(20240607));
    ShortGameRules();
    AllHelpsOn();
    KeyboardPlayer player;
    std::ostringstream offenders;
    long total = 0;
    uint64_t sdlTotal = 0;
    int frames = 0, allocating = 0;
    bool ranked = false;
    for (; h.running() && frames < 40000 && !(ranked && sceneNumber == SCENE_TITLE); ++frames) {
        player.Act(h.input());
        // Every toggle on in every deal: they answer the player's draws, calls and wins.
        if (sceneNumber == SCENE_DEAL_START)
            for (uint8_t& on : tableToggles.on) on = 1;
        const uint32_t scene = sceneNumber;
        const long before = newCount.load();
        const uint64_t sdlBefore = plat::SdlAllocationCount();
        h.Step();
        const long news = newCount.load() - before;
        const uint64_t sdl = plat::SdlAllocationCount() - sdlBefore;
        ranked |= sceneNumber == SCENE_RANKING;
        if (news == 0 && sdl == 0) continue;
        total += news;
        sdlTotal += sdl;
        if (allocating++ < 20)
            offenders << " frame " << frames << " scene " << scene << "->" << sceneNumber << ": " << news << " new, "
                      << sdl << " SDL;";
    }
    ASSERT_TRUE(ranked) << "no end of the game within " << frames << " frames";
    EXPECT_EQ(SCENE_TITLE, sceneNumber);
    EXPECT_FALSE(std::filesystem::is_empty(h.dir() + "/logs")) << "the game record was written";
    EXPECT_EQ(0, total) << allocating << " frames allocated:" << offenders.str();
    EXPECT_EQ(0u, sdlTotal) << allocating << " frames allocated:" << offenders.str();
}

TEST(FrameAllocation, AWholeGameDrawnWindowedAllocatesNothing) { PlayAWholeGameCountingAllocations(false); }
TEST(FrameAllocation, AWholeGameDrawnFullScreenAllocatesNothing) { PlayAWholeGameCountingAllocations(true); }

}  // namespace

namespace {

// Once every record is read, the list and the statistics draw from what is
// held: scrolling, hovering and the screens' own text allocate nothing.
TEST(FrameAllocation, RecordScreenFramesAllocateNothingOnceRead) {
    AppHarness h;
    record_fixtures::MakeLogs(h.dir());
    ASSERT_EQ(0, h.Start());
    h.Step(2);
    const struct {
        int titleY;
        uint32_t scene;
    } screens[] = {{448, SCENE_RECORD_LIST}, {480, SCENE_STATS}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.scene);
        h.Click(330, screen.titleY);
        for (int i = 0; i < 2000 && (sceneNumber != screen.scene || !recordShelf.complete || appState.fadeInCounter > 0); ++i)
            h.Step();
        ASSERT_TRUE(recordShelf.complete);
        // Warm-up: every row shown once.
        for (int i = 0; i < 40; ++i) {
            h.SetPad(i < 20 ? PAD_DOWN : PAD_UP);
            h.Step(6);
        }
        h.SetPad(0);
        h.Step(2);
        const long before = newCount.load();
        const uint64_t sdlBefore = plat::SdlAllocationCount();
        for (int i = 0; i < 240; ++i) {
            h.SetPad(i % 120 < 60 ? PAD_DOWN : PAD_UP);
            h.SetMouse(300, 100 + (i % 17) * 24);
            if (i % 30 == 0) h.Wheel(i % 60 ? 1 : -1);
            h.Step();
        }
        h.SetPad(0);
        EXPECT_EQ(0, newCount.load() - before);
        EXPECT_EQ(0u, plat::SdlAllocationCount() - sdlBefore);
        h.TapKey(KEY_ESCAPE);
        h.Step(40);
        ASSERT_EQ(SCENE_TITLE, sceneNumber);
    }
}

}  // namespace
