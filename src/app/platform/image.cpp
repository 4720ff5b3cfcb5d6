// Images and boxes: BMP files become ARGB surfaces whose black pixels carry
// alpha 0, so one picture serves both draws: blended (black skipped) for
// transparent draws, copied with no blending (black drawn) for opaque ones.
// A handle names a picture and a rectangle of it (sheets share a picture).
// Called by the asset loader and the drawing code of src/app.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "app/platform/platform_internal.h"

namespace plat {

using detail::core;

namespace {

struct Image {
    int picture = -1;  // index into pictures
    SDL_Rect src{};
};

std::vector<detail::TextureSet> pictures;
std::vector<Image> images;

// Loads a BMP as a picture with black keyed to alpha 0; -1 on failure.
int LoadPicture(const char* path, int* w, int* h) {
    SDL_Renderer* r = core().renderer;
    if (!r || !path) return -1;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) {
        std::fprintf(stderr, "cannot load image %s: %s\n", path, SDL_GetError());
        return -1;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (!loaded) {
        std::fprintf(stderr, "cannot load image %s: %s\n", path, SDL_GetError());
        return -1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    if (!s) {
        std::fprintf(stderr, "cannot convert image %s: %s\n", path, SDL_GetError());
        return -1;
    }
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = (row[x] & 0x00ffffffu) == 0 ? 0u : (row[x] | 0xff000000u);
    }
    *w = s->w;
    *h = s->h;
    detail::TextureSet set;
    set.source = s;
    // The opaque texture is made now so that a renderer failure shows at load.
    if (!detail::TextureFor(set, false, 255, 255, 255)) {
        std::fprintf(stderr, "cannot create a texture for %s: %s\n", path, SDL_GetError());
        detail::FreeTextureSet(set);
        return -1;
    }
    pictures.push_back(set);
    return static_cast<int>(pictures.size()) - 1;
}

// The texture of a handle, prepared for one draw; nullptr for a bad handle.
SDL_Texture* Prepare(int handle, bool transparent) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return nullptr;
    const auto& b = core().brightness;
    return detail::TextureFor(pictures[images[handle].picture], transparent, b.r, b.g, b.b);
}

void DrawEx(const SDL_FRect& dst, const SDL_FPoint* centre, double angle, SDL_RendererFlip flip,
            int handle, bool transparent) {
    SDL_Texture* t = Prepare(handle, transparent);
    if (!t) return;
    const double degrees = angle * 180.0 / std::numbers::pi;
    SDL_RenderCopyExF(core().renderer, t, &images[handle].src, &dst, degrees, centre, flip);
}

}  // namespace

namespace detail {

SDL_Texture* TextureFor(TextureSet& set, bool blend, uint8_t r, uint8_t g, uint8_t b) {
    const bool modulated = (r & g & b) != 255;
    SDL_Texture*& t = set.variant[(blend ? 1 : 0) | (modulated ? 2 : 0)];
    if (!t) {
        if (!set.source || !core().renderer) return nullptr;
        t = SDL_CreateTextureFromSurface(core().renderer, set.source);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_SetTextureColorMod(t, r, g, b);
    return t;
}

void FreeTextureSet(TextureSet& set) {
    for (SDL_Texture*& t : set.variant) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (set.source) SDL_FreeSurface(set.source);
    set.source = nullptr;
}

bool ImagesInit() { return true; }

void ImagesShutdown() { DeleteAllImages(); }

}  // namespace detail

uint32_t Color(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

void DeleteAllImages() {
    for (auto& p : pictures) detail::FreeTextureSet(p);
    pictures.clear();
    images.clear();
}

int LoadImage(const char* path) {
    int w = 0, h = 0;
    int t = LoadPicture(path, &w, &h);
    if (t < 0) return -1;
    images.push_back({t, {0, 0, w, h}});
    return static_cast<int>(images.size()) - 1;
}

int LoadDivImage(const char* path, int count, int cols, int rows, int w, int h, int* out) {
    if (count <= 0 || cols <= 0 || rows <= 0 || w <= 0 || h <= 0 || !out ||
        count > cols * rows) {
        std::fprintf(stderr, "bad cell layout for %s\n", path ? path : "(null)");
        return -1;
    }
    int tw = 0, th = 0;
    int t = LoadPicture(path, &tw, &th);
    if (t < 0) return -1;
    if (cols * w > tw || rows * h > th) {
        std::fprintf(stderr, "image %s (%d x %d) is smaller than %d x %d cells of %d x %d\n", path,
                     tw, th, cols, rows, w, h);
        detail::FreeTextureSet(pictures.back());
        pictures.pop_back();
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        images.push_back({t, {(i % cols) * w, (i / cols) * h, w, h}});
        out[i] = static_cast<int>(images.size()) - 1;
    }
    return 0;
}

void SwapImages(int a, int b) {
    const int n = static_cast<int>(images.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    std::swap(images[a], images[b]);
}

bool GetImageSize(int handle, int* w, int* h) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return false;
    if (w) *w = images[handle].src.w;
    if (h) *h = images[handle].src.h;
    return true;
}

void DrawImage(int x, int y, int handle, bool transparent) {
    SDL_Texture* t = Prepare(handle, transparent);
    if (!t) return;
    const SDL_Rect& src = images[handle].src;
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_RenderCopy(core().renderer, t, &src, &dst);
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    // A reversed corner pair mirrors the image along that axis.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    if (flip == SDL_FLIP_NONE) {
        SDL_Texture* t = Prepare(handle, transparent);
        if (!t) return;
        SDL_Rect dst{x1, y1, x2 - x1, y2 - y1};
        SDL_RenderCopy(core().renderer, t, &images[handle].src, &dst);
        return;
    }
    SDL_FRect dst{float(x1), float(y1), float(x2 - x1), float(y2 - y1)};
    DrawEx(dst, nullptr, 0.0, static_cast<SDL_RendererFlip>(flip), handle, transparent);
}

void DrawImageRotated(int x, int y, double scale, double angle, int handle, bool transparent) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return;
    const SDL_Rect& src = images[handle].src;
    DrawImageRotatedPivot(x, y, src.w / 2, src.h / 2, scale, angle, handle, transparent);
}

void DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                           int handle, bool transparent) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return;
    const SDL_Rect& src = images[handle].src;
    const float s = static_cast<float>(scale);
    SDL_FPoint centre{pivotX * s, pivotY * s};
    SDL_FRect dst{x - centre.x, y - centre.y, src.w * s, src.h * s};
    if (angle == 0.0 && s == 1.0f) {
        DrawImage(x - pivotX, y - pivotY, handle, transparent);
        return;
    }
    DrawEx(dst, &centre, angle, SDL_FLIP_NONE, handle, transparent);
}

void DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled) {
    SDL_Renderer* r = core().renderer;
    if (!r) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const auto& b = core().brightness;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, detail::Scale((color >> 16) & 0xff, b.r),
                           detail::Scale((color >> 8) & 0xff, b.g),
                           detail::Scale(color & 0xff, b.b), 255);
    SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
    if (filled)
        SDL_RenderFillRect(r, &rect);
    else
        SDL_RenderDrawRect(r, &rect);
}

}  // namespace plat
