// Table, title, deal-name glyphs, rank marks, the first-dealer marker, point
// sticks, win-display frames, the action-bar backdrop and the banners.
#include "output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

constexpr uint32_t kGold = 0xE2B650, kGoldDark = 0x8A6420, kIndigo = 0x1B2D56, kIndigoDeep = 0x101A36,
                   kIvory = 0xF7F1E1, kCrimson = 0x9E1B22, kInkDark = 0x161A28;

// Small deterministic generator for textures.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xffffff) / double(0x1000000);
    }
};

void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, uint32_t>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (auto [t, rgb] : stops)
        cairo_pattern_add_color_stop_rgb(g, t, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Lettering with an outline: stroke first, then fill, optional drop shadow.
void Lettering(cairo_t* cr, const std::string& text, double size, double cx, double cy, uint32_t fill,
               uint32_t outline, double outlineW, double maxW = 0, double shadow = 0, double squeeze = 1.0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow > 0) {
        TextPathCentered(cr, text, size, cx + shadow, cy + shadow, maxW, squeeze);
        SetRgb(cr, 0x0C0C10, 0.85);
        cairo_set_line_width(cr, outlineW);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    TextPathCentered(cr, text, size, cx, cy, maxW, squeeze);
    SetRgb(cr, outline);
    cairo_set_line_width(cr, outlineW);
    cairo_stroke_preserve(cr);
    SetRgb(cr, fill);
    cairo_fill(cr);
}

Image Table() {
    constexpr int w = kImages[IMG_BACK].w, h = kImages[IMG_BACK].h;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // felt: light enough that black text stays readable on it
    cairo_pattern_t* g = cairo_pattern_create_radial(400, 300, 60, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.58, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.20, 0.50, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.36, 0.23);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Image img = c.Opaque();
    // fibre texture: fine per-pixel grain plus faint diagonal weave
    Noise n(0x5EA12A);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double d = (n.Next() - 0.5) * 10 + (((x + y) % 4 == 0) ? 2.0 : 0.0);
            uint32_t p = img.at(x, y), out = 0;
            for (int sh = 0; sh <= 16; sh += 8) {
                int v = int((p >> sh) & 255) + int(std::lround(d));
                out |= uint32_t(std::clamp(v, 1, 255)) << sh;
            }
            img.at(x, y) = out;
        }
    // centre panel behind the dead wall and the riichi sticks, and a lacquered rim
    Canvas o(w, h);
    cr = o.cr();
    PaintImage(cr, img, 0, 0);
    SetRgb(cr, 0x0A2814, 0.18);
    RoundRect(cr, 290, 238, 220, 144, 14);
    cairo_fill(cr);
    SetRgb(cr, 0xCFE8D4, 0.22);
    cairo_set_line_width(cr, 1.5);
    RoundRect(cr, 290.5, 238.5, 219, 143, 14);
    cairo_stroke(cr);
    SetRgb(cr, 0x0B1F12, 0.5);
    RoundRect(cr, 295.5, 243.5, 209, 133, 11);
    cairo_stroke(cr);
    // the parlour's name, woven faintly into the felt at the centre top
    TextPathCentered(cr, "青嵐亭", 22, 400, 232, 0, 1.0);
    SetRgb(cr, 0xDFF2E2, 0.13);
    cairo_fill(cr);
    // rim
    Gradient(cr, 0, 0, 0, h, {{0, 0x5A2E16}, {0.5, 0x7A4220}, {1, 0x4A2410}});
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, 5, 5, w - 10, h - 10);
    cairo_stroke(cr);
    SetRgb(cr, 0xC89A5A, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 10.5, 10.5, w - 21, h - 21);
    cairo_stroke(cr);
    SetRgb(cr, 0x2A1408);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    return o.Opaque();
}

Image Title() {
    constexpr int w = 640, h = 292;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // hanging signboard: lacquered indigo with a gold double rule
    cairo_save(cr);
    SetRgb(cr, 0x0A0C14, 0.6);
    RoundRect(cr, 46, 18, 560, 184, 18);
    cairo_fill(cr);
    cairo_restore(cr);
    Gradient(cr, 0, 10, 0, 196, {{0, 0x2B4A86}, {0.5, kIndigo}, {1, kIndigoDeep}});
    RoundRect(cr, 38, 10, 564, 186, 18);
    cairo_fill(cr);
    // storm swirls in the lacquer
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetRgb(cr, 0x5D83C4, 0.35);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 2; ++i) {
        double x = i == 0 ? 96 : 544, dir = i == 0 ? 1 : -1;
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, x, 104, 16 + 11 * k, dir > 0 ? M_PI * 0.6 : -M_PI * 0.4, dir > 0 ? M_PI * 2.3 : M_PI * 1.3);
            cairo_stroke(cr);
        }
    }
    Gradient(cr, 0, 10, 0, 196, {{0, 0xF6DA8A}, {0.5, kGold}, {1, kGoldDark}});
    cairo_set_line_width(cr, 4);
    RoundRect(cr, 44, 16, 552, 174, 14);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    RoundRect(cr, 51, 23, 538, 160, 10);
    cairo_stroke(cr);
    // name
    Lettering(cr, "雀荘", 30, 320, 48, kGold, 0x2A1A06, 3, 0, 0, 1.0);
    Gradient(cr, 0, 80, 0, 170, {{0, 0xFFFFFF}, {0.55, 0xEAF2FF}, {1, 0xB8CCEE}});
    cairo_pattern_t* fill = cairo_get_source(cr);
    cairo_pattern_reference(fill);
    TextPathCentered(cr, "「青嵐亭」", 92, 320, 124, 520);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, 0x0A1430);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetRgb(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    Lettering(cr, "Mahjong Parlour  SEIRANTEI", 15, 320, 176, 0xC9D6F0, kIndigoDeep, 2, 0, 0, 1.0);
    // the honours, standing on the sill below the sign
    const int idx[7] = {27, 28, 29, 30, 31, 32, 33};
    const int s = 2, tw = 25 * s, gap = 6, total = 7 * tw + 6 * gap, x0 = (w - total) / 2, y0 = 204;
    Image top = TileTop(s);
    for (int i = 0; i < 7; ++i) {
        double x = x0 + i * (tw + gap);
        SetRgb(cr, 0x050608, 0.45);
        RoundRect(cr, x + 4, y0 + 6, tw, 35 * s, 5);
        cairo_fill(cr);
        cairo_save(cr);
        RoundRect(cr, x, y0 - 10, tw, 35 * s + 10, 5);
        cairo_clip(cr);
        PaintImage(cr, top, x, y0 - 20 * s + 10, 1.0);
        PaintImage(cr, TileFace(idx[i], s), x, y0, 1.0);
        cairo_restore(cr);
    }
    return c.Keyed(0x18203A);
}

Image BaFont() {
    constexpr ImageEntry e = kImages[IMG_BA_FONT];
    Canvas c(e.w, e.h);
    cairo_t* cr = c.cr();
    const char* const glyphs[e.cells] = {"東", "南", "西", "北", "1", "2", "3", "4", "局"};
    for (int i = 0; i < e.cells; ++i) {
        double cx = (i % e.cols + 0.5) * e.cellW, cy = (i / e.cols + 0.5) * e.cellH;
        bool digit = i >= 4 && i < 8;
        Gradient(cr, 0, cy - 40, 0, cy + 40, {{0, 0xFFFFFF}, {0.6, 0xF4ECD6}, {1, 0xE0C98E}});
        cairo_pattern_t* fill = cairo_get_source(cr);
        cairo_pattern_reference(fill);
        // The digits stand as tall as the kanji beside them; their stems are
        // heavier than the kanji strokes, so only the kanji get the extra weight.
        TextPathCentered(cr, glyphs[i], digit ? 90 : 76, cx, cy, 84);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetRgb(cr, 0x0E1530);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        SetRgb(cr, i < 4 ? kCrimson : 0x22428A);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke_preserve(cr);
        // a touch of weight: the fill stroked thinly in its own colour
        cairo_set_source(cr, fill);
        if (!digit) {
            cairo_set_line_width(cr, 1.6);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
    }
    return c.Keyed(0x0E1530);
}

Image Ranks() {
    constexpr ImageEntry e = kImages[IMG_RANK];
    Canvas c(e.w, e.h);
    cairo_t* cr = c.cr();
    const uint32_t fills[e.cells] = {0xF5CE4A, 0xDDE3EA, 0xD58E52, 0x9DB0C8};
    for (int i = 0; i < e.cells; ++i) {
        std::string t = std::to_string(i + 1) + "位";
        Lettering(cr, t, 14, (i + 0.5) * e.cellW, e.cellH / 2.0, fills[i], 0x1A1620, 2.4, e.cellW - 2);
    }
    return c.Keyed(0x1A1620);
}

Image Chitya() {
    constexpr ImageEntry e = kImages[IMG_CHITYA];
    static_assert(e.cellW == 50 && e.cellH == 20, "the marker is drawn for a 50 x 20 cell");
    Canvas c(e.w, e.h);
    cairo_t* cr = c.cr();
    const char* const winds[e.cells] = {"東", "南", "西", "北"};
    for (int i = 0; i < e.cells; ++i) {
        double y = i * e.cellH;
        Gradient(cr, 0, y, 0, y + 20, {{0, 0xFBF6E8}, {1, 0xE3D6B6}});
        cairo_rectangle(cr, 0, y, 50, 20);
        cairo_fill(cr);
        Gradient(cr, 0, y, 0, y + 20, {{0, 0xD8343A}, {1, 0x8E1218}});
        cairo_rectangle(cr, 1, y + 1, 19, 18);
        cairo_fill(cr);
        SetRgb(cr, 0x6A4A20);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, y + 0.5, 49, 19);
        cairo_stroke(cr);
        TextCrisp(cr, winds[i], 15, 10.5, y + 10, 0xFFF8E8);
        TextCrisp(cr, "起家", 14, 35.5, y + 10, 0x2A2030);
    }
    return c.Opaque();
}

// A point stick: an ivory rod with rounded ends and its value in dots.
Image Stick(int value) {
    constexpr int w = 128, h = 12;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Gradient(cr, 0, 0, 0, h, {{0, 0xE9E4D6}, {0.3, 0xFFFFFA}, {0.7, 0xF1EBDA}, {1, 0xB9B09A}});
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5.5);
    cairo_fill(cr);
    SetRgb(cr, 0x7E7560);
    cairo_set_line_width(cr, 1);
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 5.5);
    cairo_stroke(cr);
    auto dot = [&](double x, double y, double r, uint32_t rgb) {
        SetRgb(cr, rgb);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    };
    const uint32_t ink = 0x22242C, red = 0xD0202A;
    const double my = h / 2.0;
    switch (value) {
        case 100:  // eight small dots, four at each end
            for (double x : {12.0, 18.0, w - 18.0, w - 12.0})
                for (double y : {my - 2.4, my + 2.4}) dot(x, y, 1.3, ink);
            break;
        case 1000:  // one red dot
            dot(w / 2.0, my, 3.2, red);
            break;
        case 5000:  // a red dot between two pairs of black
            dot(w / 2.0, my, 3.0, red);
            for (double x : {14.0, w - 14.0})
                for (double y : {my - 2.4, my + 2.4}) dot(x, y, 1.4, ink);
            break;
        default:  // 10000: red dot ringed with black, and the ends marked
            dot(w / 2.0, my, 2.8, red);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                dot(w / 2.0 + 8 * std::cos(a), my + 3.6 * std::sin(a), 1.1, ink);
            }
            for (double x : {12.0, 18.0, w - 18.0, w - 12.0}) dot(x, my, 1.3, ink);
            break;
    }
    return c.Keyed(0x6A6250);
}

Image MenuBar() {
    constexpr int w = 680, h = 40;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Gradient(cr, 0, 0, 0, h, {{0, 0x34508C}, {0.45, kIndigo}, {1, kIndigoDeep}});
    RoundRect(cr, 1, 2, w - 2, h - 3, 12);
    cairo_fill(cr);
    Gradient(cr, 0, 0, 0, h, {{0, 0xF6DA8A}, {1, kGoldDark}});
    cairo_set_line_width(cr, 2);
    RoundRect(cr, 2, 3, w - 4, h - 5, 11);
    cairo_stroke(cr);
    SetRgb(cr, 0xFFFFFF, 0.18);
    RoundRect(cr, 6, 6, w - 12, 8, 4);
    cairo_fill(cr);
    return c.Keyed(kIndigoDeep);
}

// A lacquer frame for the win display: dark panel, gold rule.
Image Frame(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Gradient(cr, 0, 0, 0, h, {{0, 0x22325E}, {1, 0x0F1730}});
    RoundRect(cr, 1, 1, w - 2, h - 2, 8);
    cairo_fill(cr);
    Gradient(cr, 0, 0, 0, h, {{0, 0xF6DA8A}, {1, kGoldDark}});
    cairo_set_line_width(cr, 2.5);
    RoundRect(cr, 2.25, 2.25, w - 4.5, h - 4.5, 7);
    cairo_stroke(cr);
    SetRgb(cr, 0xE2B650, 0.5);
    cairo_set_line_width(cr, 1);
    RoundRect(cr, 5.5, 5.5, w - 11, h - 11, 5);
    cairo_stroke(cr);
    return c.Keyed(0x0F1730);
}

// A ribbon banner with a text; `band` picks its colours. The banners turn in
// over the middle of the felt, so the body is deep lacquer with only a narrow
// sheen at the top, and a bright gold edge runs round just inside the dark
// outline: the ribbon reads against any green.
Image Banner(const std::string& text, int w, int h, uint32_t bandTop, uint32_t bandBottom, uint32_t textFill,
             const std::string& caption = "") {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double notch = 22, inset = 8;
    auto ribbon = [&](double grow) {
        cairo_move_to(cr, inset - grow, inset - grow);
        cairo_line_to(cr, w - inset + grow, inset - grow);
        cairo_line_to(cr, w - inset - notch + grow, h / 2.0);
        cairo_line_to(cr, w - inset + grow, h - inset + grow);
        cairo_line_to(cr, inset - grow, h - inset + grow);
        cairo_line_to(cr, inset + notch - grow, h / 2.0);
        cairo_close_path(cr);
    };
    ribbon(3);
    SetRgb(cr, 0x14100C);
    cairo_fill(cr);
    ribbon(0);
    Gradient(cr, 0, inset, 0, h - inset, {{0, bandTop}, {0.35, Mix(bandTop, bandBottom, 0.6)}, {1, bandBottom}});
    cairo_fill(cr);
    // lacquer sheen along the top
    cairo_save(cr);
    ribbon(0);
    cairo_clip(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, inset, 0, inset + h * 0.25);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    ribbon(-1.25);
    Gradient(cr, 0, 0, 0, h, {{0, 0xFFE9A6}, {0.5, kGold}, {1, 0xC0902E}});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ribbon(-6);
    Gradient(cr, 0, 0, 0, h, {{0, 0xF6DA8A}, {1, kGoldDark}});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (caption.empty()) {
        Lettering(cr, text, h * 0.58, w / 2.0, h / 2.0, textFill, 0x120C08, 6, w - 2 * notch - 60, 3);
    } else {
        // the game length as a small seal to the right of the words
        Lettering(cr, text, h * 0.54, w / 2.0 - 46, h / 2.0, textFill, 0x120C08, 6, 0, 3);
        Lettering(cr, caption, 17, w - 104, h / 2.0, 0xF4E8C8, 0x120C08, 3, 86);
    }
    return c.Keyed(0x14100C);
}

}  // namespace

void MakeArt(Output& out) {
    out.SaveImage(kImages[IMG_BACK], Table());
    out.SaveImage(kImages[IMG_TITLE], Title());
    out.SaveImage(kImages[IMG_BA_FONT], BaFont());
    out.SaveImage(kImages[IMG_RANK], Ranks());
    out.SaveImage(kImages[IMG_CHITYA], Chitya());
    const int sticks[4] = {100, 1000, 5000, 10000};
    for (int i = 0; i < 4; ++i) out.SaveImage(kImages[IMG_STICK_100 + i], Stick(sticks[i]));
    out.SaveImage(kImages[IMG_MENUBAR], MenuBar());
    out.SaveImage(kImages[IMG_SPECIAL_FRAME], Frame(400, 80));
    out.SaveImage(kImages[IMG_SET_FRAME], Frame(112, 96));
    struct Draw {
        const char* name;
        uint32_t top, bottom;
    };
    // By draw kind, as the banners stand in the catalogue.
    // the exhaustive draw in indigo, the aborted deals in pine, four riichi in crimson
    const uint32_t pineTop = 0x17502E, pineBottom = 0x041C0C;
    const Draw draws[kDrawBanners] = {{"流局", 0x1E3C88, 0x08112C}, {"九種九牌", pineTop, pineBottom},
                                      {"四風連打", pineTop, pineBottom}, {"四開槓", pineTop, pineBottom},
                                      {"四人リーチ", 0x8A1A26, 0x32060C}, {"三家和", pineTop, pineBottom}};
    for (int k = 0; k < kDrawBanners; ++k)
        out.SaveImage(kImages[IMG_BANNER_RYUUKYOKU + k],
                      Banner(draws[k].name, 480, 96, draws[k].top, draws[k].bottom, kIvory));
    constexpr ImageEntry e = kImages[IMG_GAME_END];
    Image end(e.w, e.h);
    end.Blit(Banner("対局終了", e.cellW, e.cellH, 0xC0303A, 0x5A0E14, 0xFFE9A8, "東南戦"), 0, 0);
    end.Blit(Banner("対局終了", e.cellW, e.cellH, 0x3A64B4, 0x142A5E, 0xF2F6FF, "東風戦"), 0, e.cellH);
    end.Blit(Banner("対局終了", e.cellW, e.cellH, 0x4A2A6E, 0x1C0C30, 0xFFD86A, "東南西北戦"), 0,
             2 * e.cellH);
    out.SaveImage(e, end);
}

}  // namespace assetgen
