// Images and boxes: BMP files become ARGB pictures whose black pixels carry
// alpha 0, drawn blended (black skipped) for transparent draws or copied
// with no blending (black drawn) for opaque ones; each picture is loaded for
// the one way the game draws it. A handle names a picture and a rectangle of
// it (sheets share a picture). Called by the asset loader and the drawing
// code of src/app.
//
// Scaled, rotated and mirrored draws, and draws at a fade's brightness, are
// resampled here into one streaming texture the size of the screen and
// copied unscaled: SDL's software renderer would allocate temporary surfaces
// for every such copy (and remap a texture each time it switches between
// scaled and plain copies).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "app/platform/platform_internal.h"

namespace plat {

using detail::core;

namespace {

// No sheet the game cuts comes near this on a side.
constexpr int kMaxPictureSide = 8192;

uint32_t LittleEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

struct Image {
    int picture = -1;  // index into pictures
    SDL_Rect src{};
};

std::vector<detail::TextureSet> pictures;
std::vector<Image> images;
SDL_Texture* scratch = nullptr;  // kScreenWidth x kScreenHeight, blended

// Loads a BMP of at most maxW x maxH pixels as a picture with black keyed
// to alpha 0, to be drawn blended or not; -1 on failure.
int LoadPicture(const char* path, bool blend, int maxW, int maxH, int* w, int* h) {
    SDL_Renderer* r = core().renderer;
    if (!r || !path) return detail::LoadFailed("no renderer");
    SDL_Surface* loaded = detail::LoadBmpWithin(path, maxW, maxH);
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return detail::LoadFailed("cannot convert the picture: %s", SDL_GetError());
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    auto pixel = [s](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t{y} * s->pitch)[x];
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t& p = pixel(x, y);
            p = (p & 0x00ffffffu) == 0 ? 0u : (p | 0xff000000u);
        }
    detail::TextureSet set;
    *w = s->w;
    *h = s->h;
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    set.live = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (set.live && SDL_UpdateTexture(set.live, nullptr, s->pixels, s->pitch) == 0) {
        SDL_SetTextureBlendMode(set.live, mode);
        constexpr uint8_t k = detail::kHeldBrightness;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint32_t p = pixel(x, y);
                pixel(x, y) = (p & 0xff000000u) | uint32_t(detail::Scale((p >> 16) & 0xff, k)) << 16 |
                              uint32_t(detail::Scale((p >> 8) & 0xff, k)) << 8 | detail::Scale(p & 0xff, k);
            }
        set.held = SDL_CreateTextureFromSurface(r, s);
        if (set.held) SDL_SetTextureBlendMode(set.held, mode);
    }
    SDL_FreeSurface(s);
    if (!set.live || !set.held) {
        detail::LoadFailed("cannot create a texture: %s", SDL_GetError());
        detail::FreeTextureSet(set);
        return -1;
    }
    detail::RegisterTexture(set.live);
    detail::RegisterTexture(set.held);
    SDL_RenderFlush(r);
    pictures.push_back(set);
    return static_cast<int>(pictures.size()) - 1;
}

// The texture of a handle, prepared for one draw; nullptr for a bad handle.
SDL_Texture* Prepare(int handle, bool transparent) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return nullptr;
    const auto& b = core().brightness;
    return detail::TextureFor(pictures[images[handle].picture], transparent, b.r, b.g, b.b);
}

// Exact quarter turns keep exact pixel rows.
double Snap(double v) {
    if (std::fabs(v) < 1e-9) return 0.0;
    if (std::fabs(v - 1.0) < 1e-9) return 1.0;
    if (std::fabs(v + 1.0) < 1e-9) return -1.0;
    return v;
}

// Each channel scaled by a brightness, as a lookup: built again only when
// the brightness changes.
struct DimTable {
    detail::Brightness for_{255, 255, 255};
    uint32_t r[256], g[256], b[256];

    uint32_t Apply(uint32_t p) const {
        return (p & 0xff000000u) | r[(p >> 16) & 0xff] | g[(p >> 8) & 0xff] | b[p & 0xff];
    }
};

const DimTable& DimTableFor(const detail::Brightness& by) {
    static DimTable t = [] {
        DimTable fresh;
        for (uint32_t c = 0; c < 256; ++c) fresh.r[c] = c << 16, fresh.g[c] = c << 8, fresh.b[c] = c;
        return fresh;
    }();
    if (t.for_.r != by.r || t.for_.g != by.g || t.for_.b != by.b) {
        t.for_ = by;
        for (uint32_t c = 0; c < 256; ++c) {
            t.r[c] = uint32_t(detail::Scale(int(c), by.r)) << 16;
            t.g[c] = uint32_t(detail::Scale(int(c), by.g)) << 8;
            t.b[c] = detail::Scale(int(c), by.b);
        }
    }
    return t;
}

// Narrows [*from, *to) to the columns where start + step * col may lie in
// [0, limit), with columns to spare on each side.
void Narrow(double start, double step, double limit, int* from, int* to) {
    if (step == 0.0) {
        if (!(start >= 0.0 && start < limit)) *to = *from;
        return;
    }
    const double inverse = 1.0 / step;
    double a = -start * inverse, b = (limit - start) * inverse;
    if (a > b) std::swap(a, b);
    // Truncation instead of floor and ceil: the margin of two covers it.
    const int lo = static_cast<int>(std::max(a, -2.0)) - 2, hi = static_cast<int>(std::min(b, *to + 2.0)) + 2;
    *from = std::max(*from, lo);
    *to = std::max(*from, std::min(*to, hi));
}

// A picture's pixels and the scratch texture's pixels under clip, both
// locked (locking a streaming texture of the software renderer hands out
// its own pixels, so the picture is read in place); on leaving, the
// scratch is copied to the screen under clip.
class ScratchCopy {
public:
    ScratchCopy(SDL_Texture* live, const SDL_Rect& clip) : live_(live), clip_(clip) {
        if (SDL_LockTexture(live_, nullptr, &source_, &sourcePitch_) != 0) return;
        if (SDL_LockTexture(scratch, &clip_, &pixels_, &pitch_) != 0) {
            SDL_UnlockTexture(live_);
            return;
        }
        locked_ = true;
    }
    ~ScratchCopy() {
        if (!locked_) return;
        SDL_UnlockTexture(scratch);
        SDL_UnlockTexture(live_);
        SDL_RenderCopy(core().renderer, scratch, &clip_, &clip_);
    }
    bool locked() const { return locked_; }
    const uint32_t* SourceRow(int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source_) + y * sourcePitch_);
    }
    uint32_t* OutRow(int row) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels_) + row * pitch_);
    }

private:
    SDL_Texture* live_;
    SDL_Rect clip_;
    void* source_ = nullptr;
    void* pixels_ = nullptr;
    int sourcePitch_ = 0, pitch_ = 0;
    bool locked_ = false;
};

// The image point (pivotX, pivotY) lands on (ax, ay); the image is scaled by
// sx, sy about it (negative mirrors) and turned clockwise by angle. Each
// screen pixel takes the source pixel under its centre; opaque draws make
// black pixels opaque, transparent ones leave them out, and the brightness is
// applied here since the scratch texture is never colour-modulated.
void TransformedDraw(int handle, bool transparent, double ax, double ay, double pivotX, double pivotY,
                     double sx, double sy, double angle) {
    if (handle < 0 || handle >= static_cast<int>(images.size()) || !scratch || sx == 0.0 || sy == 0.0)
        return;
    const Image& img = images[handle];
    SDL_Texture* live = pictures[img.picture].live;
    const double c = Snap(std::cos(angle)), s = Snap(std::sin(angle));
    // The destination box: the four corners carried forward.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int k = 0; k < 4; ++k) {
        const double u = ((k & 1) ? img.src.w : 0) - pivotX, v = ((k & 2) ? img.src.h : 0) - pivotY;
        const double x = ax + c * u * sx - s * v * sy, y = ay + s * u * sx + c * v * sy;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&box, &screen, &clip)) return;
    ScratchCopy copy(live, clip);
    if (!copy.locked()) return;
    const auto& b = core().brightness;
    const bool dim = (b.r & b.g & b.b) != 255;
    const double w = img.src.w, h = img.src.h;
    const DimTable& dimmed = DimTableFor(b);
    const double du = c / sx, dv = -s / sy;
    for (int row = 0; row < clip.h; ++row) {
        uint32_t* out = copy.OutRow(row);
        const double dy = clip.y + row + 0.5 - ay;
        const double dx = clip.x + 0.5 - ax;
        // The inverse map along the row; only the columns whose centres can
        // land inside the picture are looked at (a turned stick fills a
        // fraction of its box).
        const double u0 = pivotX + (c * dx + s * dy) / sx, v0 = pivotY + (-s * dx + c * dy) / sy;
        int from = 0, to = clip.w;
        Narrow(u0, du, w, &from, &to);
        Narrow(v0, dv, h, &from, &to);
        std::fill(out, out + clip.w, 0u);
        for (int col = from; col < to; ++col) {
            const double u = u0 + du * col, v = v0 + dv * col;
            if (!(u >= 0.0 && v >= 0.0 && u < w && v < h)) continue;
            uint32_t p = copy.SourceRow(img.src.y + static_cast<int>(v))[img.src.x + static_cast<int>(u)];
            if (!transparent) p |= 0xff000000u;
            out[col] = dim && p ? dimmed.Apply(p) : p;
        }
    }
}

// An unscaled draw at a fade's brightness: the picture dimmed as it is
// copied into the scratch texture.
void DimmedDraw(int handle, bool transparent, int x, int y) {
    const Image& img = images[handle];
    const SDL_Rect box{x, y, img.src.w, img.src.h}, screen{0, 0, kScreenWidth, kScreenHeight};
    SDL_Rect clip;
    if (!scratch || !SDL_IntersectRect(&box, &screen, &clip)) return;
    const DimTable& dimmed = DimTableFor(core().brightness);
    ScratchCopy copy(pictures[img.picture].live, clip);
    if (!copy.locked()) return;
    const uint32_t opaque = transparent ? 0u : 0xff000000u;
    for (int row = 0; row < clip.h; ++row) {
        const uint32_t* in = copy.SourceRow(img.src.y + clip.y - y + row) + img.src.x + clip.x - x;
        uint32_t* out = copy.OutRow(row);
        for (int col = 0; col < clip.w; ++col) out[col] = dimmed.Apply(in[col] | opaque);
    }
}

void DrawEx(const SDL_FRect& dst, const SDL_FPoint* centre, double angle, SDL_RendererFlip flip,
            int handle, bool transparent) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return;
    const SDL_Rect& src = images[handle].src;
    // dst is the unrotated box; centre (relative to it) is the turning point.
    const double cx = centre ? centre->x : dst.w / 2.0, cy = centre ? centre->y : dst.h / 2.0;
    double sx = dst.w / src.w, sy = dst.h / src.h;
    double pivotX = cx / sx, pivotY = cy / sy;
    if (flip & SDL_FLIP_HORIZONTAL) sx = -sx, pivotX = src.w - pivotX;
    if (flip & SDL_FLIP_VERTICAL) sy = -sy, pivotY = src.h - pivotY;
    TransformedDraw(handle, transparent, dst.x + cx, dst.y + cy, pivotX, pivotY, sx, sy, angle);
}

}  // namespace

namespace detail {

SDL_Surface* LoadBmpWithin(const char* path, int maxW, int maxH) {
    SDL_RWops* file = path ? SDL_RWFromFile(path, "rb") : nullptr;
    if (!file) {
        LoadFailed("%s", SDL_GetError());
        return nullptr;
    }
    // The file header, then the size of the info header and the picture's
    // width and height: 16-bit in the old 12-byte header, else 32-bit (a
    // negative height stores the rows top down).
    uint8_t head[26] = {};
    const bool bmp = SDL_RWread(file, head, 1, sizeof head) == sizeof head && head[0] == 'B' && head[1] == 'M';
    SDL_RWseek(file, 0, RW_SEEK_SET);
    long long w = 0, h = 0;
    if (bmp && LittleEndian(head + 14, 4) == 12) {
        w = LittleEndian(head + 18, 2);
        h = LittleEndian(head + 20, 2);
    } else if (bmp) {
        w = static_cast<int32_t>(LittleEndian(head + 18, 4));
        h = static_cast<int32_t>(LittleEndian(head + 22, 4));
        if (h < 0) h = -h;
    }
    if (!bmp || w <= 0 || h <= 0 || w > maxW || h > maxH) {
        SDL_RWclose(file);
        if (!bmp) LoadFailed("not a BMP picture");
        else if (w <= 0 || h <= 0) LoadFailed("its header claims %lld x %lld pixels", w, h);
        else LoadFailed("its header claims %lld x %lld pixels, more than the %d x %d it may have", w, h, maxW, maxH);
        return nullptr;
    }
    SDL_Surface* s = SDL_LoadBMP_RW(file, 1);
    if (!s) LoadFailed("%s", SDL_GetError());
    return s;
}

void SetModulation(SDL_Texture* t, uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetTextureColorMod(t, r, g, (r & g & b) == 255 ? 254 : b);
}

void RegisterTexture(SDL_Texture* t) {
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderCopy(core().renderer, t, &pixel, &pixel);
}

SDL_Texture* TextureFor(TextureSet& set, bool blend, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Texture* t = nullptr;
    if ((r & g & b) == 255) t = set.live;
    else if (r == kHeldBrightness && g == kHeldBrightness && b == kHeldBrightness) t = set.held;
    if (t) SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

void FreeTextureSet(TextureSet& set) {
    if (set.live) SDL_DestroyTexture(set.live);
    if (set.held) SDL_DestroyTexture(set.held);
    set.live = set.held = nullptr;
}

bool ImagesInit() {
    scratch = SDL_CreateTexture(core().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
    if (!scratch) {
        std::fprintf(stderr, "cannot create the drawing texture: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    RegisterTexture(scratch);
    SDL_RenderFlush(core().renderer);
    return true;
}

void ImagesShutdown() {
    DeleteAllImages();
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
}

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

int LoadImage(const char* path, bool transparent, int maxW, int maxH) {
    int w = 0, h = 0;
    int t = LoadPicture(path, transparent, maxW, maxH, &w, &h);
    if (t < 0) return -1;
    images.push_back({t, {0, 0, w, h}});
    return static_cast<int>(images.size()) - 1;
}

int LoadDivImage(const char* path, int count, int cols, int rows, int w, int h, int* out, bool transparent) {
    if (count <= 0 || cols <= 0 || rows <= 0 || w <= 0 || h <= 0 || !out || count > cols * rows ||
        cols > kMaxPictureSide / w || rows > kMaxPictureSide / h)
        return detail::LoadFailed("a bad cell layout");
    int tw = 0, th = 0;
    int t = LoadPicture(path, transparent, cols * w, rows * h, &tw, &th);
    if (t < 0) return -1;
    if (cols * w > tw || rows * h > th) {
        detail::LoadFailed("%d x %d pixels, smaller than %d x %d cells of %d x %d", tw, th, cols, rows, w, h);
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
    if (handle < 0 || handle >= static_cast<int>(images.size())) return;
    SDL_Texture* t = Prepare(handle, transparent);
    if (!t) {
        DimmedDraw(handle, transparent, x, y);  // a fade's brightness
        return;
    }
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
    if (flip == SDL_FLIP_NONE && handle >= 0 && handle < static_cast<int>(images.size()) &&
        x2 - x1 == images[handle].src.w && y2 - y1 == images[handle].src.h) {
        DrawImage(x1, y1, handle, transparent);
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
