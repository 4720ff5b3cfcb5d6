// The four opponents' portraits, 120 x 120, in one flat illustrated style:
// a bust on a coloured ground, dark outlines, two-tone shading.
// b115 岡部 剛 (master), b116 谷口 健太 (high-school boy),
// b119 柏木 沙耶 (student), f048a 森下 美咲 (granddaughter).
#include "output.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr int S = kImages[IMG_PORTRAIT_0].w;
constexpr uint32_t kLine = 0x2A1E1C, kSkin = 0xF6D2B4, kSkinShade = 0xE3AE8C, kOldSkin = 0xEBC3A0;

void Fill(cairo_t* cr, uint32_t rgb) {
    SetRgb(cr, rgb);
    cairo_fill_preserve(cr);
    SetRgb(cr, kLine);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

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

// Face oval with ears and neck; (cx, cy) is the face centre.
void Head(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t skin) {
    cairo_rectangle(cr, cx - rx * 0.42, cy + ry * 0.5, rx * 0.84, ry * 0.9);
    Fill(cr, Mix(skin, kSkinShade, 0.6));
    Ellipse(cr, cx - rx, cy + 2, 5, 7.5);
    Fill(cr, skin);
    Ellipse(cr, cx + rx, cy + 2, 5, 7.5);
    Fill(cr, skin);
    cairo_move_to(cr, cx - rx, cy - ry * 0.3);
    cairo_curve_to(cr, cx - rx, cy + ry * 0.55, cx - rx * 0.45, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx + rx * 0.45, cy + ry, cx + rx, cy + ry * 0.55, cx + rx, cy - ry * 0.3);
    cairo_curve_to(cr, cx + rx, cy - ry * 1.05, cx - rx, cy - ry * 1.05, cx - rx, cy - ry * 0.3);
    cairo_close_path(cr);
    Fill(cr, skin);
}

// Eyes: `open` 0..1 (1 round and large, small for narrow), iris colour.
void Eyes(cairo_t* cr, double cx, double cy, double gap, double rx, double ry, uint32_t iris, bool lashes) {
    for (int side : {-1, 1}) {
        double x = cx + side * gap;
        Ellipse(cr, x, cy, rx, ry);
        SetRgb(cr, 0xFFFFFF);
        cairo_fill(cr);
        Ellipse(cr, x + side * 0.3, cy + ry * 0.12, rx * 0.72, ry * 0.86);
        SetRgb(cr, iris);
        cairo_fill(cr);
        Ellipse(cr, x + side * 0.3, cy + ry * 0.15, rx * 0.36, ry * 0.46);
        SetRgb(cr, 0x14100E);
        cairo_fill(cr);
        Ellipse(cr, x - rx * 0.25, cy - ry * 0.3, rx * 0.26, ry * 0.22);
        SetRgb(cr, 0xFFFFFF);
        cairo_fill(cr);
        // upper lid
        SetRgb(cr, kLine);
        cairo_set_line_width(cr, lashes ? 2.6 : 2.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x - rx - 0.8, cy - ry * 0.15);
        cairo_curve_to(cr, x - rx * 0.5, cy - ry * 1.25, x + rx * 0.5, cy - ry * 1.25, x + rx + 0.8, cy - ry * 0.15);
        cairo_stroke(cr);
        if (lashes) {
            cairo_set_line_width(cr, 1.4);
            double ox = x + side * (rx + 0.6);
            cairo_move_to(cr, ox, cy - ry * 0.2);
            cairo_line_to(cr, ox + side * 2.4, cy - ry * 0.75);
            cairo_stroke(cr);
        }
    }
}

void Brows(cairo_t* cr, double cx, double cy, double gap, double len, double tilt, double width, uint32_t rgb) {
    SetRgb(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        double x0 = cx + side * (gap - len / 2), x1 = cx + side * (gap + len / 2);
        cairo_move_to(cr, x0, cy + tilt);
        cairo_curve_to(cr, x0 + side * len * 0.3, cy - 1.5, x1 - side * len * 0.3, cy - 1.5, x1, cy);
        cairo_stroke(cr);
    }
}

void Blush(cairo_t* cr, double cx, double cy, double gap) {
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * gap, cy, 5, 2.6);
        SetRgb(cr, 0xF08C8C, 0.45);
        cairo_fill(cr);
    }
}

void Nose(cairo_t* cr, double cx, double cy) {
    SetRgb(cr, Mix(kSkinShade, kLine, 0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, cx + 0.5, cy - 3);
    cairo_line_to(cr, cx + 1.8, cy + 1.2);
    cairo_line_to(cr, cx - 0.6, cy + 1.6);
    cairo_stroke(cr);
}

// ---- 岡部 剛: the elderly master ----
Image Okabe() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xE4B26A, 0xA8642E);
    // indigo samue with a crossed collar
    cairo_move_to(cr, 4, S);
    cairo_curve_to(cr, 8, 94, 28, 88, 60, 88);
    cairo_curve_to(cr, 92, 88, 112, 94, 116, S);
    cairo_close_path(cr);
    Fill(cr, 0x2E3F6E);
    cairo_move_to(cr, 44, 89);
    cairo_line_to(cr, 66, S);
    cairo_line_to(cr, 74, S);
    cairo_line_to(cr, 52, 89);
    Fill(cr, 0xD8D2C4);
    cairo_move_to(cr, 76, 89);
    cairo_line_to(cr, 56, 112);
    cairo_line_to(cr, 62, 117);
    cairo_line_to(cr, 84, 90);
    Fill(cr, 0xD8D2C4);
    Head(cr, 60, 54, 25, 31, kOldSkin);
    // bald crown with a fringe of white hair at the sides
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 60 + side * 25.5, 58);
        cairo_curve_to(cr, 60 + side * 30, 48, 60 + side * 29, 36, 60 + side * 19, 30);
        cairo_curve_to(cr, 60 + side * 22, 40, 60 + side * 22, 50, 60 + side * 21, 60);
        cairo_close_path(cr);
        Fill(cr, 0xEDEDEA);
    }
    // forehead wrinkles and crown sheen
    SetRgb(cr, Mix(kOldSkin, kLine, 0.3));
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 48, 37 + 4 * k);
        cairo_curve_to(cr, 54, 35 + 4 * k, 66, 35 + 4 * k, 72, 37 + 4 * k);
        cairo_stroke(cr);
    }
    Ellipse(cr, 52, 30, 7, 3);
    SetRgb(cr, 0xFFFFFF, 0.4);
    cairo_fill(cr);
    // bushy white brows, kind narrow eyes, round spectacles
    Brows(cr, 60, 47, 10, 12, 2.5, 4.2, 0xF2F2EE);
    SetRgb(cr, kLine);
    cairo_set_line_width(cr, 2.0);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 60 + side * 14, 56);
        cairo_curve_to(cr, 60 + side * 11, 53, 60 + side * 7, 53, 60 + side * 5, 56);
        cairo_stroke(cr);
    }
    SetRgb(cr, 0x6A5030);
    cairo_set_line_width(cr, 1.6);
    for (int side : {-1, 1}) {
        cairo_arc(cr, 60 + side * 10, 55, 7.2, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 57, 54);
    cairo_line_to(cr, 63, 54);
    cairo_stroke(cr);
    Nose(cr, 60, 63);
    // white moustache and a short beard
    cairo_move_to(cr, 60, 67);
    cairo_curve_to(cr, 52, 64, 44, 68, 44, 74);
    cairo_curve_to(cr, 50, 71, 56, 72, 60, 70);
    cairo_curve_to(cr, 64, 72, 70, 71, 76, 74);
    cairo_curve_to(cr, 76, 68, 68, 64, 60, 67);
    Fill(cr, 0xF4F4F0);
    cairo_move_to(cr, 52, 77);
    cairo_curve_to(cr, 54, 88, 66, 88, 68, 77);
    cairo_curve_to(cr, 64, 80, 56, 80, 52, 77);
    Fill(cr, 0xEDEDEA);
    Blush(cr, 60, 66, 17);
    return Framed(c, 0x6A3A14);
}

// ---- 柏木 沙耶: university student ----
Image Saya() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xF5C6D2, 0xC87896);
    const uint32_t hair = 0x7A4A2A, hairHi = 0xA8714A;
    // long hair behind
    cairo_move_to(cr, 28, 50);
    cairo_curve_to(cr, 18, 80, 20, 104, 24, 116);
    cairo_line_to(cr, 96, 116);
    cairo_curve_to(cr, 100, 104, 102, 80, 92, 50);
    cairo_close_path(cr);
    Fill(cr, hair);
    // cream cardigan over a blouse
    cairo_move_to(cr, 6, S);
    cairo_curve_to(cr, 10, 98, 30, 92, 60, 92);
    cairo_curve_to(cr, 90, 92, 110, 98, 114, S);
    cairo_close_path(cr);
    Fill(cr, 0xF1E4C8);
    cairo_move_to(cr, 48, 92);
    cairo_line_to(cr, 60, 112);
    cairo_line_to(cr, 72, 92);
    Fill(cr, 0xFFFFFF);
    Ellipse(cr, 60, 108, 2, 2);
    Fill(cr, 0x8FB8E0);
    Head(cr, 60, 58, 22, 28, kSkin);
    // fringe swept to one side, side locks framing the face
    cairo_move_to(cr, 36, 60);
    cairo_curve_to(cr, 30, 34, 46, 22, 62, 23);
    cairo_curve_to(cr, 80, 23, 92, 36, 85, 62);
    cairo_curve_to(cr, 80, 48, 74, 40, 66, 36);
    cairo_curve_to(cr, 60, 44, 48, 48, 40, 48);
    cairo_curve_to(cr, 38, 52, 37, 56, 36, 60);
    cairo_close_path(cr);
    Fill(cr, hair);
    SetRgb(cr, hairHi, 0.8);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 46, 30);
    cairo_curve_to(cr, 54, 26, 66, 26, 74, 30);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 60 + side * 23, 46);
        cairo_curve_to(cr, 60 + side * 26, 62, 60 + side * 24, 80, 60 + side * 20, 92);
        cairo_line_to(cr, 60 + side * 16, 80);
        cairo_curve_to(cr, 60 + side * 19, 70, 60 + side * 19, 58, 60 + side * 19, 48);
        cairo_close_path(cr);
        Fill(cr, hair);
    }
    Brows(cr, 60, 49, 9.5, 9, 1, 1.8, 0x5A3420);
    Eyes(cr, 60, 59, 9.5, 4.8, 5.6, 0x6A3E22, true);
    Nose(cr, 60, 67);
    // gentle smile
    SetRgb(cr, 0xB8505A);
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, 54, 74);
    cairo_curve_to(cr, 57, 77.5, 63, 77.5, 66, 74);
    cairo_stroke(cr);
    Blush(cr, 60, 68, 14);
    // small earrings
    for (int side : {-1, 1}) {
        Ellipse(cr, 60 + side * 22.5, 67, 1.6, 1.6);
        SetRgb(cr, 0xF2D36A);
        cairo_fill(cr);
    }
    return Framed(c, 0x8A3A5A);
}

// ---- 谷口 健太: high-school boy ----
Image Kenta() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0x9ED4F2, 0x3C86C4);
    // school blazer (navy) with white shirt and a loosened red tie
    cairo_move_to(cr, 4, S);
    cairo_curve_to(cr, 8, 96, 28, 90, 60, 90);
    cairo_curve_to(cr, 92, 90, 112, 96, 116, S);
    cairo_close_path(cr);
    Fill(cr, 0x23305A);
    cairo_move_to(cr, 46, 90);
    cairo_line_to(cr, 60, 118);
    cairo_line_to(cr, 74, 90);
    Fill(cr, 0xF4F6FA);
    cairo_move_to(cr, 57, 96);
    cairo_line_to(cr, 63, 96);
    cairo_line_to(cr, 65, 116);
    cairo_line_to(cr, 60, S);
    cairo_line_to(cr, 55, 116);
    cairo_close_path(cr);
    Fill(cr, 0xC62A30);
    Head(cr, 60, 56, 23, 29, 0xF2C8A4);
    // spiky hair
    const uint32_t hair = 0x2A2424;
    cairo_move_to(cr, 34, 58);
    const double spikes[][2] = {{30, 40}, {36, 36}, {34, 22}, {46, 28}, {50, 14}, {58, 24}, {66, 12}, {70, 24},
                                {82, 16}, {80, 30}, {92, 28}, {86, 40}, {90, 48}};
    for (auto& p : spikes) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 86, 58);
    cairo_curve_to(cr, 84, 46, 80, 42, 76, 40);
    cairo_line_to(cr, 72, 46);
    cairo_line_to(cr, 66, 38);
    cairo_line_to(cr, 60, 46);
    cairo_line_to(cr, 54, 38);
    cairo_line_to(cr, 48, 46);
    cairo_line_to(cr, 44, 40);
    cairo_curve_to(cr, 38, 44, 36, 50, 34, 58);
    cairo_close_path(cr);
    Fill(cr, hair);
    SetRgb(cr, 0x5A5050, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 56, 30);
    cairo_move_to(cr, 68, 20);
    cairo_line_to(cr, 70, 30);
    cairo_stroke(cr);
    // confident brows, lively eyes, a wide grin
    Brows(cr, 60, 50, 10, 11, 3.5, 3.0, hair);
    Eyes(cr, 60, 58, 10, 4.4, 4.8, 0x3A2A20, false);
    Nose(cr, 60, 66);
    cairo_move_to(cr, 50, 72);
    cairo_curve_to(cr, 54, 81, 66, 81, 70, 72);
    cairo_close_path(cr);
    Fill(cr, 0xFFFFFF);
    cairo_move_to(cr, 53, 76);
    cairo_curve_to(cr, 56, 80, 64, 80, 67, 76);
    SetRgb(cr, 0xC0505A);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return Framed(c, 0x1C4E86);
}

// ---- 森下 美咲: the master's granddaughter, middle school ----
Image Misaki() {
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Ground(cr, 0xC8EED6, 0x5EB488);
    const uint32_t hair = 0x2C2230, ribbon = 0xE0405A;
    // twin tails behind the shoulders
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 60 + side * 24, 40);
        cairo_curve_to(cr, 60 + side * 44, 46, 60 + side * 46, 80, 60 + side * 36, 104);
        cairo_curve_to(cr, 60 + side * 32, 90, 60 + side * 30, 70, 60 + side * 22, 52);
        cairo_close_path(cr);
        Fill(cr, hair);
    }
    // sailor uniform: white blouse, navy collar, red scarf
    cairo_move_to(cr, 6, S);
    cairo_curve_to(cr, 10, 98, 30, 92, 60, 92);
    cairo_curve_to(cr, 90, 92, 110, 98, 114, S);
    cairo_close_path(cr);
    Fill(cr, 0xF6F8FC);
    cairo_move_to(cr, 30, 96);
    cairo_line_to(cr, 60, 118);
    cairo_line_to(cr, 90, 96);
    cairo_line_to(cr, 76, 92);
    cairo_line_to(cr, 60, 104);
    cairo_line_to(cr, 44, 92);
    cairo_close_path(cr);
    Fill(cr, 0x243466);
    SetRgb(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 36, 97);
    cairo_line_to(cr, 60, 114);
    cairo_line_to(cr, 84, 97);
    cairo_stroke(cr);
    cairo_move_to(cr, 52, 104);
    cairo_line_to(cr, 68, 104);
    cairo_line_to(cr, 64, 112);
    cairo_line_to(cr, 66, S);
    cairo_line_to(cr, 54, S);
    cairo_line_to(cr, 56, 112);
    cairo_close_path(cr);
    Fill(cr, 0xD8303E);
    Head(cr, 60, 58, 21, 26, kSkin);
    // straight fringe
    cairo_move_to(cr, 37, 60);
    cairo_curve_to(cr, 32, 34, 46, 26, 60, 26);
    cairo_curve_to(cr, 74, 26, 88, 34, 83, 60);
    cairo_line_to(cr, 80, 48);
    cairo_line_to(cr, 74, 50);
    cairo_line_to(cr, 70, 44);
    cairo_line_to(cr, 64, 50);
    cairo_line_to(cr, 58, 44);
    cairo_line_to(cr, 52, 50);
    cairo_line_to(cr, 47, 44);
    cairo_line_to(cr, 42, 50);
    cairo_close_path(cr);
    Fill(cr, hair);
    // ribbons where the tails are tied
    for (int side : {-1, 1}) {
        double x = 60 + side * 25, y = 38;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 8, y - 6);
        cairo_line_to(cr, x - 8, y + 6);
        cairo_close_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 8, y - 6);
        cairo_line_to(cr, x + 8, y + 6);
        cairo_close_path(cr);
        Fill(cr, ribbon);
        Ellipse(cr, x, y, 2.4, 2.4);
        Fill(cr, 0xF06A80);
    }
    Brows(cr, 60, 50.5, 9, 8, 0.5, 1.8, hair);
    Eyes(cr, 60, 60, 9, 5.2, 6.2, 0x4A3A6A, true);
    Nose(cr, 60, 68);
    // small open smile
    cairo_move_to(cr, 56, 73.5);
    cairo_curve_to(cr, 57.5, 78, 62.5, 78, 64, 73.5);
    cairo_close_path(cr);
    Fill(cr, 0xD8606A);
    Blush(cr, 60, 69, 13);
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
