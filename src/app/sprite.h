// Sprites: up to eight free-standing pictures in sixteen layers that the
// ranking screen animates over everything else. DrawFrame draws them last.
#pragma once
#include <cstdint>

struct Sprite {
    uint8_t active;
    uint8_t transparent;
    int32_t image;
    int32_t kind;   // 0 plain, 1 stretched, 2 scaled and rotated about its centre
    int32_t x, y, width, height;
    int32_t layer;  // 0-15, drawn in ascending order
    double scale, angle;
};

inline constexpr int kSpriteCount = 8;
inline Sprite sprites[kSpriteCount]{};

// Index of the record filled, or kNone when all eight are active.
int AddSprite(int layer, int kind, int image, bool transparent, int x, int y, int width,
              int height, double scale, double angle);
void ClearSprites();
void DrawSprites();
