// Image buffers, the 24-bit BMP writer and cairo/FreeType helpers.
#include "image.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

// Copies every pixel of src with its top-left corner at (dx, dy), checking each target pixel so
// any part falling outside this image is dropped; nothing is keyed, so zero pixels in src
// overwrite too.
void Image::Blit(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int tx = dx + x, ty = dy + y;
            if (tx >= 0 && ty >= 0 && tx < w && ty < h) at(tx, ty) = src.at(x, y);
        }
}

Image Image::Rotated(int quarterTurns) const {
    // Brings any count, negatives included, into 0..3: -1 becomes ((-1 % 4) + 4) % 4 = 3, so a
    // quarter turn one way equals three turns the other.
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    if (quarterTurns == 0) return *this;
    // One or three quarter turns swap width and height; a 20x30 image turned once gives a 30x20
    // image.
    Image out(quarterTurns == 2 ? w : h, quarterTurns == 2 ? h : w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = at(x, y);
            switch (quarterTurns) {
                // With y pointing down, one turn is clockwise: pixel (0,0) lands at (h-1, 0), the
                // top-right corner of the result.
                case 1: out.at(h - 1 - y, x) = p; break;
                case 2: out.at(w - 1 - x, h - 1 - y) = p; break;
                // Three turns run the other way: pixel (0,0) lands at (0, w-1), the bottom-left
                // corner.
                default: out.at(y, w - 1 - x) = p; break;
            }
        }
    return out;
}

// BMP header fields are stored low byte first, so both helpers write little-endian.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

void WriteBmp(const std::filesystem::path& path, const Image& img) {
    // Each stored row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, rounded
    // up to 16.
    const uint32_t stride = (uint32_t(img.w) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(img.h);
    std::vector<uint8_t> b;
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header; it is both added to the file
    // size and written as the offset of the pixel data.
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);  // BITMAPINFOHEADER
    Put32(b, uint32_t(img.w));
    // A positive height marks the rows as stored bottom-up, which is why the pixel loop below
    // starts from the last row.
    Put32(b, uint32_t(img.h));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);  // BI_RGB
    Put32(b, dataSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    // Palette count and important-colour count are zero, as a 24-bit image carries no palette.
    Put32(b, 0);
    Put32(b, 0);
    // Each pixel is written blue, green, red from the low three bytes of its 0xRRGGBB value; the
    // top byte is dropped.
    for (int y = img.h - 1; y >= 0; --y) {
        size_t row = b.size();
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = img.at(x, y);
            b.push_back(uint8_t(p));
            b.push_back(uint8_t(p >> 8));
            b.push_back(uint8_t(p >> 16));
        }
        while (b.size() - row < stride) b.push_back(0);
    }
    // Missing parent folders are made first; a failed open, a short write or a failed close each
    // throw.
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path.string());
    size_t n = std::fwrite(b.data(), 1, b.size(), f);
    // fclose is checked as well as the byte count because buffered data may only reach the file
    // when it is closed.
    if (std::fclose(f) != 0 || n != b.size()) throw std::runtime_error("cannot write " + path.string());
}

// The canvas keeps one ARGB32 surface and one context on it for its whole life; the destructor
// frees the context before the surface it draws on.
Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Reads premultiplied ARGB and composites over the matte colour.
static uint32_t Over(uint32_t argb, uint32_t matte) {
    // Channels are premultiplied, so adding the matte weighted by (255 - a)/255 composites: a = 0
    // gives just the matte, a = 255 keeps the colour; the +127 rounds to nearest.
    uint32_t a = argb >> 24;
    auto ch = [&](int shift) {
        uint32_t c = (argb >> shift) & 0xff, m = (matte >> shift) & 0xff;
        return (c + (m * (255 - a) + 127) / 255) & 0xff;
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

Image Canvas::Opaque(uint32_t matte) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    Image img(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            uint32_t p = Over(reinterpret_cast<const uint32_t*>(data + y * stride)[x], matte);
            // Pure black is moved to 0x010101 so that 0 stays reserved for the transparent pixels
            // Keyed leaves behind.
            img.at(x, y) = p == 0 ? 0x010101 : p;
        }
    return img;
}

Image Canvas::Keyed(uint32_t matte) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    Image img(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            // Pixels under half coverage keep the value 0 and count as transparent; the rest are
            // flattened over the matte, so soft edges become hard ones.
            if ((argb >> 24) < 128) continue;
            uint32_t p = Over(argb, matte);
            img.at(x, y) = p == 0 ? 0x010101 : p;
        }
    return img;
}

// Returns the raw premultiplied ARGB words with alpha intact, without compositing over anything.
Image Canvas::Premultiplied() const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    Image img(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) img.at(x, y) = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    return img;
}

// Font state shared by this file: InitFonts sets it and DoneFonts frees it, and GothicFace returns
// null before InitFonts or after DoneFonts.
static FT_Library ftLib = nullptr;
static FT_Face ftFace = nullptr;
static cairo_font_face_t* gothic = nullptr;

void InitFonts() {
    static const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    if (FT_Init_FreeType(&ftLib) != 0) throw std::runtime_error("FreeType init failed");
    if (FT_New_Face(ftLib, kFont, 0, &ftFace) != 0) throw std::runtime_error(std::string("cannot open ") + kFont);
    // FT_LOAD_NO_BITMAP makes FreeType skip embedded bitmap strikes, so every size is drawn from
    // the outlines.
    gothic = cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_BITMAP);
}

void DoneFonts() {
    // The cairo face is released before the FreeType face it wraps, and that before the library;
    // cairo's static data is reset last, once no face remains.
    cairo_font_face_destroy(gothic);
    gothic = nullptr;
    FT_Done_Face(ftFace);
    FT_Done_FreeType(ftLib);
    cairo_debug_reset_static_data();
}

cairo_font_face_t* GothicFace() { return gothic; }

void SetRgb(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    // Four quarter arcs, clockwise from the top-right corner; the corners meet as drawn only while
    // r is at most half of w and h.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

enum class Render { Smooth, Hinted, Crisp };

static void SelectFont(cairo_t* cr, double size, Render r) {
    cairo_set_font_face(cr, gothic);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Hinted and Crisp both fit glyphs to the pixel grid; only Crisp also turns antialiasing off,
    // giving one-bit edges.
    const bool hinted = r != Render::Smooth;
    cairo_font_options_set_hint_style(o, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, r == Render::Crisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

TextBox MeasureText(cairo_t* cr, const std::string& utf8, double size) {
    // Always measured with smooth settings, so the box may differ slightly from what hinted or
    // crisp drawing covers.
    SelectFont(cr, size, Render::Smooth);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height};
}

static void ShowCentered(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, uint32_t rgb,
                         Render r) {
    SelectFont(cr, size, r);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    // Centres the ink box rather than the advance: with width 40, x_bearing 2 and cx 100, x = 100
    // - 20 - 2 = 78, so the ink spans 80..120.
    double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
    // Hinted and crisp text start on whole pixels so a fractional origin does not undo the grid
    // fitting.
    if (r != Render::Smooth) {
        x = std::round(x);
        y = std::round(y);
    }
    SetRgb(cr, rgb);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, utf8.c_str());
    // Drops the current point left by cairo_show_text so later drawing starts from an empty path.
    cairo_new_path(cr);
}

void TextCentered(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, uint32_t rgb,
                  bool hinted) {
    ShowCentered(cr, utf8, size, cx, cy, rgb, hinted ? Render::Hinted : Render::Smooth);
}

void TextCrisp(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, uint32_t rgb) {
    ShowCentered(cr, utf8, size, cx, cy, rgb, Render::Crisp);
}

void TextPathCentered(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, double maxW,
                      double squeezeX) {
    SelectFont(cr, size, Render::Smooth);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    double sx = squeezeX;
    // squeezeX narrows the text; if the result is still wider than a positive maxW, the factor
    // shrinks to fit exactly: width 200, squeeze 0.9, maxW 150 gives 180 > 150, so sx = 0.75.
    if (maxW > 0 && e.width * sx > maxW) sx = maxW / e.width;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1.0);
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    // Only adds the outline to the path; the caller fills or strokes it, and the squeeze stays in
    // the path after the transform is restored.
    cairo_text_path(cr, utf8.c_str());
    cairo_restore(cr);
}

void PaintImage(cairo_t* cr, const Image& img, double x, double y, double scale) {
    // RGB24 ignores the top byte, so the image is painted fully opaque with no keying, scaled with
    // cairo's default filter.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < img.h; ++yy)
        for (int xx = 0; xx < img.w; ++xx) reinterpret_cast<uint32_t*>(data + yy * stride)[xx] = img.at(xx, yy);
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        // Linear blend per channel, t = 0 giving a and t = 1 giving b; the clamp holds values from
        // t outside 0..1 in range. Red from 0x00 to 0xFF at t = 0.25 is 63.75, rounded to 64.
        double v = ((a >> s) & 0xff) * (1 - t) + ((b >> s) & 0xff) * t;
        return uint32_t(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace assetgen
