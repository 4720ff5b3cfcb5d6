// The title menu (scene 0), the return to the title (scene 1) and the
// sprite layer the ranking screen animates.
#pragma once
#include <cstdint>

struct MenuItem {
    char label[48];
    int32_t x, y;
};

struct TitleState {
    int32_t state;          // 0 fade-in, 1 menu, 2 start fade-out, 3 wait for the change
    int32_t cursor;         // 0-2
    int32_t repeatCounter;
    MenuItem items[3];
};

inline TitleState titleState{};
inline constexpr int kMenuItemW = 144, kMenuItemH = 24;

void InitTitle();
void TitleStep();
void ReturnToTitleStep();
void DrawTitle();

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

// Index of the record filled, or 0x7fff when all eight are active.
int AddSprite(int layer, int kind, int image, bool transparent, int x, int y, int width,
              int height, double scale, double angle);
void ClearSprites();
void DrawSprites();
