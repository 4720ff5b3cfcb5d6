// Tests of the generated assets in the build root: every catalogue file with
// its size and grid, the tile sheets' orientations and order, sounds that
// are neither silent nor clipped, tunes that parse and last as intended, and
// byte-identical regeneration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "app/catalogue/asset_catalogue.h"
#include "asset_files.h"

namespace fs = std::filesystem;

namespace {

using namespace asset_files;

const fs::path kRoot = ASSET_DIR;

// Every picture the game loads is a 24-bit BMP.
Picture Load(const std::string& relative) {
    Picture p = LoadPicture(kRoot / relative);
    if (p.w > 0) {  // one that did not load has failed already
        EXPECT_EQ(p.bitsPerPixel, 24) << relative;
    }
    return p;
}

// Quarter turns clockwise.
Picture Turn(const Picture& p, int q) {
    Picture out = p;
    for (int i = 0; i < q; ++i) {
        Picture r;
        r.w = out.h;
        r.h = out.w;
        r.px.resize(out.px.size());
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) r.px[size_t(x) * r.w + (out.h - 1 - y)] = out.at(x, y);
        out = r;
    }
    return out;
}

int CountIf(const Picture& p, bool (*pred)(uint32_t)) {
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
    Picture p = Load(img.file);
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
            Picture c = p.Crop((n % img.cols) * img.cellW, (n / img.cols) * img.cellH, img.cellW, img.cellH);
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
    Picture special = Load(kImages[IMG_SPECIAL_FRAME].file), set = Load(kImages[IMG_SET_FRAME].file);
    EXPECT_LE(400 - special.w / 2, 211);
    EXPECT_GE(400 + special.w - special.w / 2, 211 + 13 * 27 + 25);
    EXPECT_GE(set.w, 100 + 8);
    EXPECT_LE(5 * set.w + 20, 720);
    EXPECT_GE(set.h + 48, 140);
    EXPECT_LE(80 + set.h, 200);
    // The action bar's buttons (y = 610 - B, 24 high, x 71-725) sit on the bar.
    Picture bar = Load(kImages[IMG_MENUBAR].file);
    EXPECT_GE(bar.w, 725 - 71);
    EXPECT_LE(bar.w, 800);
    EXPECT_GE(bar.h, 34);
    // The title is centred at (400, 160) and must stay clear of the menu from y 408.
    Picture title = Load(kImages[IMG_TITLE].file);
    EXPECT_LE(title.w, 800);
    EXPECT_LE(160 + title.h / 2, 408);
    // Sticks: long and thin, like real ones.
    for (ImageId stick : {IMG_STICK_100, IMG_STICK_1000, IMG_STICK_5000, IMG_STICK_10000}) {
        Picture p = Load(kImages[stick].file);
        EXPECT_GE(p.w, 6 * p.h) << kImages[stick].file;
    }
}

TEST(AssetTiles, FacesDifferAndEveryViewIsTheSameFaceTurned) {
    const ImageEntry &eUp = kImages[IMG_PAI_UP], &eLeft = kImages[IMG_PAI_LEFT], &eDown = kImages[IMG_PAI_DOWN],
                     &eRight = kImages[IMG_PAI_RIGHT];
    Picture up = Load(eUp.file), left = Load(eLeft.file), down = Load(eDown.file), right = Load(eRight.file);
    ASSERT_EQ(up.h, 35 * 37);
    // The ink of a face without its blank: differences against the white dragon's frame are enough.
    std::set<std::vector<uint32_t>> faces;
    for (int i = 0; i < 37; ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        Picture f0 = Cell(up, eUp, i);
        faces.insert(f0.px);
        // Each view is lit from the same side, so compare only the ink
        // inside the rim.
        auto differing = [](const Picture& a, const Picture& b) { return Differing(a, b, 2); };
        // Seat 1 reads its tiles with their tops to the left.
        Picture f1 = Cell(left, eLeft, i), f2 = Cell(down, eDown, i), f3 = Cell(right, eRight, i);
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
        int plain = CountIf(Cell(up, eUp, suit * 9 + 4), IsRed);
        int red = CountIf(Cell(up, eUp, 34 + suit), IsRed);
        EXPECT_GT(red, plain + 25) << "suit " << suit;
    }
}

// ---- sounds ----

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
    Wav w = ReadWav(kRoot / file);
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
    for (const char* file : kVoiceFiles[VOICE_PON]) takes.insert(ReadWav(kRoot / file).s);
    EXPECT_EQ(takes.size(), 5u);
    // Median fundamental of the voiced 30 ms frames, by autocorrelation.
    auto pitch = [](const std::string& f) {
        Wav w = ReadWav(kRoot / f);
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

// What the tune checks count of the notes.
struct Notes {
    std::set<int> channels;  // channels that play notes
    int hanging = 0;         // started and never ended
    int distinctPitches = 0;
};

Notes CountNotes(const MidiFile& f) {
    Notes n;
    std::map<std::tuple<int, int, int>, int> on;  // by track, channel and pitch
    std::set<int> pitches;
    for (const MidiMessage& m : f.messages) {
        if (m.kind == 0x90 && m.d2 > 0) {
            ++on[{m.track, m.channel, m.d1}];
            n.channels.insert(m.channel);
            if (m.channel != 9) pitches.insert(m.d1);
        } else if (m.kind == 0x80 || m.kind == 0x90) {
            int& open = on[{m.track, m.channel, m.d1}];
            if (open > 0) --open;
        }
    }
    for (auto& [key, count] : on) n.hanging += count;
    n.distinctPitches = int(pitches.size());
    return n;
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
        const MidiFile f = ReadMidi(kRoot / tune.file);
        const Notes n = CountNotes(f);
        EXPECT_EQ(f.format, 1);
        EXPECT_GE(f.seconds, kTuneLimits[id].minSec);
        EXPECT_LE(f.seconds, kTuneLimits[id].maxSec);
        // melody, harmony and rhythm: at least three voices, a real range of notes
        EXPECT_GE(n.channels.size(), 3u);
        EXPECT_GE(n.distinctPitches, 12);
        EXPECT_EQ(n.hanging, 0) << "every note ends before the file does";
        if (tune.looped) {
            EXPECT_EQ(f.endTick % uint32_t(f.ppq * f.beatsPerBar), 0u) << "loops on a bar line";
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
