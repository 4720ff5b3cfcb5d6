// Lifetime of the platform layer: SDL start-up and shutdown, the frame flip
// and its 60 Hz pacing, brightness, screenshots, screen read-back and the
// SDL allocation counter. Called by the frame loop.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/platform/platform_internal.h"

namespace plat {
namespace detail {

void ChooseDrawTarget() {
    auto& c = core();
    if (!c.renderer || !c.canvas) return;
    int ow = 0, oh = 0;
    SDL_GetWindowSizeInPixels(c.window, &ow, &oh);
    SDL_Texture* want = ow != kScreenWidth || oh != kScreenHeight ? c.canvas : nullptr;
    if (SDL_GetRenderTarget(c.renderer) != want) SDL_SetRenderTarget(c.renderer, want);
}

Core& core() {
    static Core c;
    return c;
}

}  // namespace detail

using detail::core;

namespace {

// --- Hang-up -----------------------------------------------------------------
// SDL turns SIGTERM and SIGINT into a quit. A closed terminal (SIGHUP) ends
// the game the same orderly way, so that the settings and the record are
// saved. As SDL does with its own, a handler the program set (or a hang-up
// ignored, as under nohup) is left alone.
volatile std::sig_atomic_t hangUp = 0;
bool hangUpTaken = false;

void RememberHangUp(int) { hangUp = 1; }

void TakeHangUp() {
    hangUp = 0;
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction sa {};
    sa.sa_handler = RememberHangUp;
    sigemptyset(&sa.sa_mask);
    hangUpTaken = sigaction(SIGHUP, &sa, nullptr) == 0;
}

void ReleaseHangUp() {
    if (!hangUpTaken) return;
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGHUP, &sa, nullptr);
    hangUpTaken = false;
}

// --- SDL allocation counting ---------------------------------------------
// SDL's allocator is routed through these wrappers so tests can prove that a
// frame allocates nothing. Only the Init thread counts: the audio thread
// allocates on its own schedule.
SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;
std::atomic<uint64_t> sdlAllocations{0};
thread_local bool isInitThread = false;

void* CountingMalloc(size_t size) {
    if (isInitThread) sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return realMalloc(size);
}
void* CountingCalloc(size_t n, size_t size) {
    if (isInitThread) sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return realCalloc(n, size);
}
void* CountingRealloc(void* p, size_t size) {
    if (isInitThread) sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return realRealloc(p, size);
}
void CountingFree(void* p) { realFree(p); }

// Installed once for the life of the process: memory SDL allocated before
// stays valid because the wrappers call the original allocator.
void InstallAllocationCounter() {
    static bool installed = false;
    isInitThread = true;
    if (installed) return;
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    if (SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, CountingFree) == 0)
        installed = true;
}

// --- Pacing ----------------------------------------------------------------
// Frame n of a run of paced frames is due at base + n / 60 s; counting from a
// base instead of adding rounded periods keeps the pace from drifting.
struct Pacer {
    uint64_t base = 0;
    uint64_t frame = 0;
    bool running = false;
};
Pacer pacer;

void WaitForNextTick() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (!pacer.running) {
        pacer = {now, 0, true};
    }
    ++pacer.frame;
    uint64_t due = pacer.base + pacer.frame * freq / 60;
    if (now > due + freq / 60) {
        // More than a frame late (a stall, a dragged window): start a new
        // run instead of racing to catch up.
        pacer = {now, 0, true};
        return;
    }
    while (now < due) {
        uint64_t ms = (due - now) * 1000 / freq;
        if (ms > 1) SDL_Delay(static_cast<uint32_t>(ms - 1));
        now = SDL_GetPerformanceCounter();
    }
}

char screenshotPath[512] = {};
bool screenshotPending = false;

// Reads what the window shows of the 800 x 600 canvas into a new surface of
// the output's size (so a rounding of the letterbox can never overrun it);
// *shown is the canvas's part of it. nullptr on failure.
SDL_Surface* ReadBackBuffer(uint32_t format, SDL_Rect* shown) {
    SDL_Renderer* r = core().renderer;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r, &ow, &oh) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, format);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(r, nullptr, format, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(r, &vp);
    SDL_RenderGetScale(r, &sx, &sy);
    shown->x = 0;
    shown->y = 0;
    shown->w = SDL_clamp(static_cast<int>(vp.w * sx + 0.5f), 1, ow);
    shown->h = SDL_clamp(static_cast<int>(vp.h * sy + 0.5f), 1, oh);
    return s;
}

void SaveScreenshot() {
    screenshotPending = false;
    SDL_Rect shown;
    SDL_Surface* s = ReadBackBuffer(SDL_PIXELFORMAT_RGB888, &shown);
    SDL_Surface* canvas =
        s ? SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, shown.w, shown.h, 32, s->pitch,
                                               SDL_PIXELFORMAT_RGB888)
          : nullptr;
    if (!canvas || IMG_SavePNG(canvas, screenshotPath) != 0)
        std::fprintf(stderr, "screenshot %s: %s\n", screenshotPath, SDL_GetError());
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(s);
}

// Left to itself, SDL falls back to a video driver that draws where no one
// sees it, and the game would run on unseen until killed (probing for
// Wayland on the way, which prints a complaint of its own). So unless the
// run names its drivers (tests and benches name the offscreen one), only
// drivers that can show a window are tried: X11 and Wayland where the
// environment names a display, and the console's. False when none opens,
// with the one line that says so written.
bool InitVideo() {
    auto named = [](const char* variable) {
        const char* v = std::getenv(variable);
        return v && *v ? v : nullptr;
    };
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!chosen) {
        char drivers[32] = "";
        if (named("DISPLAY")) SDL_strlcat(drivers, "x11,", sizeof drivers);
        if (named("WAYLAND_DISPLAY")) SDL_strlcat(drivers, "wayland,", sizeof drivers);
        SDL_strlcat(drivers, "kmsdrm", sizeof drivers);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0 ||
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
        return true;
    const char* display = named("DISPLAY") ? named("DISPLAY") : named("WAYLAND_DISPLAY");
    if (chosen) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    } else if (!display) {
        std::fprintf(stderr, "cannot open a window: no display (DISPLAY is not set)\n");
    } else {
        // The name as the user set it, but on one line.
        char shown[128];
        size_t i = 0;
        for (; display[i] && i + 1 < sizeof shown; ++i)
            shown[i] = static_cast<unsigned char>(display[i]) < 0x20 || display[i] == 0x7f ? '?' : display[i];
        shown[i] = '\0';
        std::fprintf(stderr, "cannot open a window: the display \"%s\" cannot be opened\n", shown);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return false;
}

}  // namespace

namespace {

// The renderer keeps a pool of queued draw commands and a vertex buffer that
// grow to the largest frame seen. Growing them once here, past any frame the
// game draws, keeps every later frame free of heap allocation.
void PrewarmRenderQueue(SDL_Renderer* renderer) {
    constexpr int kCommands = 6000;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (int i = 0; i < kCommands; ++i) {
        const SDL_Rect r{i % 800, 0, 1, 1};
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i & 1), 0, 0, 255);
        SDL_RenderFillRect(renderer, &r);
    }
    SDL_RenderFlush(renderer);
}

// The event queue keeps the entries of read events for later ones and
// allocates only past the most events ever waiting at once: a burst of
// them here leaves entries for every frame to come.
void PrewarmEventQueue() {
    constexpr int kEvents = 256;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    for (int i = 0; i < kEvents; ++i) SDL_PushEvent(&e);
    SDL_FlushEvent(SDL_USEREVENT);
}

}  // namespace

int Init(const Config& cfg) {
    auto& c = core();
    if (c.initialised) return 0;
    InstallAllocationCounter();

    // Without this SDL loads the OpenGL stack for the window surface: slower
    // start, slower frames and unsilenceable leak reports.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!InitVideo()) return kInitNoDisplay;
    c.initialised = true;
    TakeHangUp();
    c.paced = cfg.paced;
    c.barsW = c.barsH = 0;
    c.brightness = {};

    // Full screen is born at the display's size: under an X server whose
    // window manager ignores the full-screen request (or that has none) the
    // window would otherwise keep 800 x 600 while SDL draws for the whole
    // display, and the picture would be cropped. Later size changes reach
    // the renderer, which rescales the letterboxed canvas itself.
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight};
    if (cfg.fullScreen && SDL_GetDisplayBounds(0, &bounds) != 0)
        bounds = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight};
    const uint32_t flags = cfg.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS
                                          : SDL_WINDOW_RESIZABLE;
    c.window = SDL_CreateWindow(cfg.title ? cfg.title : "", bounds.x, bounds.y, bounds.w, bounds.h,
                                flags);
    if (!c.window) {
        std::fprintf(stderr, "cannot create the window: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    if (cfg.iconPath) {
        if (SDL_Surface* icon = detail::LoadBmpWithin(cfg.iconPath, cfg.iconWidth, cfg.iconHeight)) {
            SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
            SDL_SetWindowIcon(c.window, icon);
            SDL_FreeSurface(icon);
        } else {
            std::fprintf(stderr, "window icon %s: %s\n", cfg.iconPath, LoadError());
        }
    }
    c.renderer = SDL_CreateRenderer(c.window, -1, SDL_RENDERER_SOFTWARE |
                                                      (cfg.paced ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!c.renderer) c.renderer = SDL_CreateRenderer(c.window, -1, SDL_RENDERER_SOFTWARE);
    if (!c.renderer) {
        std::fprintf(stderr, "cannot create the renderer: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    SDL_RenderSetLogicalSize(c.renderer, kScreenWidth, kScreenHeight);
    // Vsync paces the game only on a 60 Hz display; elsewhere the timer does.
    SDL_RendererInfo info;
    SDL_DisplayMode mode;
    c.useVsync = cfg.paced && SDL_GetRendererInfo(c.renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                 SDL_GetWindowDisplayMode(c.window, &mode) == 0 && mode.refresh_rate == 60;
    SDL_ShowCursor(SDL_ENABLE);
    // In the window's own format: SDL scales between equal formats in one
    // pass, and through temporary surfaces otherwise.
    uint32_t format = SDL_GetWindowPixelFormat(c.window);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_RGB888;
    c.canvas = SDL_CreateTexture(c.renderer, format, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (c.canvas) {
        SDL_SetTextureBlendMode(c.canvas, SDL_BLENDMODE_NONE);
        // Its copy into the window is mapped now, not in the first frame.
        SDL_RenderCopy(c.renderer, c.canvas, nullptr, nullptr);
        SDL_RenderFlush(c.renderer);
    }
    detail::ChooseDrawTarget();
    PrewarmRenderQueue(c.renderer);
    PrewarmEventQueue();

    if (!detail::ImagesInit() || !detail::TextInit()) {
        Shutdown();
        return -1;
    }
    detail::AudioInit(cfg.midiFluidSynth, cfg.soundFont);
    detail::InputInit();

    pacer.running = false;
    ClearScreen();
    return 0;
}

void Shutdown() {
    auto& c = core();
    if (!c.initialised) return;
    detail::InputShutdown();
    detail::AudioShutdown();
    detail::TextShutdown();
    detail::ImagesShutdown();
    if (c.canvas) SDL_DestroyTexture(c.canvas);
    c.canvas = nullptr;
    if (c.renderer) SDL_DestroyRenderer(c.renderer);
    if (c.window) SDL_DestroyWindow(c.window);
    c.renderer = nullptr;
    c.window = nullptr;
    SDL_Quit();
    ReleaseHangUp();
    c.initialised = false;
    screenshotPending = false;
}

bool IsInitialised() { return core().initialised; }

void ClearScreen() {
    auto* r = core().renderer;
    if (!r) return;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

void Flip() {
    auto& c = core();
    if (!c.renderer) return;
    if (c.canvas && SDL_GetRenderTarget(c.renderer) == c.canvas) {
        SDL_SetRenderTarget(c.renderer, nullptr);
        // The letterbox bars, once per window size: nothing else draws there.
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(c.window, &w, &h);
        if (w != c.barsW || h != c.barsH) {
            SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
            SDL_RenderClear(c.renderer);
            c.barsW = w, c.barsH = h;
        }
        SDL_RenderCopy(c.renderer, c.canvas, nullptr, nullptr);
    }
    if (screenshotPending) SaveScreenshot();
    SDL_RenderPresent(c.renderer);
    detail::ChooseDrawTarget();
    if (c.paced && !c.useVsync) WaitForNextTick();
}

void Wait(int ms) {
    if (core().paced && ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
}

bool IsPaced() { return core().paced; }

void SetDrawBrightness(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    core().brightness = {clamp(r), clamp(g), clamp(b)};
}

void RequestScreenshot(const char* path) {
    if (!path) return;
    std::snprintf(screenshotPath, sizeof screenshotPath, "%s", path);
    screenshotPending = true;
}

bool ReadScreen(uint32_t* out) {
    auto* r = core().renderer;
    if (!r || !out) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    if ((sx == 1.0f && sy == 1.0f) || (core().canvas && SDL_GetRenderTarget(r) == core().canvas)) {
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out, kScreenWidth * 4) != 0)
            return false;
    } else {
        // A scaled window: sample what it shows back to 800 x 600.
        SDL_Rect shown;
        SDL_Surface* s = ReadBackBuffer(SDL_PIXELFORMAT_ARGB8888, &shown);
        if (!s) return false;
        for (int y = 0; y < kScreenHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + (y * shown.h / kScreenHeight) * s->pitch);
            for (int x = 0; x < kScreenWidth; ++x)
                out[y * kScreenWidth + x] = row[x * shown.w / kScreenWidth];
        }
        SDL_FreeSurface(s);
    }
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) out[i] |= 0xff000000u;
    return true;
}

const char* BaseDir() {
    static char dir[4096] = {};  // PATH_MAX: the longest the system gives
    if (dir[0] == '\0') {
        if (char* p = SDL_GetBasePath()) {
            std::snprintf(dir, sizeof dir, "%s", p);
            SDL_free(p);
        } else {
            std::snprintf(dir, sizeof dir, "./");
        }
    }
    return dir;
}

uint64_t SdlAllocationCount() { return sdlAllocations.load(std::memory_order_relaxed); }

namespace {
char loadError[512] = {};
}  // namespace

const char* LoadError() { return loadError; }

namespace detail {

bool HangUpArrived() { return hangUp != 0; }

int LoadFailed(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(loadError, sizeof loadError, format, args);
    va_end(args);
    return -1;
}

}  // namespace detail

}  // namespace plat
