// Table rendering: the display-layer switchboard and DrawFrame, which the
// frame loop calls once per frame after the scene step. Drawing reads the
// records and never changes game state (portraitsShown and the portrait
// positions are the stated exceptions).
#pragma once
#include <cstdint>

struct DisplayLayers {
    uint8_t layerTable;
    uint8_t layerTitle;
    uint8_t layerSelection;
    uint8_t layerSeatDrawTiles;
    uint8_t layerSeatDrawCaption;
    uint8_t layerSeatDrawCursor;
    uint8_t layerRestCount;
    uint8_t layerTiles;
    uint8_t layerKeyHints;
    uint8_t layerCallHighlight;
    uint8_t layerDealerMark;
    uint8_t layerRiichiSticks;
    uint8_t layerDeadWall;
    uint8_t layerPortraits;
    uint8_t layerActionBar;
    uint8_t layerChoiceList;
    uint8_t layerOptions;
    uint8_t layerDealBanner;
    uint8_t layerDrawBanner;
    uint8_t layerWinDisplay;
    uint8_t layerScorePlates;
    uint8_t layerPayments;
    uint8_t layerSticks;
};

inline DisplayLayers displayLayers{};

// One record per opponent seat 1, 2, 3 (index seat - 1).
struct PortraitSlot {
    int32_t x, y;               // current position
    int32_t speakingX, speakingY;
    int32_t normalX, normalY;
    uint8_t speaking;           // per frame: cleared by the loop, set by balloons and scenes
};

inline PortraitSlot portraitSlots[3]{};
inline uint8_t portraitsShown = 0;  // per frame

// The eight colours every drawing uses; built at start-up.
struct Palette {
    uint32_t white, grey, black, red, green, darkGreen, blue, yellow;
};
inline Palette palette{};

void BuildPalette();
void ResetDisplayLayers();
void DrawFrame();
// Five nested 1-pixel outlines: black, grey, white, grey, black.
void DrawBorder(int x, int y, int w, int h);
// One tile: a face (or back) and an edge strip. orientation is the seat
// whose view the tile faces (low two bits); image 0-36.
void DrawPai(int x, int y, int orientation, int image, int laid, int faceUp);
// Tile code to face index 0-36, or 0x7fff for a code that names no tile.
int GetPaiImageIndex(int code);
// The hide input: C held or the middle button held.
bool HideInputHeld();
