// The tile set: 37 faces in four orientations, the tile tops, sides and
// backs that DrawPai joins with them, and the window icon.
//
// Faces are drawn once upright as an ink layer, turned by exact quarter
// turns and laid on a blank of the right orientation, so every view shows
// the same pixels. Ink is drawn at the real size (25 x 35) with hinted glyphs;
// nothing is downscaled.
#include "output.h"

#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr int W = kPaiW, L = kPaiL, H = kPaiH;

// Palette of the set: ivory fronts, indigo backs (the parlour's colour).
constexpr uint32_t kIvoryHi = 0xFCF8EC, kIvory = 0xF3ECD8, kIvoryLo = 0xE2D7BC, kRim = 0x9C8F72;
constexpr uint32_t kBackHi = 0x3C7FB4, kBack = 0x24649A, kBackLo = 0x17466F, kBackRim = 0x0E2E4C;
constexpr uint32_t kInk = 0x1C2238, kRed = 0xC8161E, kGreen = 0x147A3C, kDarkGreen = 0x0B4A22,
                   kBlue = 0x1F4FA8, kNavy = 0x1A2A56;

// ---- circles ----

void Circle(cairo_t* cr, double cx, double cy, double r, uint32_t rgb) {
    SetRgb(cr, rgb);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, kIvoryHi);
    cairo_arc(cr, cx, cy, r * 0.64, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, rgb);
    cairo_arc(cr, cx, cy, r * 0.40, 0, 2 * M_PI);
    cairo_fill(cr);
}

void BigCircle(cairo_t* cr, bool red) {
    const double cx = 12.5, cy = 17.5;
    uint32_t outer = red ? kRed : kGreen;
    SetRgb(cr, outer);
    cairo_arc(cr, cx, cy, 10.4, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, kIvoryHi);
    cairo_arc(cr, cx, cy, 8.9, 0, 2 * M_PI);
    cairo_fill(cr);
    // a ring of petals
    SetRgb(cr, kBlue);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_arc(cr, cx + 6.6 * std::cos(a), cy + 6.6 * std::sin(a), 1.55, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    SetRgb(cr, kRed);
    cairo_arc(cr, cx, cy, 4.3, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, kIvoryHi);
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, kRed);
    cairo_arc(cr, cx, cy, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Circles(cairo_t* cr, int n, bool red) {
    struct P {
        double x, y;
        uint32_t c;
    };
    const uint32_t G = kGreen, B = kBlue, R = kRed;
    std::vector<P> ps;
    double r = 3.6;
    switch (n) {
        case 1: BigCircle(cr, red); return;
        case 2: ps = {{12.5, 10, G}, {12.5, 25, B}}; r = 5.2; break;
        case 3: ps = {{6.5, 7.5, B}, {12.5, 17.5, R}, {18.5, 27.5, G}}; r = 4.2; break;
        case 4: ps = {{7.5, 11, B}, {17.5, 11, G}, {7.5, 24, G}, {17.5, 24, B}}; r = 4.3; break;
        case 5: ps = {{7, 8, B}, {18, 8, G}, {12.5, 17.5, R}, {7, 27, G}, {18, 27, B}}; r = 3.9; break;
        case 6: ps = {{7.5, 7.5, G}, {17.5, 7.5, G}, {7.5, 18.5, R}, {17.5, 18.5, R}, {7.5, 27.5, R},
                      {17.5, 27.5, R}};
            r = 3.8;
            break;
        case 7: ps = {{6, 5.5, G}, {12.5, 8.5, G}, {19, 11.5, G}, {7.5, 20, R}, {17.5, 20, R}, {7.5, 28, R},
                      {17.5, 28, R}};
            r = 3.1;
            break;
        case 8: ps = {{7.5, 6, B}, {17.5, 6, B}, {7.5, 13.8, B}, {17.5, 13.8, B}, {7.5, 21.6, B},
                      {17.5, 21.6, B}, {7.5, 29.4, B}, {17.5, 29.4, B}};
            r = 3.5;
            break;
        default:
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    ps.push_back({5.5 + 7 * col, 7.5 + 10 * row, row == 0 ? B : row == 1 ? R : G});
            r = 3.3;
            break;
    }
    for (const P& p : ps) Circle(cr, p.x, p.y, r, red ? kRed : p.c);
}

// ---- bamboo ----

void Stick(cairo_t* cr, double cx, double cy, double len, uint32_t rgb, double angle = 0) {
    const double w = 3.4;
    uint32_t dark = rgb == kRed ? 0x7C0A10 : kDarkGreen;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    SetRgb(cr, rgb);
    RoundRect(cr, -w / 2, -len / 2, w, len, 1.2);
    cairo_fill(cr);
    // nodes at the ends and the middle, and a light stripe down the stem
    SetRgb(cr, dark);
    cairo_set_line_width(cr, 1.0);
    for (double y : {-len / 2 + 0.8, 0.0, len / 2 - 0.8}) {
        cairo_move_to(cr, -w / 2 - 0.3, y);
        cairo_line_to(cr, w / 2 + 0.3, y);
    }
    cairo_stroke(cr);
    SetRgb(cr, 0xF6F2E4, 0.55);
    cairo_move_to(cr, -0.4, -len / 2 + 1.6);
    cairo_line_to(cr, -0.4, -0.9);
    cairo_move_to(cr, -0.4, 0.9);
    cairo_line_to(cr, -0.4, len / 2 - 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Bird(cairo_t* cr) {
    // A little sparrow on a bamboo stem: the emblem of the one of bamboo.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // tail feathers
    SetRgb(cr, kGreen);
    cairo_move_to(cr, 11, 22);
    cairo_curve_to(cr, 6, 26, 4, 30, 3.5, 33);
    cairo_line_to(cr, 8, 31);
    cairo_curve_to(cr, 9, 29, 11, 27, 13.5, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetRgb(cr, kBlue);
    cairo_move_to(cr, 12, 23);
    cairo_curve_to(cr, 10, 27, 10, 30, 11, 33);
    cairo_line_to(cr, 14, 30);
    cairo_curve_to(cr, 14, 28, 14.5, 26, 15, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    // body
    SetRgb(cr, kGreen);
    cairo_save(cr);
    cairo_translate(cr, 14, 17);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 7.2, 5.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // breast
    SetRgb(cr, 0xE9A23B);
    cairo_save(cr);
    cairo_translate(cr, 16.5, 17.5);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 3.4, 4.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // wing
    SetRgb(cr, kBlue);
    cairo_move_to(cr, 8.5, 14.5);
    cairo_curve_to(cr, 11, 13, 14, 15, 15, 19);
    cairo_curve_to(cr, 12, 20, 9, 19, 8.5, 14.5);
    cairo_fill(cr);
    // head and crest
    SetRgb(cr, kRed);
    cairo_move_to(cr, 16, 6.5);
    cairo_line_to(cr, 18, 2.5);
    cairo_line_to(cr, 19.5, 6.5);
    cairo_fill(cr);
    SetRgb(cr, kGreen);
    cairo_arc(cr, 18.5, 9.0, 3.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // beak and eye
    SetRgb(cr, 0xD9801E);
    cairo_move_to(cr, 21.6, 8.2);
    cairo_line_to(cr, 24.0, 9.6);
    cairo_line_to(cr, 21.6, 10.6);
    cairo_fill(cr);
    SetRgb(cr, kIvoryHi);
    cairo_arc(cr, 19.3, 8.3, 1.25, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, kInk);
    cairo_arc(cr, 19.5, 8.3, 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
    // legs on a twig
    SetRgb(cr, kRed);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 13, 21.5);
    cairo_line_to(cr, 12.5, 25);
    cairo_move_to(cr, 15.5, 21.5);
    cairo_line_to(cr, 16, 25);
    cairo_stroke(cr);
}

void Bamboo(cairo_t* cr, int n, bool red) {
    struct S {
        double x, y;
        bool r;
        double a = 0;
    };
    std::vector<S> ss;
    double len = 9.0;
    const double y3[3] = {7.2, 17.5, 27.8};
    const double y2[2] = {10.5, 24.5};
    switch (n) {
        case 1: Bird(cr); return;
        case 2: ss = {{12.5, y2[0], false}, {12.5, y2[1], false}}; len = 11.5; break;
        case 3: ss = {{12.5, y2[0], false}, {8, y2[1], false}, {17, y2[1], false}}; len = 11.5; break;
        case 4: ss = {{8, y2[0], false}, {17, y2[0], false}, {8, y2[1], false}, {17, y2[1], false}};
            len = 11.5;
            break;
        case 5: ss = {{6.5, y2[0], false}, {18.5, y2[0], false}, {12.5, 17.5, true}, {6.5, y2[1], false},
                      {18.5, y2[1], false}};
            len = 11.5;
            break;
        case 6:
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col) ss.push_back({6 + 6.5 * col, y2[row], false});
            len = 11.5;
            break;
        case 7:
            ss.push_back({12.5, y3[0], true});
            for (int row = 1; row < 3; ++row)
                for (int col = 0; col < 3; ++col) ss.push_back({6 + 6.5 * col, y3[row], false});
            break;
        case 8:
            len = 11.5;
            ss = {{4.5, y2[0], false}, {20.5, y2[0], false}, {9.8, y2[0], false, 0.42}, {15.2, y2[0], false, -0.42},
                  {4.5, y2[1], false}, {20.5, y2[1], false}, {9.8, y2[1], false, -0.42}, {15.2, y2[1], false, 0.42}};
            break;
        default:
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) ss.push_back({6 + 6.5 * col, y3[row], col == 1});
            break;
    }
    for (const S& s : ss) Stick(cr, s.x, s.y, len, (red || s.r) ? kRed : kGreen, s.a);
}

// ---- characters, winds, dragons ----

const char* const kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Glyphs a touch bolder than the face: the hinted glyph twice, half a pixel apart.
void BoldText(cairo_t* cr, const char* s, double size, double cx, double cy, uint32_t rgb) {
    TextCentered(cr, s, size, cx, cy, rgb);
    TextCentered(cr, s, size, cx + 0.5, cy, rgb);
}

void Characters(cairo_t* cr, int n, bool red) {
    if (red) {
        // The plain characters already carry a red 萬, so a red numeral alone
        // would be a small change: the red five shows its numeral cut out of
        // a red seal, the whole upper half turning red.
        SetRgb(cr, kRed);
        RoundRect(cr, 4.5, 2.5, 16, 14, 2.5);
        cairo_fill(cr);
        BoldText(cr, kNumerals[n - 1], 12, 13, 9.5, kIvoryHi);
    } else {
        BoldText(cr, kNumerals[n - 1], 12, 13, 9.5, kInk);
    }
    BoldText(cr, "萬", 15, 12.5, 24, kRed);
}

void Wind(cairo_t* cr, int k) {
    static const char* const kWinds[4] = {"東", "南", "西", "北"};
    BoldText(cr, kWinds[k], 19, 12.5, 18.5, kNavy);
}

void Dragon(cairo_t* cr, int k) {
    if (k == 0) {
        // white: an empty frame
        SetRgb(cr, kBlue);
        cairo_set_line_width(cr, 1.6);
        cairo_rectangle(cr, 4.8, 5.8, 15.4, 23.4);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_rectangle(cr, 7.5, 8.5, 10, 18);
        cairo_stroke(cr);
    } else if (k == 1) {
        BoldText(cr, "發", 19, 12.5, 18, kGreen);
    } else {
        BoldText(cr, "中", 21, 12.5, 18, kRed);
    }
}

// The ink of face `index` (0-36), upright, on a transparent 25 x 35 layer.
Image FaceInk(int index, int scale = 1) {
    Canvas c(W * scale, L * scale);
    cairo_t* cr = c.cr();
    cairo_scale(cr, scale, scale);
    if (index < 27) {
        int suit = index / 9, n = index % 9 + 1;
        if (suit == 0) Characters(cr, n, false);
        if (suit == 1) Circles(cr, n, false);
        if (suit == 2) Bamboo(cr, n, false);
    } else if (index < 31) {
        Wind(cr, index - 27);
    } else if (index < 34) {
        Dragon(cr, index - 31);
    } else {
        int suit = index - 34;
        if (suit == 0) Characters(cr, 5, true);
        if (suit == 1) Circles(cr, 5, true);
        if (suit == 2) Bamboo(cr, 5, true);
    }
    return c.Premultiplied();
}

// Light comes from the top left of the screen for every orientation.
Image Blank(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    auto stop = [&](double t, uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(g, t, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                         (rgb & 255) / 255.0);
    };
    stop(0, kIvoryHi);
    stop(0.55, kIvory);
    stop(1, kIvoryLo);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // rim: a hairline all round, highlight inside on the lit edges
    SetRgb(cr, kRim);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    SetRgb(cr, 0xFFFFFA, 0.9);
    cairo_move_to(cr, 1.5, h - 1.5);
    cairo_line_to(cr, 1.5, 1.5);
    cairo_line_to(cr, w - 1.5, 1.5);
    cairo_stroke(cr);
    SetRgb(cr, 0xC9BC9C, 0.8);
    cairo_move_to(cr, 1.5, h - 1.5);
    cairo_line_to(cr, w - 1.5, h - 1.5);
    cairo_line_to(cr, w - 1.5, 1.5);
    cairo_stroke(cr);
    return c.Opaque();
}

// `base` gets the premultiplied ARGB layer `ink` composited over it.
void Compose(Image& base, const Image& ink) {
    for (size_t i = 0; i < base.px.size(); ++i) {
        uint32_t s = ink.px[i], d = base.px[i], a = s >> 24, out = 0;
        for (int sh = 0; sh <= 16; sh += 8) {
            uint32_t v = ((s >> sh) & 255) + (((d >> sh) & 255) * (255 - a) + 127) / 255;
            out |= std::min<uint32_t>(v, 255) << sh;
        }
        base.px[i] = out == 0 ? 0x010101 : out;
    }
}

// A two-layer slab edge: the ivory front layer and the indigo back layer.
// `ivoryAt` names the side the ivory layer lies on: 'b'ottom, 't'op, 'l'eft, 'r'ight.
// `shade` darkens vertical faces a little against the tops.
Image Edge(int w, int h, char ivoryAt, double shade) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const bool vertical = ivoryAt == 'l' || ivoryAt == 'r';
    const int extent = vertical ? w : h;
    const int ivory = (extent * 11 + 10) / 20;  // the ivory layer is a little thicker
    auto shadeOf = [&](uint32_t rgb) { return Mix(rgb, 0x000000, shade); };
    double ix = 0, iy = 0, iw = w, ih = h, bx = 0, by = 0, bw = w, bh = h;
    switch (ivoryAt) {
        case 'b': ih = ivory; iy = h - ivory; bh = h - ivory; break;
        case 't': ih = ivory; by = ivory; bh = h - ivory; break;
        case 'l': iw = ivory; bx = ivory; bw = w - ivory; break;
        default: iw = ivory; ix = w - ivory; bw = w - ivory; break;
    }
    // back layer: indigo with a soft sheen along its length
    cairo_pattern_t* g = vertical ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
    auto stop = [&](cairo_pattern_t* p, double t, uint32_t rgb) {
        rgb = shadeOf(rgb);
        cairo_pattern_add_color_stop_rgb(p, t, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                         (rgb & 255) / 255.0);
    };
    stop(g, 0, kBackHi);
    stop(g, 0.5, kBack);
    stop(g, 1, kBackLo);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    g = vertical ? cairo_pattern_create_linear(0, 0, 0, h) : cairo_pattern_create_linear(0, 0, w, 0);
    stop(g, 0, kIvoryHi);
    stop(g, 0.6, kIvory);
    stop(g, 1, kIvoryLo);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // the seam between the layers
    SetRgb(cr, shadeOf(0x8FA3B0));
    cairo_set_line_width(cr, 1);
    if (vertical) {
        double x = ivoryAt == 'l' ? ivory + 0.5 : w - ivory - 0.5;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    } else {
        double y = ivoryAt == 't' ? ivory + 0.5 : h - ivory - 0.5;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    SetRgb(cr, shadeOf(kRim));
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    return c.Opaque();
}

// A tile back; `flip` turns its sheen for the views from the other side.
Image Back(int w, int h, bool flip) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = flip ? cairo_pattern_create_linear(w, h, 0, 0) : cairo_pattern_create_linear(0, 0, w, h);
    auto stop = [&](double t, uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(g, t, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                         (rgb & 255) / 255.0);
    };
    stop(0, kBackHi);
    stop(0.45, kBack);
    stop(1, kBackLo);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, kBackRim);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    SetRgb(cr, 0x7FB0D8, 0.55);
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    cairo_stroke(cr);
    // a faint embossed diamond, the parlour's mark
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.22;
    SetRgb(cr, 0x9CC6E6, 0.35);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r, cy);
    cairo_close_path(cr);
    cairo_stroke(cr);
    return c.Opaque();
}

Image Icon() {
    Canvas c(kIconImage.w, kIconImage.h);
    cairo_t* cr = c.cr();
    // a standing tile seen from the front, its indigo back showing above
    SetRgb(cr, kBack);
    RoundRect(cr, 9, 2, 46, 60, 7);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 62);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.99, 0.97, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.89, 0.84, 0.74);
    cairo_set_source(cr, g);
    RoundRect(cr, 9, 9, 46, 53, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, kRim);
    cairo_set_line_width(cr, 1.5);
    RoundRect(cr, 9.75, 9.75, 44.5, 51.5, 6);
    cairo_stroke(cr);
    TextPathCentered(cr, "嵐", 36, 32, 36);
    SetRgb(cr, kNavy);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    return c.Keyed(0x2A3A50);
}

}  // namespace

Image TileFace(int index, int scale) {
    Image face = Blank(W * scale, L * scale);
    Compose(face, FaceInk(index, scale));
    return face;
}

Image TileTop(int scale) { return Edge(W * scale, H * scale, 'b', 0.0); }

void MakeTiles(Output& out) {
    // Upright and sideways blanks; the sideways ones turn the upright light.
    const Image blankUp = Blank(W, L), blankSide = Blank(L, W);
    const ImageId sheetIds[4] = {IMG_PAI_UP, IMG_PAI_LEFT, IMG_PAI_DOWN, IMG_PAI_RIGHT};
    Image sheets[4];
    for (int seat = 0; seat < 4; ++seat)
        sheets[seat] = Image(kImages[sheetIds[seat]].w, kImages[sheetIds[seat]].h);
    for (int i = 0; i < kPaiImages; ++i) {
        Image ink = FaceInk(i);
        Image faces[4] = {blankUp, blankSide, blankUp, blankSide};
        Compose(faces[0], ink);
        Compose(faces[1], ink.Rotated(3));  // seat 1 reads it with its top to the left
        Compose(faces[2], ink.Rotated(2));
        Compose(faces[3], ink.Rotated(1));
        for (int seat = 0; seat < 4; ++seat) {
            const ImageEntry& e = kImages[sheetIds[seat]];
            const int cell = e.StoredCell(i);
            sheets[seat].Blit(faces[seat], (cell % e.cols) * e.cellW, (cell / e.cols) * e.cellH);
        }
    }
    for (int seat = 0; seat < 4; ++seat) out.SaveImage(kImages[sheetIds[seat]], sheets[seat]);

    // Tops of standing tiles (lit from above) and fronts of lying ones.
    out.SaveImage(kImages[IMG_PAI_UE], Edge(W, H, 'b', 0.0));
    out.SaveImage(kImages[IMG_PAI_UE_DOWN], Edge(W, H, 't', 0.0));
    // A standing tile's face layer is on its owner's side: seat 1 sits on
    // the right, seat 3 on the left.
    out.SaveImage(kImages[IMG_PAI_UE_LEFT], Edge(L, W, 'r', 0.0));
    out.SaveImage(kImages[IMG_PAI_UE_RIGHT], Edge(L, W, 'l', 0.0));
    // Sides: the near ends of the side seats' standing tiles, and the fronts
    // of sideways lying tiles.
    out.SaveImage(kImages[IMG_PAI_YOKO_LEFT], Edge(L, H, 'r', 0.16));
    out.SaveImage(kImages[IMG_PAI_YOKO_RIGHT], Edge(L, H, 'l', 0.16));
    out.SaveImage(kImages[IMG_PAI_YOKO_DOWN], Edge(L, H, 't', 0.10));
    out.SaveImage(kImages[IMG_PAI_YOKO_UP], Edge(L, H, 'b', 0.10));
    out.SaveImage(kImages[IMG_PAI_URA], Back(W, L, false));
    out.SaveImage(kImages[IMG_PAI_URA_DOWN], Back(W, L, true));
    out.SaveImage(kImages[IMG_PAI_URA_LEFT], Back(L, W, false));
    out.SaveImage(kImages[IMG_PAI_URA_RIGHT], Back(L, W, true));
    out.SaveImage(kIconImage, Icon());
}

}  // namespace assetgen
