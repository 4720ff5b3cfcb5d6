// Measures of the generated art where a player's eye finds faults: banners
// that sink into the felt, a red five hard to tell from the plain one, four
// portraits cut from one face, digits that do not weigh what the kanji
// beside them do, and a blurred first-dealer mark. Each test records its
// figures (--gtest_output=xml shows them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/catalogue/asset_catalogue.h"
#include "asset_files.h"

namespace {

using namespace asset_files;

const std::filesystem::path kRoot = ASSET_DIR;

Picture Load(const std::string& relative) { return LoadPicture(kRoot / relative); }

// WCAG relative luminance and contrast ratio.
double Luminance(uint32_t rgb) {
    auto lin = [](uint32_t c8) {
        double c = c8 / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((rgb >> 16) & 255) + 0.7152 * lin((rgb >> 8) & 255) + 0.0722 * lin(rgb & 255);
}
double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

void Record(const std::string& key, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    ::testing::Test::RecordProperty(key, text);
}

// ---- banners on the felt ----

// A draw banner rests centred on the table at (400, 300): every drawn pixel
// against the felt beneath it. The body dominates the picture, so the median
// is the contrast of the body; the lower quantiles show where it is weakest.
TEST(ArtMeasure, DrawBannersStandOutFromTheFelt) {
    const Picture felt = Load(kImages[IMG_BACK].file);
    ASSERT_EQ(felt.w, 800);
    for (int k = 0; k < kDrawBanners; ++k) {
        const ImageEntry& e = kImages[IMG_BANNER_RYUUKYOKU + k];
        SCOPED_TRACE(e.file);
        const Picture b = Load(e.file);
        ASSERT_GT(b.w, 0);
        const int x0 = 400 - b.w / 2, y0 = 300 - b.h / 2;
        std::vector<double> c;
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                if (b.at(x, y) != 0) c.push_back(Contrast(b.at(x, y), felt.at(x0 + x, y0 + y)));
        const double body = Quantile(c, 0.5);
        Record("banner" + std::to_string(k) + "_median", body);
        Record("banner" + std::to_string(k) + "_p25", Quantile(c, 0.25));
        Record("banner" + std::to_string(k) + "_p10", Quantile(c, 0.1));
        EXPECT_GE(body, 3.0);
    }
}

// ---- the red five of characters ----

TEST(ArtMeasure, RedFiveOfCharactersStandsApartLikeTheOtherRedFives) {
    const ImageEntry& e = kImages[IMG_PAI_UP];
    const Picture sheet = Load(e.file);
    ASSERT_GT(sheet.w, 0);
    int diff[3];
    for (int suit = 0; suit < 3; ++suit) {
        diff[suit] = Differing(Cell(sheet, e, suit * 9 + 4), Cell(sheet, e, 34 + suit));
        Record("red5_suit" + std::to_string(suit), diff[suit]);
    }
    EXPECT_GE(diff[0], 0.75 * std::min(diff[1], diff[2]));
}

// ---- portraits ----

// Outline pixels: a strong local change of luminance.
std::vector<uint8_t> Edges(const Picture& p) {
    std::vector<double> l(p.px.size());
    for (size_t i = 0; i < l.size(); ++i) l[i] = 255 * Luminance(p.px[i]);
    std::vector<uint8_t> e(p.px.size(), 0);
    for (int y = 1; y < p.h - 1; ++y)
        for (int x = 1; x < p.w - 1; ++x) {
            auto L = [&](int dx, int dy) { return l[size_t(y + dy) * p.w + x + dx]; };
            double gx = L(1, -1) + 2 * L(1, 0) + L(1, 1) - L(-1, -1) - 2 * L(-1, 0) - L(-1, 1);
            double gy = L(-1, 1) + 2 * L(0, 1) + L(1, 1) - L(-1, -1) - 2 * L(0, -1) - L(1, -1);
            e[size_t(y) * p.w + x] = std::hypot(gx, gy) > 160;
        }
    return e;
}

// Share of a's outline pixels in the face box (30-90 square) that b also
// draws, give or take a pixel; b shifted by (dx, dy), and read mirrored
// about x = axis / 2 when axis >= 0.
double Coincide(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int dx, int dy, int axis = -1) {
    constexpr int w = 120, h = 120;
    int total = 0, shared = 0;
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 90; ++x) {
            if (!a[size_t(y) * w + x]) continue;
            ++total;
            bool hit = false;
            for (int ey = -1; ey <= 1 && !hit; ++ey)
                for (int ex = -1; ex <= 1 && !hit; ++ex) {
                    int bx = x + ex + dx, by = y + ey + dy;
                    if (axis >= 0) bx = axis - bx;
                    if (bx >= 0 && by >= 0 && bx < w && by < h) hit = b[size_t(by) * w + bx];
                }
            shared += hit;
        }
    return total ? double(shared) / total : 0;
}

// Outlines this dense meet often by chance: how far the coincidence of a
// and b in place, both ways, exceeds that of the same pictures set 8 pixels
// apart; 0 for unrelated drawings and 1 for one drawing.
double Excess(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int axis = -1) {
    auto both = [&](int dx, int dy) { return (Coincide(a, b, dx, dy, axis) + Coincide(b, a, dx, dy, axis)) / 2; };
    const int offsets[8][2] = {{8, 0}, {-8, 0}, {0, 8}, {0, -8}, {6, 6}, {-6, 6}, {6, -6}, {-6, -6}};
    double chance = 0;
    for (auto& o : offsets) chance += both(o[0], o[1]) / 8;
    return (both(0, 0) - chance) / (1 - chance);
}

TEST(ArtMeasure, PortraitsAreFourFacesEachTurnedItsOwnWay) {
    std::vector<std::vector<uint8_t>> edges;
    for (int i = 0; i < kPortraits; ++i) {
        Picture p = Load(kImages[IMG_PORTRAIT_0 + i].file);
        ASSERT_EQ(p.w, 120);
        ASSERT_EQ(p.h, 120);
        edges.push_back(Edges(p));
    }
    // One face template under four hair styles shows as outlines that
    // coincide: the same oval, eyes, nose and mouth in the same places.
    // Faces put their features in much the same place, so one pair may
    // meet more than the rest; a template makes every pair meet.
    double worst = -1, sum = 0;
    for (int a = 0; a < kPortraits; ++a)
        for (int b = a + 1; b < kPortraits; ++b) {
            double s = Excess(edges[a], edges[b]);
            Record("portrait_shared_" + std::to_string(a) + std::to_string(b), s);
            worst = std::max(worst, s);
            sum += s;
            EXPECT_LT(s, 0.25) << "portraits " << a << " and " << b;
        }
    const double mean = sum / (kPortraits * (kPortraits - 1) / 2);
    Record("portrait_shared_max", worst);
    Record("portrait_shared_mean", mean);
    EXPECT_LT(mean, 0.12);
    // A frontal face mirrors onto itself about some vertical axis; a turned one does not.
    for (int i = 0; i < kPortraits; ++i) {
        double best = -1;
        for (int axis = 99; axis <= 139; ++axis) best = std::max(best, Excess(edges[i], edges[i], axis));
        Record("portrait_mirror_" + std::to_string(i), best);
        EXPECT_LT(best, 0.65) << "portrait " << i;
    }
}

// ---- the deal-name glyphs and the first-dealer marker ----

// Mean stroke width of the lettering pixels brighter than `above`: twice
// their area over their boundary, which for strokes of width w and length l
// is 2lw / 2l. Also the lettering's height.
struct Strokes {
    double width = 0;
    int height = 0;
};
Strokes MeasureStrokes(const Picture& c, double above) {
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= c.w || y >= c.h) return false;
        return c.at(x, y) != 0 && Luminance(c.at(x, y)) > above;
    };
    int area = 0, edge = 0, top = c.h, bottom = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (!in(x, y)) continue;
            ++area;
            edge += !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return {edge ? 2.0 * area / edge : 0, bottom - top + 1};
}

TEST(ArtMeasure, RoundNumbersWeighAsMuchAsTheKanji) {
    const ImageEntry& e = kImages[IMG_BA_FONT];
    const Picture sheet = Load(e.file);
    ASSERT_GT(sheet.w, 0);
    // Cells 0-3 the winds, 4-7 the digits, 8 局. The light fill, then the
    // fill with its coloured band (all but the dark outline).
    for (double above : {0.3, 0.03}) {
        std::vector<double> kanji, digits, kanjiH, digitsH;
        for (int i = 0; i < e.cells; ++i) {
            Strokes s = MeasureStrokes(Cell(sheet, e, i), above);
            bool digit = i >= 4 && i < 8;
            (digit ? digits : kanji).push_back(s.width);
            (digit ? digitsH : kanjiH).push_back(s.height);
        }
        const std::string part = above > 0.1 ? "fill" : "lettering";
        double k = Quantile(kanji, 0.5), d = Quantile(digits, 0.5);
        Record("bafont_" + part + "_kanji", k);
        Record("bafont_" + part + "_digits", d);
        EXPECT_NEAR(d / k, 1.0, 0.12) << part;
        if (part == "fill") {
            double kh = Quantile(kanjiH, 0.5), dh = Quantile(digitsH, 0.5);
            Record("bafont_height_kanji", kh);
            Record("bafont_height_digits", dh);
            EXPECT_GE(dh, 0.92 * kh);
        }
    }
}

// 起家 beside the wind on the marker: whole pixels of ink, not the grey
// fringes of strokes that fall between pixels.
TEST(ArtMeasure, FirstDealerMarkIsCrisp) {
    const ImageEntry& e = kImages[IMG_CHITYA];
    const Picture sheet = Load(e.file);
    ASSERT_GT(sheet.w, 0);
    int ink = 0, fringe = 0;
    for (int i = 0; i < e.cells; ++i) {
        const Picture c = Cell(sheet, e, i);
        for (int y = 1; y < c.h - 1; ++y)
            for (int x = 22; x < c.w - 1; ++x) {
                double l = Luminance(c.at(x, y));
                ink += l < 0.12;
                fringe += l >= 0.12 && l < 0.5;
            }
    }
    ASSERT_GT(ink, 0);
    Record("chitya_fringe_share", double(fringe) / (ink + fringe));
    EXPECT_LT(double(fringe) / (ink + fringe), 0.1);
}

}  // namespace
