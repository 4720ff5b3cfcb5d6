// Tests of the generated assets in the build root: every catalogue file with
// its size and grid, the tile sheets' orientations and order, sounds that
// are neither silent nor clipped, tunes that parse and last as intended, and
// byte-identical regeneration.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/catalogue/asset_catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = ASSET_DIR;

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A loaded BMP as 0xRRGGBB pixels.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

Pixels Load(const std::string& relative) {
    Pixels out;
    SDL_Surface* s = SDL_LoadBMP((kRoot / relative).c_str());
    if (!s) {
        ADD_FAILURE() << relative << ": " << SDL_GetError();
        return out;
    }
    EXPECT_EQ(s->format->BitsPerPixel, 24) << relative;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    out.w = c->w;
    out.h = c->h;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            out.px.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] &
                             0xFFFFFF);
    SDL_FreeSurface(c);
    return out;
}

Pixels Cell(const Pixels& sheet, int x0, int y0, int w, int h) {
    Pixels c{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.px.push_back(sheet.at(x0 + x, y0 + y));
    return c;
}

// Quarter turns clockwise.
Pixels Turn(const Pixels& p, int q) {
    Pixels out = p;
    for (int i = 0; i < q; ++i) {
        Pixels r{out.h, out.w, std::vector<uint32_t>(out.px.size())};
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) r.px[size_t(x) * r.w + (out.h - 1 - y)] = out.at(x, y);
        out = r;
    }
    return out;
}

int CountIf(const Pixels& p, bool (*pred)(uint32_t)) {
    int n = 0;
    for (uint32_t v : p.px) n += pred(v);
    return n;
}
bool IsKey(uint32_t v) { return v == 0; }
bool IsRed(uint32_t v) {
    int r = v >> 16, g = (v >> 8) & 255, b = v & 255;
    return r > 150 && g < 90 && b < 90;
}

// Every image the game loads, plus the window icon, with the size and grid
// the catalogue gives it.
void CheckImage(const ImageEntry& img) {
    SCOPED_TRACE(img.file);
    Pixels p = Load(img.file);
    ASSERT_GT(p.w, 0);
    if (img.w) {
        EXPECT_EQ(p.w, img.w);
        EXPECT_EQ(p.h, img.h);
    }
    if (img.keyed) {
        // transparent surroundings, and something drawn on them
        EXPECT_GT(CountIf(p, IsKey), 0);
        EXPECT_GT(int(p.px.size()) - CountIf(p, IsKey), int(p.px.size()) / 8);
    } else {
        EXPECT_EQ(CountIf(p, IsKey), 0) << "pure black would read as a hole";
    }
    if (img.IsSheet()) {
        // every cell the game cuts carries a picture of its own
        std::set<std::vector<uint32_t>> cells;
        for (int n = 0; n < img.cells; ++n) {
            Pixels c = Cell(p, (n % img.cols) * img.cellW, (n / img.cols) * img.cellH, img.cellW, img.cellH);
            if (img.keyed) {
                EXPECT_LT(CountIf(c, IsKey), img.cellW * img.cellH) << "cell " << n;
            }
            cells.insert(c.px);
        }
        EXPECT_EQ(cells.size(), size_t(img.cells));
    }
}

TEST(AssetImages, EveryCatalogueImageLoadsWithItsSizeAndGrid) {
    for (const ImageEntry& img : kImages) CheckImage(img);
    CheckImage(kIconImage);
}

TEST(AssetImages, SizesFitTheLayouts) {
    // The win display puts 14 tiles at x = 211 + 27k inside 特殊型の牌, and
    // up to four tiles (100 px) into each of five ３枠 frames between x 40 and
    // 760; the fu text sits at the frame height + 48, under tiles at y 84-139.
    Pixels special = Load(kImages[IMG_SPECIAL_FRAME].file), set = Load(kImages[IMG_SET_FRAME].file);
    EXPECT_LE(400 - special.w / 2, 211);
    EXPECT_GE(400 + special.w - special.w / 2, 211 + 13 * 27 + 25);
    EXPECT_GE(set.w, 100 + 8);
    EXPECT_LE(5 * set.w + 20, 720);
    EXPECT_GE(set.h + 48, 140);
    EXPECT_LE(80 + set.h, 200);
    // The action bar's buttons (y = 610 - B, 24 high, x 71-725) sit on the bar.
    Pixels bar = Load(kImages[IMG_MENUBAR].file);
    EXPECT_GE(bar.w, 725 - 71);
    EXPECT_LE(bar.w, 800);
    EXPECT_GE(bar.h, 34);
    // The title is centred at (400, 160) and must stay clear of the menu at y 472.
    Pixels title = Load(kImages[IMG_TITLE].file);
    EXPECT_LE(title.w, 800);
    EXPECT_LE(160 + title.h / 2, 472);
    // Sticks: long and thin, like real ones.
    for (ImageId stick : {IMG_STICK_100, IMG_STICK_1000, IMG_STICK_5000, IMG_STICK_10000}) {
        Pixels p = Load(kImages[stick].file);
        EXPECT_GE(p.w, 6 * p.h) << kImages[stick].file;
    }
}

TEST(AssetTiles, FacesDifferAndEveryViewIsTheSameFaceTurned) {
    const ImageEntry &eUp = kImages[IMG_PAI_UP], &eLeft = kImages[IMG_PAI_LEFT], &eDown = kImages[IMG_PAI_DOWN],
                     &eRight = kImages[IMG_PAI_RIGHT];
    Pixels up = Load(eUp.file), left = Load(eLeft.file), down = Load(eDown.file), right = Load(eRight.file);
    ASSERT_EQ(up.h, 35 * 37);
    // The cell of face i in a sheet, as the catalogue stores it.
    auto face = [](const Pixels& sheet, const ImageEntry& e, int i) {
        const int cell = e.StoredCell(i);
        return Cell(sheet, (cell % e.cols) * e.cellW, (cell / e.cols) * e.cellH, e.cellW, e.cellH);
    };
    // The ink of a face without its blank: differences against the white dragon's frame are enough.
    std::set<std::vector<uint32_t>> faces;
    for (int i = 0; i < 37; ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        Pixels f0 = face(up, eUp, i);
        faces.insert(f0.px);
        // Each view is lit from the same side, so compare only the ink
        // inside the rim: pixels that differ clearly between two faces.
        auto differing = [](const Pixels& a, const Pixels& b) {
            int n = 0;
            for (int y = 2; y < a.h - 2; ++y)
                for (int x = 2; x < a.w - 2; ++x) {
                    uint32_t p = a.at(x, y), q = b.at(x, y);
                    int d = std::abs(int(p >> 16) - int(q >> 16)) + std::abs(int((p >> 8) & 255) - int((q >> 8) & 255)) +
                            std::abs(int(p & 255) - int(q & 255));
                    n += d > 90;
                }
            return n;
        };
        // Seat 1 reads its tiles with their tops to the left.
        Pixels f1 = face(left, eLeft, i), f2 = face(down, eDown, i), f3 = face(right, eRight, i);
        EXPECT_LT(differing(Turn(f0, 3), f1), 12);
        EXPECT_LT(differing(Turn(f0, 2), f2), 12);
        EXPECT_LT(differing(Turn(f0, 1), f3), 12);
        if (i < 9) {  // the characters are far from symmetric: a wrong turn shows
            EXPECT_GT(differing(Turn(f0, 1), f1), 40);
            EXPECT_GT(differing(f0, f2), 40);
        }
    }
    EXPECT_EQ(faces.size(), 37u);
    // Red fives are visibly red: far more red ink than the plain fives.
    for (int suit = 0; suit < 3; ++suit) {
        int plain = CountIf(face(up, eUp, suit * 9 + 4), IsRed);
        int red = CountIf(face(up, eUp, 34 + suit), IsRed);
        EXPECT_GT(red, plain + 25) << "suit " << suit;
    }
}

// ---- sounds ----

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> s;
};

Wav ReadWav(const std::string& relative) {
    Wav w;
    std::vector<uint8_t> b = ReadAll(kRoot / relative);
    auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
    auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << relative << " is not a WAV file";
        return w;
    }
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::string id(b.begin() + long(pos), b.begin() + long(pos) + 4);
        uint32_t len = u32(pos + 4);
        if (id == "fmt ") {
            EXPECT_EQ(u16(pos + 8), 1) << relative << ": PCM";
            w.channels = u16(pos + 10);
            w.rate = int(u32(pos + 12));
            w.bits = u16(pos + 22);
        } else if (id == "data") {
            EXPECT_LE(pos + 8 + len, b.size());
            for (size_t i = pos + 8; i + 1 < pos + 8 + len && i + 1 < b.size(); i += 2)
                w.s.push_back(int16_t(u16(i)));
        }
        pos += 8 + len + (len & 1);
    }
    return w;
}

// Length limits of each effect, by EffectId.
struct SoundLimits {
    double minSec, maxSec;
};

const SoundLimits kEffectLimits[EFFECT_COUNT] = {
    {0.1, 0.8}, {0.05, 0.5}, {0.1, 0.6}, {0.02, 0.2},
    {0.04, 0.15},  // TAN: played to its end before the frame goes on, so it must be short
    {0.15, 0.8},
};

// Loud enough, never clipped, trimmed (quiet at both ends), of sensible length.
void CheckSound(const std::string& file, double minSec, double maxSec) {
    SCOPED_TRACE(file);
    Wav w = ReadWav(file);
    ASSERT_EQ(w.channels, 1);
    ASSERT_EQ(w.bits, 16);
    ASSERT_GT(w.rate, 8000);
    ASSERT_FALSE(w.s.empty());
    double sec = double(w.s.size()) / w.rate;
    EXPECT_GE(sec, minSec);
    EXPECT_LE(sec, maxSec);
    int peak = 0, clipped = 0;
    double sum = 0;
    for (int16_t v : w.s) {
        peak = std::max(peak, std::abs(int(v)));
        clipped += v == 32767 || v == -32768;
        sum += double(v) * v;
    }
    double rms = std::sqrt(sum / double(w.s.size())) / 32768.0;
    EXPECT_EQ(clipped, 0);
    EXPECT_GE(peak, 32768 * 0.4) << "normalised";
    EXPECT_GE(rms, 0.03) << "not silent";
    EXPECT_LE(std::abs(int(w.s.front())), 600);
    EXPECT_LE(std::abs(int(w.s.back())), 600);
}

TEST(AssetSounds, EffectsAreShortAudibleAndUnclipped) {
    for (int id = 0; id < EFFECT_COUNT; ++id)
        CheckSound(kEffectFiles[id], kEffectLimits[id].minSec, kEffectLimits[id].maxSec);
}

TEST(AssetSounds, EveryVoiceIsTrimmedAudibleAndUnclipped) {
    for (auto& call : kVoiceFiles)
        for (const char* file : call) CheckSound(file, 0.15, 2.5);
}

TEST(AssetSounds, EachVoiceSetHasItsOwnVoice) {
    // The same call ("pon") by the five sets: different recordings, with the
    // girl's and the young woman's voices pitched above the old man's.
    std::set<std::vector<int16_t>> takes;
    for (const char* file : kVoiceFiles[VOICE_PON]) takes.insert(ReadWav(file).s);
    EXPECT_EQ(takes.size(), 5u);
    // Median fundamental of the voiced 30 ms frames, by autocorrelation.
    auto pitch = [](const std::string& f) {
        Wav w = ReadWav(f);
        const size_t frame = size_t(w.rate * 0.03);
        const int minLag = w.rate / 500, maxLag = w.rate / 60;
        std::vector<double> f0s;
        for (size_t start = 0; start + frame + size_t(maxLag) < w.s.size(); start += frame / 2) {
            double energy = 0;
            for (size_t i = 0; i < frame; ++i) energy += double(w.s[start + i]) * w.s[start + i];
            if (energy / double(frame) < 2000.0 * 2000.0) continue;
            double best = 0;
            int bestLag = 0;
            for (int lag = minLag; lag <= maxLag; ++lag) {
                double r = 0;
                for (size_t i = 0; i < frame; ++i) r += double(w.s[start + i]) * w.s[start + i + size_t(lag)];
                if (r > best) {
                    best = r;
                    bestLag = lag;
                }
            }
            if (bestLag) f0s.push_back(double(w.rate) / bestLag);
        }
        if (f0s.empty()) return 0.0;
        std::sort(f0s.begin(), f0s.end());
        return f0s[f0s.size() / 2];
    };
    double old = pitch(kVoiceFiles[VOICE_PON][1]);
    EXPECT_GT(old, 0.0);
    EXPECT_GT(pitch(kVoiceFiles[VOICE_PON][3]), old * 1.3);
    EXPECT_GT(pitch(kVoiceFiles[VOICE_PON][4]), old * 1.3);
}

// ---- music ----

struct Tune {
    int format = -1, tracks = 0, ppq = 0;
    double seconds = 0;
    uint32_t endTick = 0;
    std::set<int> channels;  // channels that play notes
    int notes = 0, hanging = 0, distinctPitches = 0;
    int beatsPerBar = 4;
};

Tune ParseMidi(const std::string& relative) {
    Tune t;
    std::vector<uint8_t> b = ReadAll(kRoot / relative);
    size_t pos = 0;
    auto u32 = [&](size_t o) { return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3]; };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        ADD_FAILURE() << relative << " is not a MIDI file";
        return t;
    }
    t.format = b[8] << 8 | b[9];
    int ntracks = b[10] << 8 | b[11];
    t.ppq = b[12] << 8 | b[13];
    pos = 8 + u32(4);
    std::map<uint32_t, uint32_t> tempo{{0, 500000}};
    std::set<int> pitches;
    for (int tr = 0; tr < ntracks; ++tr) {
        if (pos + 8 > b.size() || std::string(b.begin() + long(pos), b.begin() + long(pos) + 4) != "MTrk") {
            ADD_FAILURE() << relative << ": track " << tr << " missing";
            return t;
        }
        size_t end = pos + 8 + u32(pos + 4), p = pos + 8;
        if (end > b.size()) {
            ADD_FAILURE() << relative << ": track " << tr << " truncated";
            return t;
        }
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        std::map<std::pair<int, int>, int> on;
        auto var = [&]() {
            uint32_t v = 0;
            while (p < end) {
                uint8_t c = b[p++];
                v = v << 7 | (c & 0x7f);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end && !ended) {
            tick += var();
            uint8_t c = b[p];
            if (c & 0x80) {
                status = c;
                ++p;
            }
            if (status == 0xFF) {
                uint8_t type = b[p++];
                uint32_t len = var();
                if (type == 0x51) tempo[tick] = uint32_t(b[p]) << 16 | uint32_t(b[p + 1]) << 8 | b[p + 2];
                if (type == 0x58) t.beatsPerBar = b[p];
                if (type == 0x2F) {
                    ended = true;
                    t.endTick = std::max(t.endTick, tick);
                }
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                p += var();
            } else {
                int kind = status & 0xF0, ch = status & 0x0F;
                int d1 = b[p++], d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b[p++];
                if (kind == 0x90 && d2 > 0) {
                    ++on[{ch, d1}];
                    ++t.notes;
                    t.channels.insert(ch);
                    if (ch != 9) pitches.insert(d1);
                } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                    if (on[{ch, d1}] > 0) --on[{ch, d1}];
                }
            }
        }
        EXPECT_TRUE(ended) << relative << ": track " << tr << " has no end";
        for (auto& [k, n] : on) t.hanging += n;
        pos = end;
        ++t.tracks;
    }
    t.distinctPitches = int(pitches.size());
    // seconds up to the end, through the tempo map
    uint32_t last = 0, us = 500000;
    for (auto& [tick, v] : tempo) {
        if (tick > t.endTick) break;
        t.seconds += double(tick - last) / t.ppq * us / 1e6;
        last = tick;
        us = v;
    }
    t.seconds += double(t.endTick - last) / t.ppq * us / 1e6;
    return t;
}

// Length limits of each tune, by MusicId.
struct TuneLimits {
    double minSec, maxSec;
};

const TuneLimits kTuneLimits[MUSIC_COUNT] = {{30, 120}, {20, 90}, {60, 180}, {20, 90}, {20, 90}, {2, 8}};

TEST(AssetMusic, EveryTuneParsesAndHasItsIntendedLength) {
    for (int id = 0; id < MUSIC_COUNT; ++id) {
        const TuneEntry& tune = kTunes[id];
        SCOPED_TRACE(tune.file);
        Tune t = ParseMidi(tune.file);
        EXPECT_EQ(t.format, 1);
        EXPECT_GE(t.seconds, kTuneLimits[id].minSec);
        EXPECT_LE(t.seconds, kTuneLimits[id].maxSec);
        // melody, harmony and rhythm: at least three voices, a real range of notes
        EXPECT_GE(t.channels.size(), 3u);
        EXPECT_GE(t.distinctPitches, 12);
        EXPECT_EQ(t.hanging, 0) << "every note ends before the file does";
        if (tune.looped) {
            EXPECT_EQ(t.endTick % uint32_t(t.ppq * t.beatsPerBar), 0u) << "loops on a bar line";
        }
    }
}

// ---- determinism ----

TEST(AssetGenerator, RegeneratesTheSameBytes) {
    fs::path tmp = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ASSETGEN_EXE + "' '" + tmp.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(tmp)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), tmp);
        EXPECT_EQ(ReadAll(e.path()), ReadAll(kRoot / rel)) << rel;
        ++compared;
    }
    EXPECT_EQ(compared, IMG_COUNT + 1 + kSoundCount + MUSIC_COUNT);  // the catalogue and the icon
    fs::remove_all(tmp);
}

}  // namespace
