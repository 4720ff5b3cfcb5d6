// Pictures for looking at the art (assetgen --contact-sheet base.png):
//   base.png        every generated image, scaled up, with its file name
//   base-tiles.png  the 37 faces in all four views at 4x
//   base-table.png  a table laid out as the game draws it (DrawPai joins,
//                   rivers, melds, dead wall, portraits, markers), 1x and 2x
//   base-banners.png  the draw and game-end banners where they rest, over
//                   the middle of that table
#include "output.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/catalogue/pai_pieces.h"

namespace assetgen {
namespace {

cairo_surface_t* ToSurface(const Image& img, bool keyed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = img.at(x, y);
            reinterpret_cast<uint32_t*>(d + y * stride)[x] = (keyed && p == 0) ? 0 : (0xFF000000u | p);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

// Draws `img` (or its cell) at (x, y), scaled, keyed or not; nearest or smooth.
void Put(cairo_t* cr, const Image& img, double x, double y, bool keyed, double scale = 1.0, bool smooth = false,
         int cx = 0, int cy = 0, int cw = 0, int ch = 0) {
    if (cw == 0) {
        cw = img.w;
        ch = img.h;
    }
    Image cell(cw, ch);
    for (int yy = 0; yy < ch; ++yy)
        for (int xx = 0; xx < cw; ++xx) cell.at(xx, yy) = img.at(cx + xx, cy + yy);
    cairo_surface_t* s = ToSurface(cell, keyed);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, uint32_t rgb = 0xFFFFFF) {
    cairo_set_font_face(cr, GothicFace());
    cairo_set_font_size(cr, 12);
    SetRgb(cr, rgb);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void SavePng(cairo_surface_t* s, const std::filesystem::path& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path Sibling(const std::filesystem::path& png, const std::string& suffix) {
    return png.parent_path() / (png.stem().string() + suffix + ".png");
}

class Table {
public:
    explicit Table(const Output& out) {
        for (const auto& [name, img] : out.images) byName_[name] = &img;
    }
    const Image& Get(ImageId id) const {
        auto it = byName_.find(kImages[id].file);
        if (it == byName_.end()) throw std::runtime_error(std::string("contact sheet: no image ") + kImages[id].file);
        return *it->second;
    }
    // Cell `index` of a sheet, counted as the game counts it.
    void PutCell(cairo_t* cr, ImageId id, int index, double x, double y, double scale = 1.0) const {
        const ImageEntry& e = kImages[id];
        const int cell = e.StoredCell(index);
        Put(cr, Get(id), x, y, e.keyed, scale, false, (cell % e.cols) * e.cellW, (cell / e.cols) * e.cellH, e.cellW,
            e.cellH);
    }
    // A tile as the game's DrawPai joins it.
    void Pai(cairo_t* cr, int x, int y, int o, int image, bool laid, bool faceUp) const {
        for (const PaiPiece& p : PaiPiecesFor(o, laid, faceUp).pieces) {
            if (IsFaceSheet(p.image)) PutCell(cr, p.image, image, x + p.dx, y + p.dy);
            else Put(cr, Get(p.image), x + p.dx, y + p.dy, false);
        }
    }

private:
    std::map<std::string, const Image*> byName_;
};

void DrawTable(cairo_t* cr, const Table& t) {
    const int W = kPaiW, L = kPaiL;
    Put(cr, t.Get(IMG_BACK), 0, 0, false);
    // rivers (seat 0 and 3 forward, 1 and 2 backward), one sideways riichi tile each
    const int r0[] = {0, 10, 20, 27, 31, 35, 4, 13, 22, 30, 33, 8, 16, 25};
    for (int row = 0; row < 2; ++row) {
        int x = 260;
        for (int k = 0; k < 11 && row * 11 + k < 14; ++k) {
            bool side = row == 0 && k == 5;
            int img = r0[row * 11 + k];
            if (side) t.Pai(cr, x, 380 + row * L + (L - W), 1, img, true, true);
            else t.Pai(cr, x, 380 + row * L, 0, img, true, true);
            x += side ? L : W;
        }
    }
    // seat 1: rows go up from y 420, x = 580 + r*L; drawn backward
    {
        struct P { int x, y, o, img; };
        std::vector<P> ps;
        int y = 420;
        for (int k = 0; k < 9; ++k) {
            bool side = k == 3;
            int w = side ? L : W;
            if (k > 0) y -= w;
            ps.push_back({580, y, side ? 2 : 1, (k * 5 + 3) % 37});
        }
        for (auto it = ps.rbegin(); it != ps.rend(); ++it) t.Pai(cr, it->x, it->y, it->o, it->img, true, true);
        // seat 2: leftwards from 510, y 200; drawn backward
        ps.clear();
        int x = 510;
        for (int k = 0; k < 9; ++k) {
            bool side = k == 6;
            int w = side ? L : W;
            if (k > 0) x -= w;
            ps.push_back({x, 200, side ? 3 : 2, (k * 7 + 1) % 37});
        }
        for (auto it = ps.rbegin(); it != ps.rend(); ++it) t.Pai(cr, it->x, it->y, it->o, it->img, true, true);
        // seat 3: downwards from 150 at x 190; forward
        y = 150;
        int prev = 0;
        for (int k = 0; k < 9; ++k) {
            bool side = k == 2;
            if (k > 0) y += prev;
            prev = side ? L : W;
            t.Pai(cr, 190, y, side ? 0 : 3, (k * 4 + 2) % 37, true, true);
        }
    }
    // hands
    const int hand0[14] = {0, 1, 2, 12, 13, 14, 22, 23, 24, 31, 31, 32, 32, 35};
    for (int k = 0; k < 14; ++k) t.Pai(cr, 120 + W * k + (k == 13 ? 8 : 0), 500, 0, hand0[k], false, true);
    for (int k = 12; k >= 0; --k) t.Pai(cr, 720, 520 - W * k, 1, 0, false, false);
    for (int k = 12; k >= 0; --k) t.Pai(cr, 680 - W * k, 16, 2, 0, false, false);
    for (int k = 0; k < 10; ++k) t.Pai(cr, 64, 32 + W * k, 3, 0, false, false);
    // seat 3's open pon, seat 0's open chi (a sideways tile lies at y = hand y - W + L)
    t.Pai(cr, 640, 510, 1, 3, true, true);
    t.Pai(cr, 615, 500, 0, 4, true, true);
    t.Pai(cr, 590, 500, 0, 5, true, true);
    for (int k = 0; k < 3; ++k) t.Pai(cr, 64, 540 - W * k, 3, 28, true, true);
    // dead wall: seven stacks, lower tile first; the dora shown
    for (int s = 0; s < 7; ++s) {
        t.Pai(cr, 313 + 25 * s, 293, 0, 0, true, false);
        t.Pai(cr, 313 + 25 * s, 273, 0, 33, true, s == 2);
    }
    // portraits at their normal places, a riichi stick, the dealer marker
    const ImageId portraits[3] = {IMG_PORTRAIT_0, IMG_PORTRAIT_2, IMG_PORTRAIT_3};
    const int px[3] = {720, 360, 0}, py[3] = {260, 0, 260};
    for (int i = 0; i < 3; ++i)
        Put(cr, t.Get(portraits[i]), px[i], py[i], false, 80.0 / kImages[portraits[i]].w, true);
    Put(cr, t.Get(IMG_STICK_1000), 400, 360, true, 0.5, true);
    const ImageEntry& marker = kImages[IMG_CHITYA];
    t.PutCell(cr, IMG_CHITYA, 0, 800 - marker.cellW, 600 - marker.cellH);
}

}  // namespace

void WriteContactSheet(const Output& out, const std::filesystem::path& png) {
    // 1. everything, scaled up
    {
        const int width = 1600, pad = 12;
        struct Place {
            const Image* img;
            std::string name;
            int x, y, scale;
        };
        std::vector<Place> places;
        int x = pad, y = pad, rowH = 0;
        for (const auto& [name, img] : out.images) {
            if (name.find("pai_") != std::string::npos && img.w * img.h > 2000) continue;  // on the tile page
            int scale = std::max(1, std::min(4, 420 / std::max(img.w, img.h)));
            int w = img.w * scale, h = img.h * scale + 16;
            if (x + w > width - pad) {
                x = pad;
                y += rowH + pad;
                rowH = 0;
            }
            places.push_back({&img, name, x, y, scale});
            x += w + pad;
            rowH = std::max(rowH, h);
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, y + rowH + pad);
        cairo_t* cr = cairo_create(s);
        SetRgb(cr, 0x6E7478);
        cairo_paint(cr);
        for (const Place& p : places) {
            // opaque pictures never hold pure black, so keying it shows the
            // keyed ones as the game draws them
            Put(cr, *p.img, p.x, p.y + 16, true, p.scale);
            Label(cr, p.name, p.x, p.y + 12);
        }
        cairo_destroy(cr);
        SavePng(s, png);
        cairo_surface_destroy(s);
    }
    Table t(out);
    // 2. faces at 4x: the upright sheet, then each face in the other views
    {
        const int scale = 4, cw = 35 * scale + 8;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10 * cw + 16, 4 * 2 * cw + 40);
        cairo_t* cr = cairo_create(s);
        SetRgb(cr, 0x2E5A3E);
        cairo_paint(cr);
        for (int i = 0; i < kPaiImages; ++i) {
            int gx = 8 + (i % 10) * cw, gy = 8 + (i / 10) * 2 * cw;
            t.PutCell(cr, IMG_PAI_UP, i, gx, gy, scale);
            t.PutCell(cr, IMG_PAI_LEFT, i, gx + 26 * scale, gy + 4, 2);
            t.PutCell(cr, IMG_PAI_DOWN, i, gx + 26 * scale, gy + 56, 2);
            t.PutCell(cr, IMG_PAI_RIGHT, i, gx + 26 * scale, gy + 130, 2);
            // and at the real size, standing
            t.Pai(cr, gx + 8, gy + 35 * scale + 16, 0, i, false, true);
            t.Pai(cr, gx + 40, gy + 35 * scale + 16, 0, i, true, true);
        }
        cairo_destroy(cr);
        SavePng(s, Sibling(png, "-tiles"));
        cairo_surface_destroy(s);
    }
    // 3. portraits as the game shows them: 80, 120 and the 132 card
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4 * 150 + 10, 80 + 120 + 132 + 40);
        cairo_t* cr = cairo_create(s);
        SetRgb(cr, 0x2E5A3E);
        cairo_paint(cr);
        for (int i = 0; i < kPortraits; ++i) {
            const Image& p = t.Get(static_cast<ImageId>(IMG_PORTRAIT_0 + i));
            Put(cr, p, 10 + 150 * i, 10, false, 80.0 / p.w, true);
            Put(cr, p, 10 + 150 * i, 100, false, 120.0 / p.w, true);
            Put(cr, p, 10 + 150 * i, 230, false, 132.0 / p.w, true);
        }
        cairo_destroy(cr);
        SavePng(s, Sibling(png, "-portraits"));
        cairo_surface_destroy(s);
    }
    // 4. the table as the game paints it, with a 2x close-up of the lower right
    {
        cairo_surface_t* table = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        cairo_t* cr = cairo_create(table);
        DrawTable(cr, t);
        Put(cr, t.Get(IMG_TITLE), 400 - t.Get(IMG_TITLE).w / 2, 160 - t.Get(IMG_TITLE).h / 2, true);
        cairo_destroy(cr);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1600, 600 + 700);
        cr = cairo_create(s);
        SetRgb(cr, 0x303030);
        cairo_paint(cr);
        // left: the plain table; right: with the title over it
        cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        cairo_t* pc = cairo_create(plain);
        DrawTable(pc, t);
        cairo_destroy(pc);
        cairo_set_source_surface(cr, plain, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, table, 800, 0);
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, 600);
        cairo_scale(cr, 2, 2);
        cairo_set_source_surface(cr, plain, -250, -250);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, 800, 350);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_destroy(cr);
        SavePng(s, Sibling(png, "-table"));
        cairo_surface_destroy(s);
        cairo_surface_destroy(table);
        // 5. each banner centred on the table at (400, 300), as it comes to rest
        const int cw = 540, ch = 150, cols = 2, n = kDrawBanners + 3;
        s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cw, (n + cols - 1) / cols * ch);
        cr = cairo_create(s);
        SetRgb(cr, 0x303030);
        cairo_paint(cr);
        for (int i = 0; i < n; ++i) {
            const double ox = (i % cols) * cw, oy = (i / cols) * ch;
            cairo_save(cr);
            cairo_rectangle(cr, ox, oy, cw, ch);
            cairo_clip(cr);
            cairo_set_source_surface(cr, plain, ox + cw / 2 - 400, oy + ch / 2 - 300);
            cairo_paint(cr);
            if (i < kDrawBanners) {
                const Image& b = t.Get(static_cast<ImageId>(IMG_BANNER_RYUUKYOKU + i));
                Put(cr, b, ox + cw / 2 - b.w / 2, oy + ch / 2 - b.h / 2, true);
            } else {
                t.PutCell(cr, IMG_GAME_END, i - kDrawBanners, ox + cw / 2 - kImages[IMG_GAME_END].cellW / 2,
                          oy + ch / 2 - kImages[IMG_GAME_END].cellH / 2);
            }
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        SavePng(s, Sibling(png, "-banners"));
        cairo_surface_destroy(s);
        cairo_surface_destroy(plain);
    }
}

}  // namespace assetgen
