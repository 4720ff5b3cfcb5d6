// The four opponents' portraits, 120 x 120, in one flat illustrated style:
// a bust on a coloured ground, dark outlines, two-tone shading. Each face
// is drawn on its own: its shape, age and expression, and a slight turn of
// the head, so the four never read as one face under four hair styles.
// b115 岡部 剛 (the parlour's old master), b116 谷口 健太 (high-school boy),
// b119 柏木 沙耶 (university student), f048a 森下 美咲 (the master's
// granddaughter, in middle school).
#include "output.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace assetgen {
namespace {

constexpr int S = kImages[IMG_PORTRAIT_0].w;
constexpr uint32_t kLine = 0x2A1E1C, kSkin = 0xF6D2B4, kSkinShade = 0xE3AE8C, kOldSkin = 0xEBC3A0;

struct Pt {
    double x, y;
};

// A smooth path through the points (Catmull-Rom), closed unless `open`.
void Through(cairo_t* cr, std::initializer_list<Pt> list, bool open = false) {
    const std::vector<Pt> p(list);
    const long n = long(p.size());
    auto at = [&](long i) { return open ? p[size_t(std::clamp(i, 0L, n - 1))] : p[size_t((i % n + n) % n)]; };
    cairo_move_to(cr, p[0].x, p[0].y);
    for (long i = 0; i < (open ? n - 1 : n); ++i) {
        Pt a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6, c.y - (d.y - b.y) / 6, c.x,
                       c.y);
    }
    if (!open) cairo_close_path(cr);
}

void Poly(cairo_t* cr, std::initializer_list<Pt> list) {
    bool first = true;
    for (Pt p : list) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

// Fills the path and outlines it.
void Fill(cairo_t* cr, uint32_t rgb, double line = 1.8) {
    SetRgb(cr, rgb);
    cairo_fill_preserve(cr);
    SetRgb(cr, kLine);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the path without an outline: shading and highlights.
void Tint(cairo_t* cr, uint32_t rgb, double alpha = 1.0) {
    SetRgb(cr, rgb, alpha);
    cairo_fill(cr);
}

void Stroke(cairo_t* cr, uint32_t rgb, double width, double alpha = 1.0) {
    SetRgb(cr, rgb, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A head turned by `yaw` radians, to the viewer's right when positive. A
// feature at frontal offset u (-1 .. 1 of the half width) moves round the
// head, and narrows as it turns away.
struct Turn {
    double cx, rx, yaw;
    double X(double u) const { return cx + rx * std::sin(std::asin(u) + yaw); }
    double Narrow(double u) const { return std::cos(std::asin(u) + yaw) / std::cos(std::asin(u)); }
    // the nose tip and the chin stand out in front of the face
    double Front(double depth) const { return cx + rx * depth * std::sin(yaw); }
};

void Ground(cairo_t* cr, uint32_t top, uint32_t bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, S);
    auto stop = [&](double t, uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(g, t, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // soft light behind the head
    cairo_pattern_t* r = cairo_pattern_create_radial(60, 50, 5, 60, 50, 70);
    cairo_pattern_add_color_stop_rgba(r, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(r, 1, 1, 1, 1, 0);
    cairo_set_source(cr, r);
    cairo_paint(cr);
    cairo_pattern_destroy(r);
    // the figure is drawn a little larger than its sketch, standing on the
    // bottom edge, so the face carries at 80 x 80
    cairo_translate(cr, 60, 124);
    cairo_scale(cr, 1.1, 1.1);
    cairo_translate(cr, -60, -124);
}

// A thin frame in a deeper shade of the ground, so the picture holds its own on the felt.
Image Framed(Canvas& c, uint32_t edge) {
    cairo_t* cr = c.cr();
    cairo_identity_matrix(cr);
    SetRgb(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, S - 2, S - 2);
    cairo_stroke(cr);
    return c.Opaque();
}

// Tilts what follows about (x, y).
void Tilt(cairo_t* cr, double x, double y, double angle) {
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -x, -y);
}

// An ear seen from the side it faces: the rim and the inner fold.
void Ear(cairo_t* cr, double x, double y, double rx, double ry, uint32_t skin, double lean) {
    Ellipse(cr, x, y, rx, ry, lean);
    Fill(cr, skin, 1.6);
    cairo_move_to(cr, x - rx * 0.2, y - ry * 0.55);
    cairo_curve_to(cr, x + rx * 0.5, y - ry * 0.4, x + rx * 0.45, y + ry * 0.3, x - rx * 0.1, y + ry * 0.45);
    Stroke(cr, Mix(skin, kLine, 0.45), 1.1);
}

// ---- 岡部 剛: the old master, shrewd and amused, turned to the left ----
Image Okabe() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xE4B26A, 0xA8642E);
    const uint32_t samue = 0x2E3F6E, collar = 0x1D2746, white = 0xF0F0EC, whiteShade = 0xC9C9C4;
    const uint32_t skin = kOldSkin, shade = Mix(kOldSkin, 0xA8704C, 0.45), crease = Mix(kOldSkin, kLine, 0.45);
    // broad shoulders, a little stooped, in an indigo samue
    Through(cr, {{-6, 126}, {2, 104}, {20, 92}, {46, 86}, {80, 86}, {104, 93}, {118, 106}, {126, 126}}, true);
    cairo_close_path(cr);
    Fill(cr, samue);
    Through(cr, {{96, 92}, {106, 104}, {110, 124}}, true);
    Stroke(cr, Mix(samue, kLine, 0.5), 1.4);
    Through(cr, {{22, 94}, {14, 106}, {12, 124}}, true);
    Stroke(cr, Mix(samue, kLine, 0.5), 1.4);
    // the neck, then the undershirt showing in the V of the collar
    Poly(cr, {{49, 64}, {47, 94}, {73, 94}, {74, 64}});
    Fill(cr, shade);
    cairo_move_to(cr, 44, 86);
    cairo_curve_to(cr, 52, 93, 68, 93, 78, 86);
    cairo_line_to(cr, 64, 113);
    cairo_close_path(cr);
    Fill(cr, 0xE6DFCE);
    // The collar overlaps in a V, the left side of the garment over the
    // right: the under band ends where it meets the upper one.
    Poly(cr, {{41, 86}, {49, 83}, {70, 108}, {64, 115}});
    Fill(cr, collar);
    Poly(cr, {{74, 83}, {83, 86}, {60, 126}, {50, 124}});
    Fill(cr, collar);
    cairo_move_to(cr, 78.5, 86.5);
    cairo_line_to(cr, 56, 125);
    Stroke(cr, 0x55648E, 0.8);

    // the head, turned to the viewer's left and sunk a little between the shoulders
    cairo_save(cr);
    cairo_translate(cr, -2, 3);
    const Turn t{63, 25, -0.3};
    // white hair left at the back and sides, behind the ear
    Through(cr, {{80, 30}, {92, 40}, {95, 54}, {92, 68}, {84, 72}, {80, 56}, {80, 42}});
    Fill(cr, white);
    Through(cr, {{61, 17}, {80, 23}, {89, 38}, {89, 56}, {85, 71}, {74, 82}, {t.Front(1.1), 88}, {44, 82}, {38, 70},
                 {38.5, 58}, {37, 46}, {42, 29}});
    Fill(cr, skin);
    // shade down the far cheek, the crown's sheen, an age spot
    Through(cr, {{40, 50}, {45, 66}, {50, 80}, {44, 81}, {38.5, 70}, {38.5, 56}});
    Tint(cr, shade, 0.45);
    Ellipse(cr, 58, 24, 9, 3.5, -0.15);
    Tint(cr, 0xFFFFFF, 0.45);
    Ellipse(cr, 72, 27, 1.6, 1.2);
    Tint(cr, 0xB07850, 0.6);
    // a tuft at the far temple
    Through(cr, {{39, 40}, {35, 46}, {34, 56}, {38, 60}, {39.5, 50}});
    Fill(cr, white, 1.4);
    // forehead furrows following the turn
    for (int k = 0; k < 3; ++k) {
        double y = 30 + 4.2 * k, x = t.X(-0.05);
        cairo_move_to(cr, x - 13 + k, y + 1.5);
        cairo_curve_to(cr, x - 6, y - 1, x + 6, y - 1, x + 15 - k, y + 1);
        Stroke(cr, crease, 1.1);
    }
    // big ear and the white hair over its top
    Ear(cr, 86, 58, 5.5, 9.5, skin, 0.12);
    Through(cr, {{82, 44}, {90, 46}, {94, 52}, {88, 51}, {83, 50}});
    Fill(cr, white, 1.2);
    // bushy white brows: the near one raised, weighing the table
    const double nearEye = t.X(0.4), farEye = t.X(-0.4);
    Through(cr, {{nearEye - 7, 45}, {nearEye - 1, 40.5}, {nearEye + 6, 41}, {nearEye + 10, 45.5}, {nearEye + 4, 44},
                 {nearEye - 2, 44.5}});
    Fill(cr, white, 1.3);
    Through(cr, {{farEye + 6, 46}, {farEye, 44}, {farEye - 6, 45.5}, {farEye - 8.5, 50}, {farEye - 3, 47.5},
                 {farEye + 3, 48.5}});
    Fill(cr, white, 1.3);
    // narrowed, knowing eyes; the far one near shut
    auto eye = [&](double x, double y, double w, double open) {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.4, y - open, x + w * 0.4, y - open, x + w, y + 0.3);
        cairo_curve_to(cr, x + w * 0.4, y + open * 0.5, x - w * 0.4, y + open * 0.5, x - w, y);
        cairo_close_path(cr);
        Tint(cr, 0xFBF6EC);
        Ellipse(cr, x - w * 0.25, y - open * 0.1, open * 0.75, open * 0.75);
        Tint(cr, 0x2A1C14);
        cairo_move_to(cr, x - w - 0.5, y);
        cairo_curve_to(cr, x - w * 0.4, y - open - 0.4, x + w * 0.4, y - open - 0.4, x + w + 0.5, y + 0.3);
        Stroke(cr, kLine, 1.9);
    };
    eye(nearEye, 53, 4.6, 2.6);
    eye(farEye + 0.5, 53.5, 3.4, 1.6);
    // crow's feet and the bags under the eyes
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, nearEye + 6.5, 53 + k * 1.8);
        cairo_line_to(cr, nearEye + 9.5, 53 + k * 3);
        Stroke(cr, crease, 0.9);
    }
    cairo_move_to(cr, nearEye - 3.5, 57.5);
    cairo_curve_to(cr, nearEye - 1, 59, nearEye + 2.5, 59, nearEye + 4.5, 57.5);
    Stroke(cr, crease, 0.9);
    // small round spectacles, the far lens foreshortened
    SetRgb(cr, 0x5A4020);
    Ellipse(cr, nearEye, 53.5, 7.2 * t.Narrow(0.4), 6.4);
    Ellipse(cr, farEye + 0.5, 53.5, 7.2 * t.Narrow(-0.4), 6.4);
    Stroke(cr, 0x5A4020, 1.4);
    cairo_move_to(cr, nearEye - 7.2 * t.Narrow(0.4), 53);
    cairo_curve_to(cr, nearEye - 9.5, 51.5, farEye + 6.5, 51.5, farEye + 0.5 + 7.2 * t.Narrow(-0.4), 53);
    cairo_move_to(cr, nearEye + 7.2 * t.Narrow(0.4), 52.5);
    cairo_line_to(cr, 84, 53);
    Stroke(cr, 0x5A4020, 1.3);
    // a big, ruddy nose standing out towards the turn: the bridge on its
    // near side, the near wing, then the round tip
    const double tip = t.Front(1.3);
    cairo_move_to(cr, t.X(0.1) + 1, 49);
    cairo_curve_to(cr, t.X(0.05), 54, tip + 4, 57, tip + 4.5, 60.5);
    Stroke(cr, crease, 1.4);
    Ellipse(cr, tip + 6, 64.5, 2.8, 2.4);
    Fill(cr, skin, 1.3);
    Ellipse(cr, tip + 1, 63.5, 4.4, 3.8);
    Fill(cr, Mix(skin, 0xE08A78, 0.15), 1.4);
    Ellipse(cr, tip - 0.5, 62.3, 1.5, 1.0);
    Tint(cr, 0xFFFFFF, 0.5);
    Ellipse(cr, tip + 3.6, 66.4, 1.1, 0.7);
    Tint(cr, 0x6A3A2A);
    // the folds from nose to mouth
    cairo_move_to(cr, tip + 9, 63);
    cairo_curve_to(cr, tip + 12, 67, tip + 13, 71, tip + 12, 75);
    cairo_move_to(cr, tip - 4, 64);
    cairo_curve_to(cr, tip - 6, 67, tip - 7, 70, tip - 6, 73);
    Stroke(cr, crease, 1.1);
    // drooping white moustache over a wry smile, and a short pointed beard
    const double m = t.Front(1.05);
    cairo_move_to(cr, m + 2, 78.5);
    cairo_curve_to(cr, m + 5, 78.5, m + 8, 77.5, m + 10, 75.5);
    Stroke(cr, 0x5A2E24, 1.5);
    Through(cr, {{m + 2, 86}, {m + 8, 81}, {m + 7, 79}, {m + 1, 80}, {m - 6, 79.5}, {m - 7, 81}, {m - 2, 86},
                 {m + 1, 92}});
    Fill(cr, white, 1.4);
    Through(cr, {{m, 68.5}, {m + 7, 68}, {m + 12.5, 71}, {m + 14, 78}, {m + 9, 74}, {m + 2, 74}, {m - 4, 74.5},
                 {m - 9, 78}, {m - 9, 72}, {m - 5, 69}});
    Fill(cr, white, 1.5);
    Through(cr, {{m - 3, 71.5}, {m + 4, 71}, {m + 9, 73}}, true);
    Stroke(cr, whiteShade, 1.0);
    cairo_restore(cr);
    return Framed(c, 0x6A3A14);
}

// ---- 谷口 健太: the high-school regular, a cocky grin, turned to the right ----
Image Kenta() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0x9ED4F2, 0x3C86C4);
    const uint32_t blazer = 0x23305A, skin = 0xF2C8A4, shade = 0xDDA47E, hair = 0x2A2424;
    // square shoulders in a school blazer, the shirt open, the tie pulled loose
    Through(cr, {{-6, 126}, {0, 104}, {18, 94}, {44, 89}, {76, 89}, {100, 93}, {116, 104}, {126, 126}}, true);
    cairo_close_path(cr);
    Fill(cr, blazer);
    Poly(cr, {{49, 66}, {48, 96}, {72, 96}, {71, 66}});
    Fill(cr, shade);
    Poly(cr, {{44, 88}, {50, 86}, {60, 104}, {72, 86}, {78, 88}, {64, 126}, {56, 126}});
    Fill(cr, 0xF4F6FA);
    // collar points, one flipped up
    Poly(cr, {{44, 87}, {51, 85}, {56, 98}, {47, 96}});
    Fill(cr, 0xFFFFFF, 1.5);
    Poly(cr, {{71, 85}, {79, 86}, {76, 96}, {66, 96}});
    Fill(cr, 0xFFFFFF, 1.5);
    // the tie, knot pulled down and a little askew
    Poly(cr, {{58, 102}, {65, 101}, {64.5, 107}, {59, 107.5}});
    Fill(cr, 0xC62A30, 1.5);
    Poly(cr, {{59, 107.5}, {64.5, 107}, {67, 122}, {63, 128}, {58, 122}});
    Fill(cr, 0xC62A30, 1.5);
    cairo_move_to(cr, 60, 112);
    cairo_line_to(cr, 65, 110);
    cairo_move_to(cr, 60.5, 118);
    cairo_line_to(cr, 66, 116);
    Stroke(cr, 0x8A1820, 1.0);
    // lapels
    Poly(cr, {{36, 92}, {46, 88}, {56, 126}, {44, 126}});
    Fill(cr, 0x2C3C6C, 1.5);
    Poly(cr, {{84, 92}, {76, 88}, {64, 126}, {76, 126}});
    Fill(cr, 0x2C3C6C, 1.5);

    const Turn t{57, 23, 0.3};
    Ear(cr, 34, 57, 4.6, 7.5, skin, -0.1);
    // an angular face: wide cheekbones, a sharp jaw and a pointed chin
    Through(cr, {{40, 36}, {36, 48}, {36, 62}, {39, 71}, {47, 80}, {t.Front(1.15), 86}, {72, 80.5}, {78, 69},
                 {80.5, 56}, {79, 42}, {62, 31}});
    Fill(cr, skin);
    Through(cr, {{74, 46}, {79, 54}, {77, 68}, {71, 79}, {68, 76}, {74, 64}});
    Tint(cr, shade, 0.5);
    // spiky hair, swept forward and to the side he faces
    Through(cr, {{32, 50}, {28, 40}, {24, 32}, {34, 32}, {32, 20}, {44, 24}, {46, 10}, {56, 20}, {66, 8}, {70, 21},
                 {84, 14}, {82, 28}, {94, 30}, {86, 38}, {90, 50}, {82, 46}, {80, 40}, {76, 46}, {72, 39}, {66, 45},
                 {62, 37}, {56, 44}, {52, 37}, {46, 44}, {42, 40}, {38, 46}, {37, 52}});
    Fill(cr, hair);
    Through(cr, {{50, 16}, {55, 26}}, true);
    Through(cr, {{68, 14}, {70, 26}}, true);
    Through(cr, {{38, 28}, {44, 33}}, true);
    Stroke(cr, 0x5A5050, 1.5, 0.9);
    // thick brows, the near one cocked up
    const double nearEye = t.X(-0.4), farEye = t.X(0.42);
    Through(cr, {{nearEye - 7, 50}, {nearEye - 2, 45.5}, {nearEye + 5, 46.5}}, true);
    Stroke(cr, hair, 3.2);
    Through(cr, {{farEye - 4.5, 51.5}, {farEye + 1, 50}, {farEye + 5, 50.5}}, true);
    Stroke(cr, hair, 2.8);
    // sharp eyes glancing back at the viewer
    auto eye = [&](double x, double y, double w, double h) {
        cairo_move_to(cr, x - w, y + 0.5);
        cairo_curve_to(cr, x - w * 0.5, y - h, x + w * 0.5, y - h * 1.1, x + w, y - 0.5);
        cairo_curve_to(cr, x + w * 0.5, y + h * 0.8, x - w * 0.5, y + h * 0.8, x - w, y + 0.5);
        cairo_close_path(cr);
        Tint(cr, 0xFFFFFF);
        cairo_save(cr);
        cairo_move_to(cr, x - w, y + 0.5);
        cairo_curve_to(cr, x - w * 0.5, y - h, x + w * 0.5, y - h * 1.1, x + w, y - 0.5);
        cairo_curve_to(cr, x + w * 0.5, y + h * 0.8, x - w * 0.5, y + h * 0.8, x - w, y + 0.5);
        cairo_clip(cr);
        Ellipse(cr, x - w * 0.2, y, h * 0.95, h * 1.05);
        Tint(cr, 0x3A2A20);
        Ellipse(cr, x - w * 0.2, y, h * 0.45, h * 0.5);
        Tint(cr, 0x100C0A);
        Ellipse(cr, x - w * 0.2 + 1, y - 1, 0.8, 0.8);
        Tint(cr, 0xFFFFFF);
        cairo_restore(cr);
        cairo_move_to(cr, x - w - 0.5, y + 0.8);
        cairo_curve_to(cr, x - w * 0.5, y - h - 0.4, x + w * 0.5, y - h * 1.1 - 0.4, x + w + 0.8, y - 0.8);
        Stroke(cr, kLine, 2.1);
    };
    eye(nearEye, 56, 5.0, 3.1);
    eye(farEye, 56, 5.0 * t.Narrow(0.42), 2.9);
    // a straight nose
    const double tip = t.Front(1.3);
    cairo_move_to(cr, t.X(0.02), 55);
    cairo_line_to(cr, tip + 1.5, 65);
    cairo_line_to(cr, tip - 2, 66.5);
    Stroke(cr, Mix(shade, kLine, 0.4), 1.4);
    // a lopsided grin, wider on the side he turns to
    const double m = t.Front(1.05);
    cairo_move_to(cr, m - 8, 72);
    cairo_curve_to(cr, m - 3, 73.5, m + 4, 73, m + 9, 69.5);
    cairo_curve_to(cr, m + 7, 77, m - 3, 79.5, m - 8, 72);
    cairo_close_path(cr);
    Fill(cr, 0xFFFFFF, 1.6);
    cairo_move_to(cr, m - 6, 74.5);
    cairo_curve_to(cr, m - 2, 77, m + 4, 76.5, m + 8, 72.5);
    Stroke(cr, 0xC0505A, 1.2);
    // a sticking plaster on the near cheek
    cairo_save(cr);
    cairo_translate(cr, 44, 66);
    cairo_rotate(cr, -0.45);
    RoundRect(cr, -5, -2, 10, 4, 1.6);
    Fill(cr, 0xF3D8B6, 1.2);
    cairo_rectangle(cr, -1.8, -2, 3.6, 4);
    Tint(cr, 0xE4BE98);
    cairo_restore(cr);
    return Framed(c, 0x1C4E86);
}

// ---- 柏木 沙耶: the university student, a warm, grown-up smile, turned to the left ----
Image Saya() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xF5C6D2, 0xC87896);
    const uint32_t hair = 0x7A4A2A, hairHi = 0xA8714A, hairLo = 0x5E3820, skin = kSkin, shade = kSkinShade;
    // her head sits high on a long neck, tilted a little
    auto head = [&] {
        Tilt(cr, 62, 90, 0.08);
        cairo_translate(cr, 2, -3);
    };
    cairo_save(cr);
    head();
    // long hair falling behind the shoulders, one unbroken outline
    Through(cr, {{62, 17}, {82, 22}, {92, 40}, {93, 66}, {97, 92}, {100, 112}, {92, 124}, {32, 124}, {26, 108},
                 {31, 86}, {33, 60}, {38, 32}});
    Fill(cr, hair);
    cairo_restore(cr);
    // slender neck, sloping shoulders, a cardigan over a blouse
    Through(cr, {{-4, 126}, {4, 110}, {20, 99}, {46, 92}, {78, 92}, {100, 98}, {114, 110}, {124, 126}}, true);
    cairo_close_path(cr);
    Fill(cr, 0xF1E4C8);
    Through(cr, {{24, 99}, {18, 110}, {16, 124}}, true);
    Through(cr, {{98, 98}, {104, 110}, {106, 124}}, true);
    Stroke(cr, 0xB8A682, 1.2);
    Poly(cr, {{52, 72}, {51, 96}, {69, 96}, {70, 72}});
    Fill(cr, shade);
    // the blouse between the cardigan's fronts, with a small round collar
    Poly(cr, {{46, 92}, {76, 92}, {70, 126}, {52, 126}});
    Fill(cr, 0xD6E4F4);
    Through(cr, {{49, 91}, {58, 94}, {61, 98}, {54, 100}, {48, 96}});
    Fill(cr, 0xFFFFFF, 1.4);
    Through(cr, {{73, 91}, {64, 94}, {61, 98}, {68, 100}, {74, 96}});
    Fill(cr, 0xFFFFFF, 1.4);
    // a fine chain and pendant
    cairo_move_to(cr, 53, 95);
    cairo_curve_to(cr, 55, 104, 67, 104, 69, 95);
    Stroke(cr, 0xC8A040, 0.8);
    Ellipse(cr, 61, 104.5, 1.5, 1.8);
    Fill(cr, 0xF2D36A, 0.8);
    Poly(cr, {{46, 92}, {52, 92}, {58, 126}, {48, 126}});
    Fill(cr, 0xE8D8B4, 1.4);
    Poly(cr, {{76, 92}, {70, 92}, {64, 126}, {74, 126}});
    Fill(cr, 0xE8D8B4, 1.4);

    cairo_save(cr);
    head();
    const Turn t{62, 21, -0.28};
    // an oval face, longer than the girl's, with a narrow, soft chin
    Through(cr, {{64, 29}, {80, 36}, {83, 50}, {82, 63}, {77, 75}, {66, 84}, {t.Front(1.1), 87}, {51, 83}, {45, 73},
                 {42, 60}, {42, 46}, {48, 34}});
    Fill(cr, skin);
    Through(cr, {{44, 56}, {47, 70}, {53, 80}, {49, 80}, {44, 72}, {42.5, 60}});
    Tint(cr, shade, 0.5);
    // hair over the near side of the head, tucked behind the ear; its
    // outer edge is the back hair's, so only the edge on the face is drawn
    Through(cr, {{64, 18.5}, {81, 23.5}, {90, 40}, {91, 56}, {86, 54}, {82, 38}, {74, 30}, {64, 28}});
    Tint(cr, hair);
    Through(cr, {{88, 55}, {84, 50}, {82, 38}, {74, 30}, {64, 28}}, true);
    Stroke(cr, kLine, 1.8);
    Ear(cr, 82, 59, 3.8, 6.5, skin, 0.1);
    Ellipse(cr, 82.5, 66.5, 1.6, 1.6);
    Fill(cr, 0xF2D36A, 0.8);
    // side-swept fringe flowing into the lock over the far shoulder
    Through(cr, {{70, 18.5}, {54, 18.5}, {40, 30}, {35, 56}, {35, 80}, {38, 100}, {35, 116}, {44, 110},
                 {46, 92}, {44, 72}, {43, 56}, {48, 44}, {58, 38}, {68, 34}, {74, 30}});
    Fill(cr, hair);
    Through(cr, {{66, 26}, {52, 29}, {43, 40}}, true);
    Stroke(cr, hairHi, 2.0, 0.85);
    Through(cr, {{40, 70}, {41, 88}, {42, 104}}, true);
    Stroke(cr, hairLo, 1.2);
    // fine arched brows
    const double nearEye = t.X(0.4), farEye = t.X(-0.42);
    Through(cr, {{nearEye - 5, 47.5}, {nearEye + 0.5, 45.2}, {nearEye + 6, 46.5}}, true);
    Stroke(cr, 0x5A3420, 1.5);
    Through(cr, {{farEye + 3.5, 48}, {farEye - 0.5, 46.5}, {farEye - 3.5, 47.5}}, true);
    Stroke(cr, 0x5A3420, 1.3);
    // almond eyes, softened by the smile, lashes at the outer corners
    auto eye = [&](double x, double y, double w, double h, int outward) {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.5, y - h, x + w * 0.5, y - h, x + w, y - 0.2);
        cairo_curve_to(cr, x + w * 0.4, y + h * 0.55, x - w * 0.4, y + h * 0.55, x - w, y);
        cairo_close_path(cr);
        Tint(cr, 0xFFFFFF);
        Ellipse(cr, x - w * 0.15, y - h * 0.1, h * 0.72, h * 0.78);
        Tint(cr, 0x6A3E22);
        Ellipse(cr, x - w * 0.15, y - h * 0.05, h * 0.34, h * 0.38);
        Tint(cr, 0x1A100C);
        Ellipse(cr, x - w * 0.15 + 1, y - h * 0.35, 0.9, 0.9);
        Tint(cr, 0xFFFFFF);
        cairo_move_to(cr, x - w - 0.4, y + 0.2);
        cairo_curve_to(cr, x - w * 0.5, y - h - 0.6, x + w * 0.5, y - h - 0.6, x + w + 0.6, y - 0.4);
        Stroke(cr, kLine, 2.2);
        double ox = outward > 0 ? x + w + 0.5 : x - w - 0.4;
        cairo_move_to(cr, ox, y - 0.3);
        cairo_line_to(cr, ox + outward * 2.2, y - 2.6);
        Stroke(cr, kLine, 1.2);
        cairo_move_to(cr, x - w * 0.5, y + h * 0.75);
        cairo_curve_to(cr, x - w * 0.2, y + h * 0.95, x + w * 0.2, y + h * 0.95, x + w * 0.5, y + h * 0.75);
        Stroke(cr, Mix(shade, kLine, 0.3), 0.8);
    };
    eye(nearEye, 55, 4.6, 4.2, 1);
    eye(farEye, 55.5, 4.6 * t.Narrow(-0.42), 4.0, -1);
    // a small nose, shaded on its far side
    const double tip = t.Front(1.25);
    cairo_move_to(cr, tip + 1.5, 60);
    cairo_curve_to(cr, tip, 63, tip - 0.5, 65, tip + 1, 66);
    cairo_line_to(cr, tip + 3, 65.8);
    Stroke(cr, Mix(shade, kLine, 0.35), 1.2);
    // a closed, gentle smile with soft lips
    const double m = t.Front(1.05);
    Through(cr, {{m - 5, 72.2}, {m + 1, 74.5}, {m + 6.5, 71.8}, {m + 1, 76.6}}, false);
    Tint(cr, 0xE49098, 0.7);
    cairo_move_to(cr, m - 5.5, 71.8);
    cairo_curve_to(cr, m - 2, 74, m + 3, 74, m + 6.5, 71.2);
    Stroke(cr, 0xA8404A, 1.5);
    for (double x : {nearEye + 2, farEye - 1}) {
        Ellipse(cr, x, 64, x > 62 ? 4.5 : 3, 2.2);
        Tint(cr, 0xF08C8C, 0.4);
    }
    cairo_restore(cr);
    return Framed(c, 0x8A3A5A);
}

// ---- 森下 美咲: the master's granddaughter, a round young face with a
// mischievous cat's smile, turned to the right ----
Image Misaki() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xC8EED6, 0x5EB488);
    const uint32_t hair = 0x2C2230, hairHi = 0x5A4A70, ribbon = 0xE0405A, skin = kSkin, shade = kSkinShade;
    // a child's head, large on narrow shoulders
    auto head = [&] {
        Tilt(cr, 58, 92, -0.07);
        cairo_translate(cr, 58, 90);
        cairo_scale(cr, 1.06, 1.06);
        cairo_translate(cr, -58, -86);
    };
    cairo_save(cr);
    head();
    // twin tails tied high, falling behind the shoulders
    Through(cr, {{30, 34}, {18, 48}, {14, 72}, {18, 96}, {14, 110}, {26, 100}, {30, 78}, {34, 56}, {40, 42}});
    Fill(cr, hair);
    Through(cr, {{84, 34}, {96, 46}, {102, 70}, {98, 94}, {104, 108}, {90, 100}, {86, 76}, {80, 56}, {76, 42}});
    Fill(cr, hair);
    // back of the hair
    Through(cr, {{57, 26}, {78, 32}, {84, 50}, {82, 74}, {36, 74}, {33, 50}, {38, 32}});
    Fill(cr, hair);
    cairo_restore(cr);
    // narrow shoulders, a sailor uniform, the neck short under a child's head
    cairo_save(cr);
    cairo_translate(cr, 0, -3);
    Through(cr, {{6, 126}, {12, 110}, {28, 100}, {48, 94}, {68, 94}, {88, 100}, {102, 110}, {110, 126}}, true);
    cairo_close_path(cr);
    Fill(cr, 0xF6F8FC);
    Poly(cr, {{51, 74}, {50, 98}, {66, 98}, {67, 74}});
    Fill(cr, shade);
    Poly(cr, {{26, 101}, {46, 93}, {58, 108}, {70, 93}, {90, 101}, {58, 126}});
    Fill(cr, 0x243466);
    Poly(cr, {{32, 102}, {46, 96.5}, {58, 111.5}, {70, 96.5}, {84, 102}, {58, 121}});
    Stroke(cr, 0xFFFFFF, 1.1);
    Through(cr, {{50, 106}, {58, 110}, {66, 106}, {63, 114}, {66, 126}, {50, 126}, {53, 114}});
    Fill(cr, 0xD8303E, 1.6);
    cairo_restore(cr);

    cairo_save(cr);
    head();
    const Turn t{57, 22, 0.25};
    // a round face: full cheeks, a small chin, a high forehead under the fringe
    Through(cr, {{56, 34}, {74, 38}, {79, 52}, {78.5, 65}, {74, 75}, {67, 81.5}, {t.Front(1.1), 84}, {52, 82},
                 {42, 76}, {36.5, 66}, {35.5, 54}, {40, 40}});
    Fill(cr, skin);
    Through(cr, {{74, 54}, {78, 64}, {73, 75}, {67, 80}, {70, 70}});
    Tint(cr, shade, 0.45);
    // a blunt fringe and side locks framing the cheeks
    Through(cr, {{36, 66}, {31, 46}, {38, 30}, {56, 22}, {74, 26}, {84, 42}, {83, 62}, {79, 52}, {78, 46}, {74, 48},
                 {71, 44}, {66, 49}, {61, 44}, {55, 49}, {50, 44}, {45, 49}, {41, 46}, {39, 54}});
    Fill(cr, hair);
    Through(cr, {{44, 32}, {56, 27}, {68, 29}}, true);
    Stroke(cr, hairHi, 2.0, 0.9);
    // ribbons where the tails are tied
    for (Pt k : {Pt{34, 36}, Pt{81, 36}}) {
        Poly(cr, {{k.x, k.y}, {k.x - 8, k.y - 6}, {k.x - 7, k.y + 6}});
        Fill(cr, ribbon, 1.5);
        Poly(cr, {{k.x, k.y}, {k.x + 8, k.y - 6}, {k.x + 7, k.y + 6}});
        Fill(cr, ribbon, 1.5);
        Ellipse(cr, k.x, k.y, 2.4, 2.4);
        Fill(cr, 0xF06A80, 1.4);
    }
    // thin brows, one lifted: she knows she is good
    const double nearEye = t.X(-0.42), farEye = t.X(0.42);
    Through(cr, {{nearEye - 5, 54}, {nearEye - 1, 51.5}, {nearEye + 4, 52.5}}, true);
    Stroke(cr, hair, 1.5);
    Through(cr, {{farEye - 3, 54.5}, {farEye + 0.5, 53.5}, {farEye + 3.5, 54.5}}, true);
    Stroke(cr, hair, 1.4);
    // big round eyes set low in the face, two catchlights each
    auto eye = [&](double x, double y, double rx, double ry) {
        Ellipse(cr, x, y, rx, ry);
        Tint(cr, 0xFFFFFF);
        Ellipse(cr, x + 0.4, y + ry * 0.12, rx * 0.8, ry * 0.84);
        Tint(cr, 0x4A3A6A);
        Ellipse(cr, x + 0.4, y + ry * 0.4, rx * 0.6, ry * 0.42);
        Tint(cr, 0x8A70B0, 0.8);
        Ellipse(cr, x + 0.4, y + ry * 0.08, rx * 0.38, ry * 0.42);
        Tint(cr, 0x14100E);
        Ellipse(cr, x - rx * 0.25, y - ry * 0.32, rx * 0.28, ry * 0.24);
        Tint(cr, 0xFFFFFF);
        Ellipse(cr, x + rx * 0.35, y + ry * 0.35, rx * 0.14, ry * 0.12);
        Tint(cr, 0xFFFFFF);
        cairo_move_to(cr, x - rx - 0.8, y - ry * 0.1);
        cairo_curve_to(cr, x - rx * 0.6, y - ry * 1.2, x + rx * 0.6, y - ry * 1.2, x + rx + 0.8, y - ry * 0.1);
        Stroke(cr, kLine, 2.5);
        cairo_move_to(cr, x + rx + 0.4, y - ry * 0.2);
        cairo_line_to(cr, x + rx + 2.2, y - ry * 0.7);
        Stroke(cr, kLine, 1.3);
    };
    eye(nearEye, 62, 5.6, 6.6);
    eye(farEye, 62, 5.6 * t.Narrow(0.42), 6.3);
    // a dot of a nose
    cairo_move_to(cr, t.Front(1.25) - 0.5, 68.5);
    cairo_line_to(cr, t.Front(1.25) + 0.8, 69.5);
    Stroke(cr, Mix(shade, kLine, 0.35), 1.3);
    // the cat's smile
    const double m = t.Front(1.05);
    cairo_move_to(cr, m - 4.5, 73.2);
    cairo_curve_to(cr, m - 3.5, 75.8, m - 0.8, 75.8, m, 73.8);
    cairo_curve_to(cr, m + 0.8, 75.8, m + 3.5, 75.8, m + 4.5, 73);
    Stroke(cr, 0x9A3A44, 1.4);
    // rosy cheeks with a few strokes of blush
    for (double x : {nearEye - 1, farEye + 2}) {
        double w = x < 60 ? 5.5 : 3.6;
        Ellipse(cr, x, 69.5, w, 2.6);
        Tint(cr, 0xF07C84, 0.45);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * w * 0.45 + 0.8, 68.3);
            cairo_line_to(cr, x + k * w * 0.45 - 0.8, 70.7);
        }
        Stroke(cr, 0xE0606C, 0.8, 0.8);
    }
    cairo_restore(cr);
    return Framed(c, 0x2E6A4A);
}

}  // namespace

void MakePortraits(Output& out) {
    out.SaveImage(kImages[IMG_PORTRAIT_0], Okabe());
    out.SaveImage(kImages[IMG_PORTRAIT_1], Kenta());
    out.SaveImage(kImages[IMG_PORTRAIT_2], Saya());
    out.SaveImage(kImages[IMG_PORTRAIT_3], Misaki());
}

}  // namespace assetgen
