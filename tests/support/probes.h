// Pixel probes shared by the screenshot tests: whether a text stands at a
// place (matched against the same text drawn alone), and the contrast of
// two colours as read from a frame.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/platform/platform.h"

namespace probes {

inline bool Close(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}

// How well the frame shows `text` drawn at (x, y) in `colour`: the text is
// drawn alone on `ground`, and its solid ink (pixels within 40 of the
// colour) compared with the frame's pixels near that colour in the ink's
// box, as shared pixels over pixels in either. About 1 where the frame
// holds that text there; well below for another text, another place or
// none. Leaves the back buffer cleared.
inline double TextMatch(const std::vector<uint32_t>& frame, int x, int y, const char* text, uint32_t colour,
                        int font = plat::kDefaultFont, uint32_t edge = 0, uint32_t ground = 0) {
    constexpr int kW = plat::kScreenWidth, kH = plat::kScreenHeight;
    plat::ClearScreen();
    plat::SetDrawBrightness(255, 255, 255);
    plat::DrawBox(0, 0, kW, kH, ground, true);
    plat::DrawText(x, y, text, colour, font, edge);
    std::vector<uint32_t> ref(static_cast<size_t>(kW) * kH);
    plat::ReadScreen(ref.data());
    plat::ClearScreen();
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < kW; ++xx)
            if (Close(ref[yy * kW + xx], colour, 40)) {
                x0 = std::min(x0, xx), x1 = std::max(x1, xx);
                y0 = std::min(y0, yy), y1 = std::max(y1, yy);
            }
    if (x1 < 0) return 0.0;
    int both = 0, either = 0;
    for (int yy = y0; yy <= y1; ++yy)
        for (int xx = x0; xx <= x1; ++xx) {
            const size_t i = static_cast<size_t>(yy) * kW + xx;
            const bool a = Close(ref[i], colour, 40), b = Close(frame[i], colour, 40);
            both += a && b;
            either += a || b;
        }
    return either ? static_cast<double>(both) / either : 0.0;
}

// Relative luminance of an sRGB colour (0xRRGGBB) and the contrast ratio of
// two, as the usual accessibility measure defines them.
inline double Luminance(uint32_t rgb) {
    double l = 0;
    const double weights[3] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    for (int k = 0; k < 3; ++k) {
        const double c = ((rgb >> (8 * k)) & 0xff) / 255.0;
        l += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}
inline double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of a box have other than `ground`: the ink of a
// text drawn there (its solid strokes outnumber each blended shade).
inline uint32_t InkColour(const std::vector<uint32_t>& frame, int x0, int y0, int x1, int y1, uint32_t ground) {
    std::vector<std::pair<uint32_t, int>> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = frame[static_cast<size_t>(y) * plat::kScreenWidth + x] & 0xffffff;
            if (c == (ground & 0xffffff)) continue;
            auto it = std::find_if(seen.begin(), seen.end(), [c](const auto& p) { return p.first == c; });
            if (it == seen.end()) seen.emplace_back(c, 1);
            else ++it->second;
        }
    if (seen.empty()) return ground & 0xffffff;
    return std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

}  // namespace probes
