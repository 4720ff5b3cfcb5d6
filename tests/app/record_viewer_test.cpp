// The record viewer through the frame loop: a simulated game's record opened
// as --view-record opens it, stepped with the keys and the on-screen
// buttons. A step back then forward draws the same frame; the hands open on
// H; a damaged record shows its reason instead of a table; and after the
// record is loaded no frame allocates.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/layers.h"
#include "app/record_view.h"
#include "app/record_viewer.h"
#include "app/scene.h"
#include "harness.h"
#include "probes.h"
#include "records/table_state.h"
#include "sim.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int KEY_RIGHT = 205, KEY_LEFT = 203, KEY_H = 35, KEY_PAGE_DOWN = 209;

// A finished simulated game's record at path.
void WriteRecord(const std::string& dir) {
    SimOptions o;
    o.seed = 5;
    o.players[0] = o.players[2] = PlayerKind::Random;
    o.logDir = dir;
    o.rules.push_back({"LastRound", 0});
    for (const char* rule : {"NotenDealerLoses[0]", "NotenDealerLoses[1]"}) o.rules.push_back({rule, 1});
    const GameResult r = RunGame(o, 0);
    ASSERT_TRUE(r.finished);
}

class RecordViewerTest : public ::testing::Test {
protected:
    void Open(const std::string& path) {
        std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", path.c_str());
        recordViewRequest.deal = 0;
        recordViewAtStart = true;
        ASSERT_EQ(h.Start(), 0);
        recordViewAtStart = false;
        h.Step(2);
    }
    AppHarness h;
};

TEST_F(RecordViewerTest, StepsBothWaysOverTheSamePictures) {
    WriteRecord(h.dir());
    Open(h.dir() + "/0.json");
    h.ScreenshotNextFrame("record_viewer_start");
    h.Step();
    ASSERT_EQ(sceneNumber, SCENE_RECORD_VIEW);
    ASSERT_TRUE(displayLayers.layerTiles);
    // Fourteen steps in: the dealer has drawn and thrown several times.
    for (int i = 0; i < 14; ++i) h.TapKey(KEY_RIGHT);
    h.Step();
    const std::vector<uint32_t> there = h.Screen();
    int discards = 0;
    for (const Kawa& k : kawa) discards += k.count;
    EXPECT_GE(discards, 5);
    h.TapKey(KEY_LEFT);
    h.Step();
    EXPECT_NE(h.Screen(), there) << "a step back shows the table before the action";
    h.TapKey(KEY_RIGHT);
    h.Step();
    EXPECT_EQ(h.Screen(), there) << "back then forward lands on the same frame";

    // All hands open: the opposite seat's hand shows faces, the caption says so.
    h.ScreenshotNextFrame("record_viewer_closed");
    h.Step();
    const std::vector<uint32_t> closed = h.Screen();
    h.TapKey(KEY_H);
    h.ScreenshotNextFrame("record_viewer_open");
    h.Step();
    EXPECT_TRUE(tehai[2].faceUp[0] && tehai[1].faceUp[0] && tehai[3].faceUp[0]);
    int changed = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 200; x < 600; ++x) changed += closed[static_cast<size_t>(y * 800 + x)] != h.Screen()[static_cast<size_t>(y * 800 + x)];
    EXPECT_GT(changed, 500) << "the opposite hand's faces are drawn";
    // The on-screen "▶" button steps like the key.
    const int32_t before = tableState.wallLeft;
    const ViewButtonBox next = RecordViewButtonBox(kViewNext);
    for (int i = 0; i < 4; ++i) h.Click(next.x + 5, next.y + 5);
    EXPECT_LT(tableState.wallLeft, before);

    // After loading nothing a frame does allocates, stepping or jumping deals.
    allocations = 0;
    counting = true;
    for (int i = 0; i < 40; ++i) h.TapKey(KEY_RIGHT);
    h.TapKey(KEY_PAGE_DOWN);
    for (int i = 0; i < 10; ++i) h.TapKey(KEY_LEFT);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

TEST_F(RecordViewerTest, ADamagedRecordShowsItsReason) {
    const std::string path = h.dir() + "/bad.json";
    std::ofstream(path) << "{\"name\":[\"a\",\"b\",\"c\",\"d\"],\"log\":[[[0,0,0]]]}";
    Open(path);
    EXPECT_EQ(sceneNumber, SCENE_RECORD_VIEW);
    EXPECT_FALSE(displayLayers.layerTiles);
    h.ScreenshotNextFrame("record_viewer_damaged");
    h.Step();
    // The message box's black over the felt.
    EXPECT_TRUE(probes::Close(h.Pixel(45, 265), 0, 8));
    h.TapKey(1);  // Esc leaves for the list of records
    h.Step(300);
    EXPECT_EQ(sceneNumber, SCENE_RECORD_LIST);
}

}  // namespace
