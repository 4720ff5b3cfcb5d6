// Fonts and UTF-8 text on the IPA Gothic face. Each glyph is rendered once
// per font, in white, into its own texture (and an outline texture for
// edged fonts); drawing a string only colour-modulates and copies cached
// textures, so a string seen before costs no heap allocation.
// Called by the drawing code of src/app.
#include <SDL.h>
#include <SDL_ttf.h>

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
    detail::TextureSet fill;  // no source for blank or missing glyphs
    detail::TextureSet edge;
    int offsetX = 0;  // fill texture's left edge relative to the pen
    int w = 0, h = 0;
    int edgeW = 0, edgeH = 0;
    int advance = 0;
};

struct Font {
    TTF_Font* fill = nullptr;
    TTF_Font* edge = nullptr;  // same face with a permanent outline, edged fonts only
    bool antialiased = false;
    std::array<Glyph, 128> ascii{};
    std::unordered_map<uint32_t, Glyph> others;

    ~Font() {
        auto drop = [](Glyph& g) {
            detail::FreeTextureSet(g.fill);
            detail::FreeTextureSet(g.edge);
        };
        for (auto& g : ascii) drop(g);
        for (auto& [cp, g] : others) drop(g);
        if (fill) TTF_CloseFont(fill);
        if (edge) TTF_CloseFont(edge);
    }
};

std::unique_ptr<Font> defaultFont;
std::vector<std::unique_ptr<Font>> fonts;

std::unique_ptr<Font> OpenFont(int size, FontType type) {
    auto f = std::make_unique<Font>();
    f->fill = TTF_OpenFont(kFacePath, size);
    if (!f->fill) {
        std::fprintf(stderr, "cannot open font %s: %s\n", kFacePath, TTF_GetError());
        return nullptr;
    }
    if (type == kFontAntialiasedEdge) {
        f->antialiased = true;
        f->edge = TTF_OpenFont(kFacePath, size);
        if (!f->edge) return nullptr;
        TTF_SetFontOutline(f->edge, kEdgeWidth);
    }
    return f;
}

Font* FontOf(int handle) {
    if (handle == kDefaultFont) return defaultFont.get();
    if (handle < 0 || handle >= static_cast<int>(fonts.size())) return nullptr;
    return fonts[handle].get();
}

// A white glyph as an ARGB surface (transparent around the ink).
SDL_Surface* RenderGlyph(TTF_Font* font, bool antialiased, uint32_t cp, int* w, int* h) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = antialiased ? TTF_RenderGlyph32_Blended(font, cp, white)
                                 : TTF_RenderGlyph32_Solid(font, cp, white);
    if (!s) return nullptr;
    // The plain renderer's colour key becomes alpha in the conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    *w = argb->w;
    *h = argb->h;
    return argb;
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
    g->fill.source = RenderGlyph(f.fill, f.antialiased, cp, &g->w, &g->h);
    if (f.edge) g->edge.source = RenderGlyph(f.edge, true, cp, &g->edgeW, &g->edgeH);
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

void Copy(detail::TextureSet& set, int x, int y, int w, int h, uint32_t color) {
    if (!set.source) return;
    const auto& b = core().brightness;
    SDL_Texture* t = detail::TextureFor(set, true, detail::Scale((color >> 16) & 0xff, b.r),
                                        detail::Scale((color >> 8) & 0xff, b.g),
                                        detail::Scale(color & 0xff, b.b));
    if (!t) return;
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
    defaultFont = OpenFont(kDefaultSize, kFontPlain);
    return defaultFont != nullptr;
}

void TextShutdown() {
    fonts.clear();
    defaultFont.reset();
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
    const int inset = f->edge ? kEdgeWidth : 0;
    if (f->edge) {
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

int GetTextWidth(const char* utf8, int font) {
    Font* f = FontOf(font);
    if (!f || !utf8) return 0;
    int width = 0;
    for (auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        uint32_t cp = NextCodePoint(p);
        if (cp >= 0x20) width += GetGlyph(*f, cp).advance;
    }
    return width + (f->edge && width > 0 ? 2 * kEdgeWidth : 0);
}

}  // namespace plat
