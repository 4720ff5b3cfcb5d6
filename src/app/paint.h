// Drawing shared by every screen: the palette, the framed-window border and
// the tiles. Sits below the screens; reads the assets and changes nothing.
#pragma once
#include <cstdint>

#include "rules/tiles.h"

// The eight colours every drawing uses; built at start-up.
struct Palette {
    uint32_t white, grey, black, red, green, darkGreen, blue, yellow;
    // Beyond the eight: amounts paid and received, readable on a plate's
    // dark green (and the win's points on black); the selection's felt.
    uint32_t paysOut, paysIn, felt;
};
// The same colours as red, green and blue, for the contrast checks.
struct Rgb {
    int r, g, b;
};
inline constexpr Rgb kPaysOut{255, 190, 190}, kPaysIn{176, 212, 255}, kFelt{32, 110, 70};
inline Palette palette{};

void BuildPalette();
// Five nested 1-pixel outlines: black, grey, white, grey, black.
void DrawBorder(int x, int y, int w, int h);
// One tile: a face (or back) and an edge strip. orientation is the seat
// whose view the tile faces (low two bits); image 0-36, anything else draws
// nothing.
void DrawPai(int x, int y, int orientation, int image, int laid, int faceUp);
// Tile code to face index: GetPaiImageIndex of rules/tiles.h.
