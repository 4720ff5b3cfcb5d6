// Once the title is up, a frame allocates nothing on the heap: neither the
// game's code (counted through the replaced global operator new) nor SDL
// on the game thread (counted by the platform).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/app.h"
#include "app/balloon.h"
#include "app/input.h"
#include "harness.h"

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

}  // namespace
