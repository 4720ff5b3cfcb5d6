// Tests of the platform layer, headless (offscreen video, dummy audio): the
// drawing results read back from the screen, text allocation, the key and
// pad translation fed through SDL's event queue, a virtual controller, audio
// fallback and screenshots. Fixture files are generated.
#include <SDL.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/platform.h"
#include "app/platform/platform_internal.h"

// Counts C++ heap allocations so the text test can prove a frame needs none.
namespace {
std::atomic<uint64_t> cppAllocations{0};
}
void* operator new(std::size_t n) {
    cppAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Out of line: inlined next to a visible operator new, the compiler pairs
// that new with this free and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

struct Rgb {
    uint8_t r, g, b;
};

fs::path TempDir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("platform_test_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Removes the fixture files when the test program ends.
struct TempDirCleanup : ::testing::Environment {
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(TempDir(), ec);
    }
};
const auto* const cleanup = ::testing::AddGlobalTestEnvironment(new TempDirCleanup);

// Writes a 24-bit BMP of w x h pixels given row by row.
std::string WriteBmp(const char* name, int w, int h, const std::vector<Rgb>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = px[y * w + x].r;
            p[1] = px[y * w + x].g;
            p[2] = px[y * w + x].b;
        }
    std::string path = (TempDir() / name).string();
    EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

std::string WriteSolidBmp(const char* name, int w, int h, Rgb c) {
    return WriteBmp(name, w, h, std::vector<Rgb>(w * h, c));
}

// A 22050 Hz mono 16-bit WAV of a square wave lasting ms milliseconds.
std::string WriteWav(const char* name, int ms) {
    const uint32_t samples = 22050u * ms / 1000, bytes = samples * 2;
    std::string path = (TempDir() / name).string();
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(22050), u32(44100), u16(2), u16(16), f.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16((i / 25) % 2 ? 4000 : static_cast<uint16_t>(-4000));
    return path;
}

// A Standard MIDI File of one middle C on a GM program, ticks long (480 a
// quarter note, 120 beats a minute).
std::string WriteMidi(const char* name, uint8_t program = 0, uint16_t ticks = 480) {
    const auto lengthHigh = static_cast<unsigned char>(0x80 | (ticks >> 7)),
               lengthLow = static_cast<unsigned char>(ticks & 0x7f);
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0,  // format 0, 480 per quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 16,
        0x00, 0xc0, program, 0x00, 0x90, 60, 100, lengthHigh, lengthLow, 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00,
    };
    std::string path = (TempDir() / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path;
}

class Platform : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Config cfg;
        cfg.title = "テスト";
        cfg.paced = false;
        ASSERT_EQ(plat::Init(cfg), 0);
        screen.resize(plat::kScreenWidth * plat::kScreenHeight);
    }
    void TearDown() override { plat::Shutdown(); }

    void Read() { ASSERT_TRUE(plat::ReadScreen(screen.data())); }
    Rgb At(int x, int y) const {
        uint32_t p = screen[y * plat::kScreenWidth + x];
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    }
    void ExpectAt(int x, int y, Rgb c) const {
        Rgb a = At(x, y);
        EXPECT_TRUE(a.r == c.r && a.g == c.g && a.b == c.b)
            << "at (" << x << ", " << y << "): got " << int(a.r) << "," << int(a.g) << ","
            << int(a.b) << " want " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }

    std::vector<uint32_t> screen;
};

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255}, kGround{50, 60, 70};

TEST_F(Platform, BlackIsSkippedOnlyByTransparentDraws) {
    // 3 x 2: black, red, green / blue, black, white.
    int h = plat::LoadImage(WriteBmp("key.bmp", 3, 2, {kBlack, kRed, kGreen, kBlue, kBlack, kWhite}).c_str());
    ASSERT_GE(h, 0);
    int w = 0, hh = 0;
    ASSERT_TRUE(plat::GetImageSize(h, &w, &hh));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(hh, 2);
    plat::DrawBox(0, 0, 100, 100, plat::Color(kGround.r, kGround.g, kGround.b), true);
    plat::DrawImage(10, 10, h, true);
    plat::DrawImage(20, 10, h, false);
    Read();
    const Rgb want[] = {kBlack, kRed, kGreen, kBlue, kBlack, kWhite};
    for (int i = 0; i < 6; ++i) {
        int x = i % 3, y = i / 3;
        bool black = want[i].r == 0 && want[i].g == 0 && want[i].b == 0;
        ExpectAt(10 + x, 10 + y, black ? kGround : want[i]);
        ExpectAt(20 + x, 10 + y, want[i]);
    }
    ExpectAt(13, 10, kGround);  // nothing drawn past the image
}

TEST_F(Platform, DivImageCellsRowByRowAndSwap) {
    // A 3 x 2 sheet of 2 x 2 cells: red, green, blue / white, grey, (unused).
    const Rgb cells[] = {kRed, kGreen, kBlue, kWhite, {90, 90, 90}, {1, 2, 3}};
    std::vector<Rgb> px(6 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) px[y * 6 + x] = cells[(y / 2) * 3 + x / 2];
    std::string sheet = WriteBmp("sheet.bmp", 6, 4, px);
    int h[5];
    ASSERT_EQ(plat::LoadDivImage(sheet.c_str(), 5, 3, 2, 2, 2, h), 0);
    int w = 0, hh = 0;
    ASSERT_TRUE(plat::GetImageSize(h[4], &w, &hh));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(hh, 2);
    plat::SwapImages(h[0], h[4]);
    for (int i = 0; i < 5; ++i) plat::DrawImage(10 * i, 0, h[i], false);
    Read();
    const Rgb want[] = {cells[4], kGreen, kBlue, kWhite, kRed};
    for (int i = 0; i < 5; ++i) {
        ExpectAt(10 * i, 0, want[i]);
        ExpectAt(10 * i + 1, 1, want[i]);
        ExpectAt(10 * i + 2, 0, kBlack);
    }

    int untouched[2] = {-7, -7};
    EXPECT_EQ(plat::LoadDivImage(sheet.c_str(), 2, 4, 1, 2, 2, untouched), -1);  // wider than the sheet
    EXPECT_EQ(plat::LoadDivImage((TempDir() / "missing.bmp").c_str(), 2, 2, 1, 2, 2, untouched), -1);
    EXPECT_EQ(untouched[0], -7);
    EXPECT_EQ(plat::LoadImage((TempDir() / "missing.bmp").c_str()), -1);
}

// Writes raw bytes as a fixture file.
std::string WriteBytes(const char* name, const std::vector<uint8_t>& bytes) {
    std::string path = (TempDir() / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

void PutLittleEndian(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP of `size` bytes whose header claims w x h pixels of 24 bits, with
// the info header of `infoSize` bytes (12: the old one, 16-bit sizes).
std::vector<uint8_t> LyingBmp(int32_t w, int32_t h, size_t size = 100, uint32_t infoSize = 40) {
    std::vector<uint8_t> b(size);
    b[0] = 'B', b[1] = 'M';
    PutLittleEndian(b, 2, static_cast<uint32_t>(size), 4);
    PutLittleEndian(b, 10, 14 + infoSize, 4);
    PutLittleEndian(b, 14, infoSize, 4);
    if (infoSize == 12) {
        PutLittleEndian(b, 18, static_cast<uint32_t>(w), 2), PutLittleEndian(b, 20, static_cast<uint32_t>(h), 2);
        PutLittleEndian(b, 22, 1, 2), PutLittleEndian(b, 24, 24, 2);
    } else {
        PutLittleEndian(b, 18, static_cast<uint32_t>(w), 4), PutLittleEndian(b, 22, static_cast<uint32_t>(h), 4);
        PutLittleEndian(b, 26, 1, 2), PutLittleEndian(b, 28, 24, 2);
    }
    return b;
}

// Damaged pictures through the real loaders: a header may claim any size,
// and a loader that believed it would allocate for it (16 GB for a 100-byte
// file claiming 60000 x 60000) before reading a row. Each is refused at
// once with its reason, and so is a picture larger than the caller allows;
// the window icon likewise, and the window opens without it.
TEST_F(Platform, PicturesWithLyingHeadersAreRefusedBeforeAnythingIsAllocated) {
    const std::vector<uint8_t> good = [] {
        const std::string path = WriteSolidBmp("good.bmp", 16, 16, kRed);
        std::ifstream f(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int maxW, maxH;
    };
    const Case cases[] = {
        {"60000 x 60000 in 100 bytes", LyingBmp(60000, 60000), 800, 600},
        {"30000 x 30000 in 100 bytes", LyingBmp(30000, 30000), 800, 600},
        {"one column wider than allowed", LyingBmp(801, 600, 801 * 600 * 3 + 54), 800, 600},
        {"a picture larger than its entry", good, 15, 16},
        {"a width of -16", LyingBmp(-16, 16), 800, 600},
        {"no width", LyingBmp(0, 16), 800, 600},
        {"a height of -2^31", LyingBmp(16, INT32_MIN), 800, 600},
        {"the old header claiming 65535 x 65535", LyingBmp(65535, 65535, 100, 12), 800, 600},
        {"the pixels cut short", std::vector<uint8_t>(good.begin(), good.begin() + 300), 800, 600},
        {"only a file header", std::vector<uint8_t>(good.begin(), good.begin() + 14), 800, 600},
        {"not a BMP", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, 800, 600},
        {"empty", {}, 800, 600},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteBytes(("damaged-" + std::to_string(n++) + ".bmp").c_str(), c.bytes);
        EXPECT_EQ(-1, plat::LoadImage(path.c_str(), false, c.maxW, c.maxH));
        const std::string why = plat::LoadError();
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(std::string::npos, why.find('\n')) << why;
    }
    EXPECT_GE(plat::LoadImage(WriteBytes("fits.bmp", good).c_str(), false, 16, 16), 0);
    // A sheet is the size of its grid: one larger is refused too.
    int cells[4] = {-7, -7, -7, -7};
    EXPECT_EQ(-1, plat::LoadDivImage(WriteBytes("sheet-large.bmp", good).c_str(), 4, 2, 2, 7, 8, cells));
    EXPECT_NE(std::string::npos, std::string(plat::LoadError()).find("16 x 16")) << plat::LoadError();
    EXPECT_EQ(0, plat::LoadDivImage(WriteBytes("sheet.bmp", good).c_str(), 4, 2, 2, 8, 8, cells));

    plat::Shutdown();
    plat::Config cfg;
    cfg.paced = false;
    const std::string icon = WriteBytes("icon.bmp", LyingBmp(60000, 60000));
    cfg.iconPath = icon.c_str();
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, plat::Init(cfg));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("window icon " + icon + ": its header claims 60000 x 60000")) << err;
}

TEST_F(Platform, RotationIsClockwiseAboutThePivotAndScaled) {
    int h = plat::LoadImage(WriteSolidBmp("bar.bmp", 20, 10, kRed).c_str());
    ASSERT_GE(h, 0);
    // Pivot at the middle of the left edge, a quarter turn, double size: the
    // 40 x 20 bar hangs down from (100, 100), 20 wide.
    plat::DrawImageRotatedPivot(100, 100, 0, 5, 2.0, std::numbers::pi / 2, h, true);
    // Centred: a half-size bar around (300, 300), turned upright.
    plat::DrawImageRotated(300, 300, 0.5, std::numbers::pi / 2, h, true);
    Read();
    ExpectAt(100, 103, kRed);
    ExpectAt(92, 120, kRed);
    ExpectAt(108, 137, kRed);
    ExpectAt(100, 96, kBlack);   // counter-clockwise would draw here
    ExpectAt(113, 120, kBlack);  // wider than scaled
    ExpectAt(100, 143, kBlack);  // longer than scaled
    ExpectAt(300, 297, kRed);
    ExpectAt(300, 303, kRed);
    ExpectAt(306, 300, kBlack);
    ExpectAt(300, 308, kBlack);
}

TEST_F(Platform, BrightnessScalesImagesBoxesAndText) {
    int h = plat::LoadImage(WriteSolidBmp("white.bmp", 4, 4, kWhite).c_str());
    ASSERT_GE(h, 0);
    plat::SetDrawBrightness(128, 255, 64);
    plat::DrawImage(0, 0, h, false);
    plat::DrawBox(10, 0, 14, 4, plat::Color(255, 255, 255), true);
    plat::DrawText(20, 0, "■", plat::Color(255, 255, 255));
    plat::DrawImageStretched(40, 0, 48, 8, h, true);
    plat::SetDrawBrightness(255, 255, 255);
    plat::DrawBox(60, 0, 64, 4, plat::Color(200, 100, 50), true);
    Read();
    const Rgb dim{128, 255, 64};
    ExpectAt(1, 1, dim);
    ExpectAt(11, 1, dim);
    ExpectAt(44, 4, dim);
    ExpectAt(61, 1, {200, 100, 50});
    Rgb brightest{0, 0, 0};
    for (int y = 0; y < 16; ++y)
        for (int x = 20; x < 36; ++x)
            if (At(x, y).g > brightest.g) brightest = At(x, y);
    EXPECT_EQ(brightest.r, 128);
    EXPECT_EQ(brightest.g, 255);
    EXPECT_EQ(brightest.b, 64);
}

TEST_F(Platform, BoxOutlineIsOnePixelInsideExclusiveCorners) {
    plat::DrawBox(10, 10, 20, 15, plat::Color(0, 0, 255), false);
    Read();
    ExpectAt(10, 10, kBlue);
    ExpectAt(19, 14, kBlue);
    ExpectAt(15, 12, kBlack);
    ExpectAt(20, 10, kBlack);
    ExpectAt(10, 15, kBlack);
}

// Bounds of the pixels that are not black.
struct Bounds {
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
};
Bounds InkBounds(const std::vector<uint32_t>& s, uint32_t onlyColour = 0) {
    Bounds b;
    for (int y = 0; y < plat::kScreenHeight; ++y)
        for (int x = 0; x < plat::kScreenWidth; ++x) {
            uint32_t p = s[y * plat::kScreenWidth + x] & 0xffffff;
            if (p == 0 || (onlyColour && p != onlyColour)) continue;
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    return b;
}

TEST_F(Platform, TextPlacementOutlineAndBadBytes) {
    EXPECT_EQ(plat::GetTextWidth("AB"), 16);  // 16 px face: half-width advance 8
    EXPECT_EQ(plat::GetTextWidth("雀荘"), 32);
    // Malformed UTF-8 draws nothing for the bad bytes and stays in bounds:
    // a stray continuation, an overlong form, a truncated sequence.
    EXPECT_EQ(plat::GetTextWidth("\x80" "A\xc0\xaf" "B\xe9\x9b"), 16);
    plat::DrawText(100, 100, "\xff\xfe\xe9", plat::Color(255, 255, 255));
    Read();
    EXPECT_EQ(InkBounds(screen).x1, -1);

    plat::ClearScreen();
    plat::DrawText(100, 100, "雀荘", plat::Color(255, 255, 255));
    Read();
    Bounds b = InkBounds(screen);
    // Around the ink the glyph cells are transparent.
    plat::DrawBox(0, 0, 800, 600, plat::Color(kGround.r, kGround.g, kGround.b), true);
    plat::DrawText(100, 100, "雀荘", plat::Color(255, 255, 255));
    Read();
    ExpectAt(100, 100, kGround);
    ExpectAt(131, 115, kGround);
    EXPECT_GE(b.x0, 100);
    EXPECT_LE(b.x1, 131);
    EXPECT_GE(b.y0, 100);
    EXPECT_LE(b.y1, 115);
    EXPECT_GT(b.x1 - b.x0, 20);

    int edged = plat::CreateFont(24, plat::kFontAntialiasedEdge);
    ASSERT_GE(edged, 0);
    plat::ClearScreen();
    plat::DrawText(200, 200, "亭", plat::Color(255, 255, 255), edged, plat::Color(0, 0, 0));
    Read();
    Bounds fill = InkBounds(screen);
    plat::ClearScreen();
    plat::DrawText(200, 200, "亭", plat::Color(255, 255, 255), edged, plat::Color(0, 0, 255));
    Read();
    Bounds all = InkBounds(screen);
    ASSERT_GE(fill.x1, 0);
    // The outline rings the glyph by its 2 px width on every side.
    EXPECT_NEAR(fill.x0 - all.x0, 2, 1);
    EXPECT_NEAR(all.x1 - fill.x1, 2, 1);
    EXPECT_NEAR(fill.y0 - all.y0, 2, 1);
    EXPECT_NEAR(all.y1 - fill.y1, 2, 1);
    EXPECT_GE(all.x0, 200);
    EXPECT_GE(all.y0, 200);
}

TEST_F(Platform, FrameOfSeenTextAndImagesAllocatesNothing) {
    int big = plat::CreateFont(48, plat::kFontPlain);
    int edged = plat::CreateFont(24, plat::kFontAntialiasedEdge);
    const std::string tile = WriteSolidBmp("tile.bmp", 25, 35, {200, 180, 20});
    int keyed = plat::LoadImage(tile.c_str(), true), opaque = plat::LoadImage(tile.c_str(), false);
    ASSERT_GE(keyed, 0);
    ASSERT_GE(opaque, 0);
    plat::RawInput in;
    // Pictures, each drawn the way it was loaded for, and strings in several
    // colours, under full, held and fading brightness: every state SDL keeps
    // per texture, all of them from the first frame.
    auto frame = [&] {
        plat::ProcessMessages();
        plat::ReadInput(&in);
        plat::ClearScreen();
        plat::DrawImage(10, 10, keyed, true);
        plat::DrawImage(40, 10, opaque, false);
        plat::DrawText(10, 130, "ゲーム開始", plat::Color(0, 0, 0), edged, plat::Color(0, 0, 0));
        plat::SetDrawBrightness(250, 250, 250);
        plat::DrawImage(10, 60, keyed, true);
        plat::DrawImage(40, 60, opaque, false);
        plat::DrawText(10, 190, "ロン", plat::Color(255, 255, 255), big);
        plat::SetDrawBrightness(200, 200, 200);
        plat::DrawImage(10, 10, keyed, true);
        plat::DrawImage(40, 10, opaque, false);
        plat::DrawBox(0, 0, 50, 50, plat::Color(1, 2, 3), false);
        plat::DrawText(10, 100, "雀荘「青嵐亭」 Score 12,000点", plat::Color(255, 255, 0));
        plat::DrawText(10, 130, "ゲーム開始", plat::Color(255, 255, 255), edged, plat::Color(1, 1, 1));
        plat::DrawText(10, 160, "ロン", plat::Color(255, 0, 0), big);
        plat::SetDrawBrightness(255, 255, 255);
        plat::DrawText(10, 220, "ロン", plat::Color(255, 255, 255), big);
        plat::Flip();
    };
    frame();
    const uint64_t cpp = cppAllocations.load(), sdl = plat::SdlAllocationCount();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cppAllocations.load() - cpp, 0u);
    EXPECT_EQ(plat::SdlAllocationCount() - sdl, 0u);
}

void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

TEST_F(Platform, KeysMapToGameKeyCodesAndPadBits) {
    struct Case {
        SDL_Scancode sc;
        std::vector<int> codes;
        uint32_t pad;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, {1}, 4096},       {SDL_SCANCODE_1, {2}, 0},
        {SDL_SCANCODE_0, {11}, 0},              {SDL_SCANCODE_MINUS, {12}, 0},
        {SDL_SCANCODE_EQUALS, {13, 144}, 0},    {SDL_SCANCODE_BACKSLASH, {43, 125}, 0},
        {SDL_SCANCODE_INTERNATIONAL3, {125}, 0}, {SDL_SCANCODE_BACKSPACE, {14}, 0},
        {SDL_SCANCODE_TAB, {15}, 0},            {SDL_SCANCODE_RETURN, {28}, 16},
        {SDL_SCANCODE_KP_ENTER, {156}, 16},      {SDL_SCANCODE_LCTRL, {29}, 0},
        {SDL_SCANCODE_RCTRL, {157}, 0},         {SDL_SCANCODE_LSHIFT, {42}, 0},
        {SDL_SCANCODE_RSHIFT, {54}, 0},         {SDL_SCANCODE_SPACE, {57}, 8192},
        {SDL_SCANCODE_F1, {59}, 0},             {SDL_SCANCODE_F5, {63}, 0},
        {SDL_SCANCODE_F11, {87}, 0},            {SDL_SCANCODE_F12, {88}, 0},
        {SDL_SCANCODE_Z, {44}, 16},             {SDL_SCANCODE_X, {45}, 32},
        {SDL_SCANCODE_C, {46}, 64},             {SDL_SCANCODE_A, {30}, 128},
        {SDL_SCANCODE_S, {31}, 256},            {SDL_SCANCODE_D, {32}, 512},
        {SDL_SCANCODE_Q, {16}, 1024},           {SDL_SCANCODE_W, {17}, 2048},
        {SDL_SCANCODE_P, {25}, 0},              {SDL_SCANCODE_L, {38}, 0},
        {SDL_SCANCODE_M, {50}, 0},              {SDL_SCANCODE_DOWN, {208}, 1},
        {SDL_SCANCODE_LEFT, {203}, 2},          {SDL_SCANCODE_RIGHT, {205}, 4},
        {SDL_SCANCODE_UP, {200}, 8},            {SDL_SCANCODE_KP_2, {80}, 1},
        {SDL_SCANCODE_KP_4, {75}, 2},           {SDL_SCANCODE_KP_6, {77}, 4},
        {SDL_SCANCODE_KP_8, {72}, 8},           {SDL_SCANCODE_KP_7, {71}, 0},
        {SDL_SCANCODE_KP_PERIOD, {83}, 0},      {SDL_SCANCODE_KP_MULTIPLY, {55}, 0},
        {SDL_SCANCODE_HOME, {199}, 0},          {SDL_SCANCODE_PAGEUP, {201}, 0},
        {SDL_SCANCODE_END, {207}, 0},           {SDL_SCANCODE_PAGEDOWN, {209}, 0},
        {SDL_SCANCODE_INSERT, {210}, 0},        {SDL_SCANCODE_DELETE, {211}, 0},
    };
    plat::RawInput in;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sc));
        PushKey(c.sc, true);
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        int down = 0;
        for (int k = 0; k < 256; ++k) down += in.keys[k] != 0;
        EXPECT_EQ(down, static_cast<int>(c.codes.size()));
        for (int code : c.codes) EXPECT_NE(in.keys[code], 0) << code;
        EXPECT_EQ(in.padBits, c.pad);
        PushKey(c.sc, false);
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        for (int code : c.codes) EXPECT_EQ(in.keys[code], 0) << code;
        EXPECT_EQ(in.padBits, 0u);
    }
    // Scancodes beyond SDL's table are ignored, not written out of bounds.
    PushKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5), true);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(in.keys[k], 0);
    EXPECT_EQ(plat::detail::KeyCodeForScancode(-1), 0);
    EXPECT_EQ(plat::detail::KeyCodeForScancode(100000), 0);
}

TEST_F(Platform, PointerIsInLogicalPixelsAndButtonsAreBits) {
    SDL_Window* win = plat::detail::core().window;
    const uint32_t id = SDL_GetWindowID(win);
    auto push = [&](uint32_t type, int x, int y, uint8_t button) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.windowID = id, e.button.x = x, e.button.y = y, e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    };
    plat::RawInput in;
    push(SDL_MOUSEMOTION, 123, 456, 0);
    push(SDL_MOUSEBUTTONDOWN, 123, 456, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONDOWN, 123, 456, SDL_BUTTON_MIDDLE);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.pointerX, 123);
    EXPECT_EQ(in.pointerY, 456);
    EXPECT_EQ(in.mouseButtons, 5u);
    push(SDL_MOUSEBUTTONUP, 123, 456, SDL_BUTTON_LEFT);
    push(SDL_MOUSEBUTTONDOWN, 123, 456, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.mouseButtons, 6u);

    // A window twice the size (letterbox-free) halves window coordinates.
    SDL_SetWindowSize(win, 1600, 1200);
    ASSERT_TRUE(plat::ProcessMessages());
    push(SDL_MOUSEMOTION, 800, 601, 0);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.pointerX, 400);
    EXPECT_EQ(in.pointerY, 300);
}

// A press and release that both arrive between two frames (a touchpad tap,
// a quick key) must still read as down for exactly one frame.
TEST_F(Platform, TapBetweenFramesReadsAsOneFrameDown) {
    const uint32_t id = SDL_GetWindowID(plat::detail::core().window);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id, e.button.x = 10, e.button.y = 10, e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, false);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::RawInput in;
    plat::ReadInput(&in);
    EXPECT_EQ(in.mouseButtons, 1u);
    EXPECT_NE(in.keys[28], 0);
    EXPECT_EQ(in.padBits, 16u);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.mouseButtons, 0u);
    EXPECT_EQ(in.keys[28], 0);
    EXPECT_EQ(in.padBits, 0u);
}

// Every press reads once, however many arrive between two frames; the
// system's own key repeats are not presses.
TEST_F(Platform, EveryPressBetweenFramesReadsAsItsOwnFrameDown) {
    for (int i = 0; i < 3; ++i) {
        PushKey(SDL_SCANCODE_DOWN, true);
        PushKey(SDL_SCANCODE_DOWN, false);
    }
    ASSERT_TRUE(plat::ProcessMessages());
    std::string frames;
    plat::RawInput in;
    for (int f = 0; f < 7; ++f) {
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        frames += in.keys[208] ? 'D' : '.';
        EXPECT_EQ(in.keys[208] ? 1u : 0u, in.padBits) << f;
    }
    EXPECT_EQ("D.D.D..", frames);

    // Held with the system repeating it: down until released, one press.
    PushKey(SDL_SCANCODE_UP, true);
    for (int i = 0; i < 3; ++i) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = 1;
        e.key.keysym.scancode = SDL_SCANCODE_UP;
        SDL_PushEvent(&e);
    }
    frames.clear();
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        frames += in.keys[200] ? 'D' : '.';
        if (f == 2) PushKey(SDL_SCANCODE_UP, false);
    }
    EXPECT_EQ("DDD.", frames);
}

TEST_F(Platform, FirstControllerAddsPadBits) {
    // The offscreen window never has focus, and SDL drops controller presses
    // for unfocused windows unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::RawInput in;

    struct Case {
        int button;
        uint32_t bit;
    };
    const Case buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, 16},   {SDL_CONTROLLER_BUTTON_B, 32},
        {SDL_CONTROLLER_BUTTON_X, 64},   {SDL_CONTROLLER_BUTTON_Y, 128},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 256}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 512},
        {SDL_CONTROLLER_BUTTON_BACK, 1024}, {SDL_CONTROLLER_BUTTON_START, 2048},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
    };
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.button);
        SDL_JoystickSetVirtualButton(joy, c.button, SDL_PRESSED);
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        EXPECT_EQ(in.padBits, c.bit);
        SDL_JoystickSetVirtualButton(joy, c.button, SDL_RELEASED);
    }
    struct Stick {
        int16_t x, y;
        uint32_t bits;
    };
    const Stick sticks[] = {
        {-20000, 0, 2}, {20000, 0, 4}, {0, -20000, 8}, {0, 20000, 1},
        {20000, 20000, 5}, {-15000, 15000, 0},  // inside the dead zone
    };
    for (const Stick& s : sticks) {
        SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, s.x);
        SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, s.y);
        ASSERT_TRUE(plat::ProcessMessages());
        plat::ReadInput(&in);
        EXPECT_EQ(in.padBits, s.bits) << s.x << "," << s.y;
    }
    // The keyboard and the controller combine; unplugging drops the controller.
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    PushKey(SDL_SCANCODE_X, true);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.padBits, 16u | 32u);
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::ReadInput(&in);
    EXPECT_EQ(in.padBits, 32u);
}

TEST_F(Platform, ScriptedInputAndQuit) {
    plat::RawInput script;
    script.pointerX = 7;
    script.padBits = 16;
    script.keys[28] = 1;
    plat::SetScriptedInput(&script);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(plat::ProcessMessages());
    plat::RawInput in;
    plat::ReadInput(&in);
    EXPECT_EQ(in.pointerX, 7);
    EXPECT_EQ(in.padBits, 16u);
    EXPECT_EQ(in.keys[28], 1);
    EXPECT_EQ(in.keys[1], 0);
    plat::SetScriptedInput(nullptr);
    plat::ReadInput(&in);
    EXPECT_EQ(in.keys[1], 1);

    plat::InjectQuit();
    EXPECT_FALSE(plat::ProcessMessages());
    EXPECT_FALSE(plat::ProcessMessages());  // the window stays gone
}

TEST_F(Platform, WindowCloseEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(plat::ProcessMessages());
    plat::Shutdown();
    plat::Shutdown();
    EXPECT_FALSE(plat::IsInitialised());
}

TEST_F(Platform, ScreenshotIsWrittenAsPng) {
    std::string path = (TempDir() / "shot.png").string();
    fs::remove(path);
    plat::DrawBox(0, 0, 800, 600, plat::Color(10, 20, 30), true);
    plat::RequestScreenshot(path.c_str());
    plat::Flip();
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(path), 100u);
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

// The window's real pixels after a Flip (the software renderer draws into them).
Rgb WindowPixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(plat::detail::core().window);
    if (!s) return {1, 2, 3};
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r, &g,
               &b);
    return {r, g, b};
}

// A resized window: the canvas is scaled to the new size and letterboxed,
// and what the game reads back or saves is the whole canvas again.
TEST_F(Platform, ResizedWindowShowsTheWholeCanvasLetterboxed) {
    struct Case {
        int w, h;
        int barX, barY;      // a point of the real window in a letterbox bar
        int inX, inY;        // a point of the real window inside the canvas
        int cornerX, cornerY;  // the canvas's bottom-right corner in the real window
    } const cases[] = {
        {1200, 600, 100, 300, 600, 300, 999, 599},  // wider: bars left and right
        {1000, 900, 500, 30, 500, 450, 999, 824},   // taller: bars above and below, scale 1.25
        {400, 300, 0, 0, 200, 150, 399, 299},       // smaller: no bars, scale 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SDL_SetWindowSize(plat::detail::core().window, c.w, c.h);
        ASSERT_TRUE(plat::ProcessMessages());
        // Drawn 1:1 on the 800 x 600 canvas, scaled into the window's pixels.
        int ow = 0, oh = 0;
        SDL_GetWindowSizeInPixels(plat::detail::core().window, &ow, &oh);
        EXPECT_EQ(c.w, ow);
        EXPECT_EQ(c.h, oh);
        ASSERT_EQ(0, SDL_GetRendererOutputSize(plat::detail::core().renderer, &ow, &oh));
        EXPECT_EQ(plat::kScreenWidth, ow);
        EXPECT_EQ(plat::kScreenHeight, oh);
        plat::ClearScreen();
        plat::DrawBox(0, 0, 800, 600, plat::Color(255, 0, 0), true);
        plat::DrawBox(790, 590, 800, 600, plat::Color(0, 255, 0), true);
        Read();
        ExpectAt(0, 0, kRed);
        ExpectAt(400, 300, kRed);
        ExpectAt(799, 599, kGreen);
        const std::string path = (TempDir() / ("resized" + std::to_string(c.w) + ".png")).string();
        plat::RequestScreenshot(path.c_str());
        plat::Flip();
        const std::pair<int, int> size = PngSize(path);
        EXPECT_NEAR(std::min(c.w, c.h * 4 / 3), size.first, 1);
        EXPECT_NEAR(std::min(c.h, c.w * 3 / 4), size.second, 1);
        if (c.barX != 0 || c.barY != 0) {
            const Rgb bar = WindowPixel(c.barX, c.barY);
            EXPECT_TRUE(bar.r == 0 && bar.g == 0 && bar.b == 0);
        }
        // A few pixels in from the corner: the edge pixel itself depends on rounding.
        const Rgb in = WindowPixel(c.inX, c.inY), corner = WindowPixel(c.cornerX - 3, c.cornerY - 3);
        EXPECT_TRUE(in.r == 255 && in.g == 0 && in.b == 0);
        EXPECT_TRUE(corner.r == 0 && corner.g == 255 && corner.b == 0);
    }
}

// Full screen: the window takes the display's size from the start and the
// canvas fills it.
TEST(PlatformWindow, FullScreenWindowHasTheDisplaysSize) {
    plat::Config cfg;
    cfg.fullScreen = true;
    cfg.paced = false;
    ASSERT_EQ(0, plat::Init(cfg));
    SDL_Rect display{};
    ASSERT_EQ(0, SDL_GetDisplayBounds(0, &display));
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(plat::detail::core().window, &w, &h);
    SDL_GetWindowSizeInPixels(plat::detail::core().window, &ow, &oh);
    EXPECT_EQ(display.w, w);
    EXPECT_EQ(display.h, h);
    EXPECT_EQ(display.w, ow);
    EXPECT_EQ(display.h, oh);
    plat::DrawBox(0, 0, 800, 600, plat::Color(255, 0, 0), true);
    plat::DrawBox(790, 590, 800, 600, plat::Color(0, 255, 0), true);
    plat::Flip();
    // The canvas's bottom-right corner lands at the real window's edge.
    const float scale = std::min(display.w / 800.0f, display.h / 600.0f);
    const int right = static_cast<int>((display.w + 800 * scale) / 2) - 1;
    const int bottom = static_cast<int>((display.h + 600 * scale) / 2) - 1;
    const Rgb corner = WindowPixel(right - 3, bottom - 3);
    EXPECT_TRUE(corner.r == 0 && corner.g == 255 && corner.b == 0)
        << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    plat::Shutdown();
}

TEST_F(Platform, SoundsPlayOnTheDummyDriver) {
    int s = plat::LoadSound(WriteWav("beep.wav", 60).c_str());
    ASSERT_GE(s, 0);
    EXPECT_EQ(plat::LoadSound((TempDir() / "missing.wav").c_str()), -1);
    plat::SetSoundVolume(s, 128);
    const uint64_t t0 = SDL_GetTicks64();
    plat::PlaySound(s, true);
    EXPECT_GE(SDL_GetTicks64() - t0, 40u);  // played to its end, in real time
    EXPECT_EQ(plat::LastSoundPlayed(), s);
    for (int i = 0; i < 20; ++i) plat::PlaySound(s, false);  // more than the channels

    int m = plat::LoadMusic(WriteWav("tune.wav", 30).c_str());
    ASSERT_GE(m, 0);
    EXPECT_EQ(plat::CurrentMusic(), -1);
    plat::SetMusicVolume(255);
    plat::PlayMusic(m, true);
    EXPECT_EQ(plat::CurrentMusic(), m);
    plat::StopMusic(m + 1);
    EXPECT_EQ(plat::CurrentMusic(), m);
    plat::StopMusic(m);
    EXPECT_EQ(plat::CurrentMusic(), -1);
    // MIDI goes through FluidSynth and the installed soundfont.
    int midi = plat::LoadMusic(WriteMidi("tune.mid").c_str());
    ASSERT_GE(midi, 0);
    plat::PlayMusic(midi, false);
    EXPECT_EQ(plat::CurrentMusic(), midi);
    plat::DeleteAllSounds();
    EXPECT_EQ(plat::LastSoundPlayed(), -1);
    EXPECT_EQ(plat::CurrentMusic(), -1);
    plat::PlaySound(s, true);  // a stale handle is ignored
}

TEST(PlatformAudio, MissingSoundDeviceFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    plat::Config cfg;
    cfg.paced = false;
    EXPECT_EQ(plat::Init(cfg), 0);
    EXPECT_GE(plat::LoadSound(WriteWav("fallback.wav", 10).c_str()), 0);
    plat::Shutdown();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

// Effects at the device rate are copied to both channels; at half the rate
// every sample is kept and a new one interpolated between neighbours, close
// to the band-limited signal.
TEST(PlatformAudio, ClipsAreConvertedToTheDeviceFormat) {
    auto clipFormat = [](int freq, int channels, SDL_AudioFormat format = AUDIO_S16SYS) {
        SDL_AudioSpec s{};
        s.freq = freq;
        s.channels = static_cast<Uint8>(channels);
        s.format = format;
        return s;
    };
    struct Case {
        SDL_AudioSpec clip;
        int deviceRate;
        bool convertible;
    };
    const Case cases[] = {
        {clipFormat(22050, 1), 44100, true},          {clipFormat(44100, 1), 44100, true},
        {clipFormat(44100, 2), 44100, true},          {clipFormat(22050, 2), 44100, true},
        {clipFormat(22050, 1), 48000, false},         {clipFormat(11025, 1), 44100, false},
        {clipFormat(44100, 1, AUDIO_U8), 44100, false}, {clipFormat(44100, 4), 44100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::detail::ClipConvertible(c.clip, c.deviceRate), c.convertible)
            << c.clip.freq << " Hz, " << int(c.clip.channels) << " channels, device " << c.deviceRate;

    // A 1 kHz tone, mono at 22050 Hz, to 44100 Hz stereo.
    const double pi = std::numbers::pi, step = 2 * pi * 1000 / 22050;
    std::vector<int16_t> tone(2206);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(std::lround(10000 * std::sin(step * i)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(tone.data());
    const auto len = static_cast<uint32_t>(tone.size() * 2);
    std::vector<int16_t> out = plat::detail::ConvertClip(clipFormat(22050, 1), bytes, len, 44100);
    ASSERT_EQ(out.size(), tone.size() * 4);
    int worst = 0;
    for (size_t f = 0; f < out.size() / 2; ++f) {
        ASSERT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        if (f % 2 == 0) {
            ASSERT_EQ(out[2 * f], tone[f / 2]) << "frame " << f;
        } else if (f > 16 && f < out.size() / 2 - 16) {  // the ends see the silence around
            const double ideal = 10000 * std::sin(step * (f / 2 + 0.5));
            worst = std::max(worst, static_cast<int>(std::lround(std::abs(out[2 * f] - ideal))));
        }
    }
    EXPECT_LT(worst, 100) << "interpolated samples stray from the tone";

    // At the device rate: stereo untouched, mono on both channels.
    EXPECT_EQ(plat::detail::ConvertClip(clipFormat(44100, 2), bytes, len, 44100), tone);
    out = plat::detail::ConvertClip(clipFormat(44100, 1), bytes, len, 44100);
    ASSERT_EQ(out.size(), tone.size() * 2);
    for (size_t i = 0; i < tone.size(); ++i) {
        ASSERT_EQ(out[2 * i], tone[i]);
        ASSERT_EQ(out[2 * i + 1], tone[i]);
    }
}

// What the mixer plays, captured through SDL's disk audio driver (16-bit
// stereo at the device rate, written as the audio thread produces it).
class AudioCapture {
public:
    AudioCapture() : path_((TempDir() / "capture.raw").string()) {
        fs::remove(path_);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        // Override: an earlier fallback to the dummy driver must not win.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    }
    ~AudioCapture() {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Loudest sample of the second half of the next ms of audio written;
    // -1 if the capture stalls.
    int PeakOfNext(int ms) {
        const uintmax_t want = Size() + 44100u * 4 * ms / 1000 / 4 * 4;
        for (int waited = 0; Size() < want; waited += 5) {
            if (waited > 10000) return -1;
            SDL_Delay(5);
        }
        const uintmax_t half = 44100u * 4 * ms / 2000 / 4 * 4;
        std::vector<int16_t> samples(half / 2);
        std::ifstream f(path_, std::ios::binary);
        f.seekg(static_cast<std::streamoff>(want - half));
        f.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(half));
        int peak = 0;
        for (int16_t v : samples) peak = std::max(peak, std::abs(int{v}));
        return peak;
    }

private:
    uintmax_t Size() const {
        std::error_code ec;
        const uintmax_t n = fs::file_size(path_, ec);
        return ec ? 0 : n;
    }
    std::string path_;
};

// MIDI goes through the synthesizer shared by every tune: it is heard once
// the soundfont is in, follows the music volume, and stops at once.
TEST(PlatformAudio, MidiIsHeardFollowsTheVolumeAndStops) {
    AudioCapture capture;
    plat::Config cfg;
    cfg.paced = false;
    ASSERT_EQ(plat::Init(cfg), 0);
    // An organ note every quarter of a second, looped.
    const int organ = plat::LoadMusic(WriteMidi("organ.mid", 19, 240).c_str());
    const int other = plat::LoadMusic(WriteMidi("piano.mid").c_str());
    ASSERT_GE(organ, 0);
    ASSERT_GE(other, 0);
    plat::SetMusicVolume(255);
    plat::PlayMusic(organ, true);

    constexpr int kLoud = 500, kSilent = 16;  // -36 and -66 dB of full scale
    int peak = 0;
    for (int i = 0; i < 40 && peak < kLoud; ++i) peak = capture.PeakOfNext(250);  // the soundfont loads meanwhile
    EXPECT_GE(peak, kLoud) << "the tune is not heard";
    plat::SetMusicVolume(0);  // the reverberation of the notes before it dies away first
    EXPECT_LE(capture.PeakOfNext(600), kSilent) << "music volume 0 still sounds";
    plat::SetMusicVolume(255);
    EXPECT_GE(capture.PeakOfNext(300), kLoud) << "music volume back up is not heard";

    plat::StopMusic(other);  // not the tune playing: nothing happens
    EXPECT_GE(capture.PeakOfNext(300), kLoud);
    plat::StopMusic(organ);
    EXPECT_EQ(plat::CurrentMusic(), -1);
    EXPECT_LE(capture.PeakOfNext(300), kSilent) << "a stopped tune still sounds";

    plat::PlayMusic(organ, false);
    EXPECT_EQ(plat::CurrentMusic(), organ);
    EXPECT_GE(capture.PeakOfNext(300), kLoud) << "a tune played again is not heard";
    plat::DeleteAllSounds();
    EXPECT_LE(capture.PeakOfNext(300), kSilent) << "music outlives its handles";
    plat::Shutdown();
}

// A two-track tune: a tempo track, and a piano playing three notes (the
// last two in running status) over a second.
std::vector<uint8_t> TwoTrackMidi() {
    std::vector<uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xe0};
    auto track = [&b](std::vector<uint8_t> events) {
        const auto n = static_cast<uint32_t>(events.size());
        b.insert(b.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        b.insert(b.end(), events.begin(), events.end());
    };
    track({0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,        // 120 beats a minute
           0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,  // 4/4
           0x00, 0xff, 0x2f, 0x00});
    track({0x00, 0xc0, 0x00,                                  // piano
           0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0,        // C for a quarter
           0x00, 0x90, 64, 100, 0x83, 0x60, 64, 0,              // E, running status (note on at 0)
           0x00, 67, 100, 0x83, 0x60, 67, 0,                    // G
           0x00, 0xff, 0x2f, 0x00});
    return b;
}

// Whether the synthesizer's own player reads the tune: played once on a
// synthesizer with no soundfont, its length is known after the first moment.
bool SynthesizerReads(const std::vector<uint8_t>& tune) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, tune.data(), tune.size());
    fluid_player_set_loop(player, 1);  // told to loop, a player retries a tune it cannot read for ever
    fluid_player_play(player);
    int16_t frames[2 * 64];
    fluid_synth_write_s16(synth, 64, frames, 0, 2, frames, 1, 2);
    const bool read = fluid_player_get_total_ticks(player) > 0;
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return read;
}

// Damaged tunes through the real loader: a player that cannot read a tune
// retries it for ever, at full speed and out of reach of a quit. Each is
// refused when it loads, with its reason; every tune the loader accepts is
// one the synthesizer reads.
TEST(PlatformAudio, DamagedTunesAreRefusedWhenTheyLoad) {
    plat::Config cfg;
    cfg.paced = false;
    ASSERT_EQ(plat::Init(cfg), 0);
    const std::vector<uint8_t> good = TwoTrackMidi();
    ASSERT_TRUE(SynthesizerReads(good));
    ASSERT_GE(plat::LoadMusic(WriteBytes("good.mid", good).c_str()), 0) << plat::LoadError();

    auto with = [&good](std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
        std::vector<uint8_t> b = good;
        for (auto [at, v] : bytes) b[at] = v;
        return b;
    };
    const size_t piano = 14 + 8 + 19;  // the second track's chunk
    std::vector<uint8_t> junk = {'M', 'T', 'h', 'd'};
    for (uint32_t x = 12345; junk.size() < 200;) junk.push_back(static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16));
    std::vector<uint8_t> trailing = good;  // harmless: nothing is read past the tracks
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    std::vector<uint8_t> tooMany = with({{11, 129}});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"junk after MThd", junk},
        {"a header chunk of 7 bytes", with({{7, 7}})},
        {"format 3", with({{9, 3}})},
        {"no tracks", with({{11, 0}})},
        {"three tracks where two are", with({{11, 3}})},
        {"more tracks than the player holds", tooMany},
        {"SMPTE time", with({{12, 0xe7}, {13, 40}})},
        {"a division of 0", with({{12, 0}, {13, 0}})},
        {"a track longer than the file", with({{14 + 6, 0x01}})},
        {"a chunk name that is not text", with({{piano, 0xd0}})},
        {"a tempo of 0", with({{14 + 8 + 4, 0}, {14 + 8 + 5, 0}, {14 + 8 + 6, 0}})},
        {"a tempo of 2 bytes", with({{14 + 8 + 3, 0x02}})},
        {"an end of track with data", with({{piano + 8 + 30, 0x01}})},
        {"a data byte with no status", with({{piano + 8 + 1, 0x00}})},
        {"a status byte as data", with({{piano + 8 + 5, 0x90}})},
        {"a system message in a track", with({{piano + 8 + 4, 0xf1}})},
        {"a delta time of five bytes", with({{piano + 8 + 7, 0xff}, {piano + 8 + 8, 0xff}, {piano + 8 + 9, 0xff}})},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(-1, plat::LoadMusic(WriteBytes(("damaged-" + std::to_string(n++) + ".mid").c_str(), c.bytes).c_str()));
        const std::string why = plat::LoadError();
        EXPECT_NE(std::string::npos, why.find("a damaged MIDI file: ")) << why;
        EXPECT_EQ(std::string::npos, why.find('\n')) << why;
    }
    EXPECT_GE(plat::LoadMusic(WriteBytes("trailing.mid", trailing).c_str()), 0) << plat::LoadError();

    // Cut short anywhere: refused.
    for (size_t size = 4; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_EQ(-1, plat::LoadMusic(WriteBytes("cut.mid", cut).c_str())) << "cut to " << size << " bytes";
    }
    // Any byte changed: refused, or read by the synthesizer.
    int refused = 0;
    for (size_t at = 4; at < good.size(); ++at)
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
            std::vector<uint8_t> b = good;
            b[at] ^= flip;
            if (plat::LoadMusic(WriteBytes("flipped.mid", b).c_str()) == -1) {
                ++refused;
                continue;
            }
            EXPECT_TRUE(SynthesizerReads(b)) << "byte " << at << " ^ " << int(flip) << " loads, unread";
        }
    EXPECT_GT(refused, 0);
    plat::Shutdown();
}

// Without the soundfont (or with one it cannot read), and with the mixer's
// own MIDI players given nothing to play with, every tune still loads: the
// game plays on without music and says so in one line.
TEST(PlatformAudio, WithoutASoundfontTheGamePlaysOnSilently) {
    const std::string junk = WriteBytes("junk.sf2", {'R', 'I', 'F', 'F', 0, 0});
    const std::string cut = [] {
        std::ifstream f(plat::kGmSoundFont, std::ios::binary);
        std::vector<uint8_t> head(4096);
        f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        return WriteBytes("cut.sf2", head);
    }();
    const std::string missing = (TempDir() / "none.sf2").string();
    // What the mixer's MIDI players would fall back on.
    setenv("SDL_SOUNDFONTS", missing.c_str(), 1);
    setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    setenv("TIMIDITY_CFG", missing.c_str(), 1);
    struct Case {
        const char* what;
        bool fluidSynth;
        const char* soundFont;
    };
    const Case cases[] = {
        {"no soundfont", true, missing.c_str()},
        {"a file that is not a soundfont", true, junk.c_str()},
        {"a soundfont cut short", true, cut.c_str()},
        {"the mixer's MIDI players", false, missing.c_str()},
    };
    const std::string tune = WriteMidi("silent.mid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Config cfg;
        cfg.paced = false;
        cfg.midiFluidSynth = c.fluidSynth;
        cfg.soundFont = c.soundFont;
        testing::internal::CaptureStderr();
        ASSERT_EQ(plat::Init(cfg), 0);
        const int first = plat::LoadMusic(tune.c_str()), second = plat::LoadMusic(tune.c_str());
        EXPECT_GE(first, 0) << plat::LoadError();
        EXPECT_GE(second, 0) << plat::LoadError();
        plat::PlayMusic(first, true);
        EXPECT_EQ(plat::CurrentMusic(), first);
        plat::PlayMusic(second, false);
        plat::StopMusic(second);
        EXPECT_EQ(plat::CurrentMusic(), -1);
        plat::Shutdown();  // after the soundfont's loader has given up
        // Ours, once; the synthesizer's own messages stay off the terminal,
        // and so do those of the library it would try a damaged file with.
        const std::string err = testing::internal::GetCapturedStderr();
        const size_t ours = err.find("playing without music\n");
        EXPECT_NE(std::string::npos, ours) << err;
        EXPECT_EQ(ours, err.rfind("playing without music")) << err;
        EXPECT_EQ(std::string::npos, err.find("fluidsynth")) << err;
        EXPECT_EQ(std::string::npos, err.find("CRITICAL")) << err;
    }
    unsetenv("SDL_SOUNDFONTS");
    unsetenv("SDL_FORCE_SOUNDFONTS");
    unsetenv("TIMIDITY_CFG");
}

}  // namespace
