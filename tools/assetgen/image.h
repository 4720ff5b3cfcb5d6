// Pixel images, the BMP writer and the cairo/FreeType drawing helpers shared
// by every image generator of assetgen.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// An opaque RGB picture, 0x00RRGGBB per pixel. Pure black is the game's
// colour key: only pixels meant to be transparent may hold it.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
    uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    void Blit(const Image& src, int dx, int dy);
    // Quarter turns clockwise (exact, lossless).
    Image Rotated(int quarterTurns) const;
};

// Writes a bottom-up 24-bit BMP that SDL_LoadBMP reads.
void WriteBmp(const std::filesystem::path& path, const Image& img);

// An ARGB cairo surface with its context; flattened into an Image when done.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int w() const { return w_; }
    int h() const { return h_; }
    // Opaque picture: composited over `matte`; pure black is lifted to (1,1,1).
    Image Opaque(uint32_t matte = 0x101010) const;
    // Colour-keyed picture: pixels under half coverage become the key (black),
    // the rest are composited over `matte` and never pure black.
    Image Keyed(uint32_t matte = 0x202020) const;
    // The raw premultiplied ARGB pixels, for layering.
    Image Premultiplied() const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Fonts: the IPA Gothic face through FreeType, loaded once.
void InitFonts();
void DoneFonts();
cairo_font_face_t* GothicFace();

void SetRgb(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Text placement helpers; sizes in pixels. `Hinted` uses full hinting for
// small crisp glyphs, the path variants suit large outlined lettering.
struct TextBox { double x, y, w, h; };
TextBox MeasureText(cairo_t* cr, const std::string& utf8, double size);
void TextCentered(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, uint32_t rgb,
                  bool hinted = true);
// Hinted and not anti-aliased: whole pixels of ink, for small kanji that
// blur when their strokes fall between pixels.
void TextCrisp(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, uint32_t rgb);
// Adds the glyph outline of `utf8` centred on (cx, cy) to the current path,
// stretched to fit at most maxW wide (0: no limit).
void TextPathCentered(cairo_t* cr, const std::string& utf8, double size, double cx, double cy, double maxW = 0,
                      double squeezeX = 1.0);

// Paints an opaque image with its top left at (x, y), scaled by `scale`.
void PaintImage(cairo_t* cr, const Image& img, double x, double y, double scale = 1.0);

uint32_t Mix(uint32_t a, uint32_t b, double t);

}  // namespace assetgen
