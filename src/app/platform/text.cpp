// Fonts and UTF-8 text on the IPA Gothic face. Each glyph is rendered once
// per font, in white, into its own texture (and an outline texture for
// edged fonts); drawing a string only colour-modulates and copies cached
// textures, so a string seen before costs no heap allocation. The game
// preloads every glyph it can show before its first frame.
// Called by the drawing code of src/app.
#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/platform/platform_internal.h"

namespace plat {

using detail::core;

namespace {

constexpr const char* kFacePath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kDefaultSize = 16;
constexpr int kEdgeWidth = 2;

struct Glyph {
    bool loaded = false;
    SDL_Texture* fill = nullptr;  // none for blank or missing glyphs, or without a renderer
    SDL_Texture* edge = nullptr;
    int offsetX = 0;  // fill texture's left edge relative to the pen
    int w = 0, h = 0;
    int edgeW = 0, edgeH = 0;
    int advance = 0;
};

struct Font {
    TTF_Font* fill = nullptr;
    bool edged = false;  // antialiased, with an outline kEdgeWidth wide; else plain
    std::array<Glyph, 128> ascii{};
    std::unordered_map<uint32_t, Glyph> others;

    ~Font() {
        auto drop = [](Glyph& g) {
            if (g.fill) SDL_DestroyTexture(g.fill);
            if (g.edge) SDL_DestroyTexture(g.edge);
        };
        for (auto& g : ascii) drop(g);
        for (auto& [cp, g] : others) drop(g);
        if (fill) TTF_CloseFont(fill);
    }
};

// The face mapped into memory once for every font: FreeType then reads
// glyphs without a seek and a read per table access, which made rendering
// a glyph three times slower.
struct Face {
    void* data = MAP_FAILED;
    size_t size = 0;

    bool Map() {
        const int fd = open(kFacePath, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            size = static_cast<size_t>(st.st_size);
            data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        close(fd);
        return data != MAP_FAILED;
    }
    // The pages read so far leave the resident set; a glyph rendered later
    // reads them back from the page cache.
    void Release() {
        if (data != MAP_FAILED) madvise(data, size, MADV_DONTNEED);
    }
    void Unmap() {
        if (data != MAP_FAILED) munmap(data, size);
        data = MAP_FAILED;
    }
} face;

std::unique_ptr<Font> defaultFont;
std::vector<std::unique_ptr<Font>> fonts;

std::unique_ptr<Font> OpenFont(int size, FontType type) {
    auto f = std::make_unique<Font>();
    f->fill = face.data != MAP_FAILED
                  ? TTF_OpenFontRW(SDL_RWFromConstMem(face.data, static_cast<int>(face.size)), 1, size)
                  : TTF_OpenFont(kFacePath, size);
    if (!f->fill) {
        std::fprintf(stderr, "cannot open font %s: %s\n", kFacePath, TTF_GetError());
        return nullptr;
    }
    f->edged = type == kFontAntialiasedEdge;
    return f;
}

Font* FontOf(int handle) {
    if (handle == kDefaultFont) return defaultFont.get();
    if (handle < 0 || handle >= static_cast<int>(fonts.size())) return nullptr;
    return fonts[handle].get();
}

// A white glyph as an ARGB surface (transparent around the ink).
SDL_Surface* RenderGlyph(TTF_Font* font, bool antialiased, uint32_t cp) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = antialiased ? TTF_RenderGlyph32_Blended(font, cp, white)
                                 : TTF_RenderGlyph32_Solid(font, cp, white);
    if (!s) return nullptr;
    // The plain renderer's colour key becomes alpha in the conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

// The outline: the glyph's coverage widened by kEdgeWidth in every
// direction (a disc of radius 2), kEdgeWidth larger on each side. Widening
// the rendered glyph costs a tenth of stroking its outline. The disc is the
// rows -1..1 at five pixels wide and the rows -2 and 2 at three, so each
// pixel takes the maximum of two running maxima along its rows.
SDL_Surface* EdgeOf(const SDL_Surface* glyph) {
    static_assert(kEdgeWidth == 2, "the disc below has radius 2");
    constexpr int r = kEdgeWidth;
    SDL_Surface* e = SDL_CreateRGBSurfaceWithFormat(0, glyph->w + 2 * r, glyph->h + 2 * r, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!e) return nullptr;
    const int w = e->w, h = e->h;
    // Alpha of the glyph in the edge's coordinates, with a margin of r
    // around the edge surface so that no lookup needs a bounds test.
    const int pw = w + 2 * r, ph = h + 2 * r;
    std::vector<uint8_t> alpha(size_t(pw) * ph, 0), wide(alpha.size(), 0), narrow(alpha.size(), 0);
    for (int y = 0; y < glyph->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) +
                                                            y * glyph->pitch);
        for (int x = 0; x < glyph->w; ++x) alpha[size_t(y + 2 * r) * pw + x + 2 * r] = uint8_t(row[x] >> 24);
    }
    for (int y = 0; y < ph; ++y)
        for (int x = r; x < pw - r; ++x) {
            const uint8_t* a = &alpha[size_t(y) * pw + x];
            narrow[size_t(y) * pw + x] = std::max({a[-1], a[0], a[1]});
            wide[size_t(y) * pw + x] = std::max({a[-2], a[-1], a[0], a[1], a[2]});
        }
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(e->pixels) + y * e->pitch);
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(y + r) * pw + x + r;
            const uint8_t a =
                std::max({wide[at - pw], wide[at], wide[at + pw], narrow[at - 2 * pw], narrow[at + 2 * pw]});
            out[x] = uint32_t(a) << 24 | 0xffffffu;
        }
    }
    return e;
}

// One blended, always modulated texture serves every colour. Takes the
// surface.
SDL_Texture* TextureOf(SDL_Surface* s, int* w, int* h) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(core().renderer, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    detail::SetModulation(t, 255, 255, 255);
    return t;
}

Glyph& GetGlyph(Font& f, uint32_t cp) {
    Glyph* g;
    if (cp < f.ascii.size()) {
        g = &f.ascii[cp];
    } else {
        auto it = f.others.find(cp);
        g = it != f.others.end() ? &it->second : &f.others[cp];
    }
    if (g->loaded) return *g;
    g->loaded = true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f.fill, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) return *g;
    g->advance = advance;
    // A glyph reaching left of the pen is rendered shifted right by SDL_ttf.
    g->offsetX = minX < 0 ? minX : 0;
    if (cp == ' ' || cp == 0x3000 || !core().renderer) return *g;
    SDL_Surface* glyph = RenderGlyph(f.fill, f.edged, cp);
    if (glyph && f.edged) g->edge = TextureOf(EdgeOf(glyph), &g->edgeW, &g->edgeH);
    g->fill = TextureOf(glyph, &g->w, &g->h);
    return *g;
}

// Next code point of a UTF-8 string; malformed bytes are skipped one at a
// time (returns 0 for them). Advances *p past what it consumed.
uint32_t NextCodePoint(const unsigned char*& p) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra;
    uint32_t cp;
    if (c >= 0xc2 && c <= 0xdf) {
        extra = 1;
        cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        extra = 2;
        cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i, ++q) {
        if ((*q & 0xc0) != 0x80) return 0;  // also stops at the terminator
        cp = cp << 6 | (*q & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return 0;
    p = q;
    return cp;
}

void Copy(SDL_Texture* t, int x, int y, int w, int h, uint32_t color) {
    if (!t) return;
    const auto& b = core().brightness;
    detail::SetModulation(t, detail::Scale((color >> 16) & 0xff, b.r), detail::Scale((color >> 8) & 0xff, b.g),
                          detail::Scale(color & 0xff, b.b));
    SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(core().renderer, t, nullptr, &dst);
}

}  // namespace

namespace detail {

bool TextInit() {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        return false;
    }
    face.Map();  // without it each font reads the file itself
    defaultFont = OpenFont(kDefaultSize, kFontPlain);
    return defaultFont != nullptr;
}

void TextShutdown() {
    fonts.clear();
    defaultFont.reset();
    face.Unmap();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace detail

int CreateFont(int size, FontType type) {
    if (!TTF_WasInit() || size <= 0) return -1;
    auto f = OpenFont(size, type);
    if (!f) return -1;
    fonts.push_back(std::move(f));
    return static_cast<int>(fonts.size()) - 1;
}

void DrawText(int x, int y, const char* utf8, uint32_t color, int font, uint32_t edgeColor) {
    Font* f = FontOf(font);
    if (!f || !utf8 || !core().renderer) return;
    // Edged fonts: the outline sits at the pen, the text inside it.
    const int inset = f->edged ? kEdgeWidth : 0;
    if (f->edged) {
        int pen = x;
        for (auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
            uint32_t cp = NextCodePoint(p);
            if (cp < 0x20) continue;  // malformed bytes and control codes
            Glyph& g = GetGlyph(*f, cp);
            Copy(g.edge, pen + g.offsetX, y, g.edgeW, g.edgeH, edgeColor);
            pen += g.advance;
        }
    }
    int pen = x + inset;
    for (auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        uint32_t cp = NextCodePoint(p);
        if (cp < 0x20) continue;  // malformed bytes and control codes
        Glyph& g = GetGlyph(*f, cp);
        Copy(g.fill, pen + g.offsetX, y + inset, g.w, g.h, color);
        pen += g.advance;
    }
}

void PreloadGlyphs(const char* utf8, int font) {
    Font* f = FontOf(font);
    if (!f || !utf8) return;
    for (auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        const uint32_t cp = NextCodePoint(p);
        if (cp < 0x20) continue;
        const Glyph& g = GetGlyph(*f, cp);
        for (SDL_Texture* t : {g.fill, g.edge})
            if (t) detail::RegisterTexture(t);
    }
    face.Release();
    if (core().renderer) SDL_RenderFlush(core().renderer);
}

int GetTextWidth(const char* utf8, int font) {
    Font* f = FontOf(font);
    if (!f || !utf8) return 0;
    int width = 0;
    for (auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        uint32_t cp = NextCodePoint(p);
        if (cp >= 0x20) width += GetGlyph(*f, cp).advance;
    }
    return width + (f->edged && width > 0 ? 2 * kEdgeWidth : 0);
}

}  // namespace plat
