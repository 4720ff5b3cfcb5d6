// DrawFrame and the table-level drawing helpers.
#include "app/draw.h"

#include <cstring>

#include "app/assets.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/platform/platform.h"
#include "app/title.h"
#include "rules/error_text.h"

namespace {

void DrawTitleLayer() {
    if (displayLayers.layerTitle) DrawTitle();
}

}  // namespace

void BuildPalette() {
    palette.white = plat::Color(255, 255, 255);
    palette.grey = plat::Color(127, 127, 127);
    palette.black = plat::Color(0, 0, 0);
    palette.red = plat::Color(255, 0, 0);
    palette.green = plat::Color(0, 255, 0);
    palette.darkGreen = plat::Color(0, 100, 0);
    palette.blue = plat::Color(0, 0, 255);
    palette.yellow = plat::Color(255, 255, 0);
}

void ResetDisplayLayers() {
    std::memset(&displayLayers, 0, sizeof displayLayers);
    displayLayers.layerTable = 1;
}

bool HideInputHeld() {
    return CheckInput(INPUT_PAD, PAD_C, false) || CheckInput(INPUT_MOUSE, MOUSE_MIDDLE, false);
}

void DrawBorder(int x, int y, int w, int h) {
    const uint32_t colours[5] = {palette.black, palette.grey, palette.white, palette.grey,
                                 palette.black};
    for (int i = 0; i < 5; ++i)
        plat::DrawBox(x + i, y + i, x + w - i, y + h - i, colours[i], false);
}

int GetPaiImageIndex(int code) {
    if (code >= 1 && code <= 9) return code - 1;
    if (code >= 11 && code <= 19) return code - 2;
    if (code >= 21 && code <= 29) return code - 3;
    if (code >= 31 && code <= 43 && (code & 1)) return 27 + (code - 31) / 2;
    if (code == 69) return 34;
    if (code == 79) return 35;
    if (code == 89) return 36;
    SetErrorText("グラフィックエラー");
    return 0x7fff;
}

namespace {

// Seats 1 and 3 see a tile from the side: its edge strip lies below the
// face (or the top, standing) and only the sheets differ.
void DrawSidePai(int x, int y, int image, int laid, int faceUp, int standingEdge,
                 int standingTop, const int* faces, int back) {
    const GameAssets& a = assets;
    const int W = a.paiW;
    if (!laid) {
        plat::DrawImage(x, y + W, standingEdge, false);
        plat::DrawImage(x, y, standingTop, false);
    } else {
        plat::DrawImage(x, y + W, faceUp ? a.paiYokoDown : a.paiYokoUp, false);
        plat::DrawImage(x, y, faceUp ? faces[image] : back, false);
    }
}

}  // namespace

void DrawPai(int x, int y, int orientation, int image, int laid, int faceUp) {
    if (image < 0 || image >= kPaiImages) return;
    const GameAssets& a = assets;
    const int L = a.paiL, H = kPaiTopHeight;
    auto draw = [](int px, int py, int handle) { plat::DrawImage(px, py, handle, false); };
    switch (orientation & 3) {
    case 0:
        if (!laid) {
            draw(x, y, a.paiUe);
            draw(x, y + H, a.paiUp[image]);
        } else {
            draw(x, y + L, faceUp ? a.paiUeDown : a.paiUe);
            draw(x, y, faceUp ? a.paiUp[image] : a.paiUraDown);
        }
        break;
    case 1:
        DrawSidePai(x, y, image, laid, faceUp, a.paiYokoLeft, a.paiUeLeft, a.paiLeft, a.paiUraLeft);
        break;
    case 2:
        if (!laid) {
            draw(x, y, faceUp ? a.paiUe : a.paiUeDown);
            draw(x, y + H, faceUp ? a.paiDown[image] : a.paiUra);
        } else {
            draw(x, y + L, faceUp ? a.paiUeDown : a.paiUe);
            draw(x, y, faceUp ? a.paiDown[image] : a.paiUraDown);
        }
        break;
    case 3:
        DrawSidePai(x, y, image, laid, faceUp, a.paiYokoRight, a.paiUeRight, a.paiRight,
                    a.paiUraRight);
        break;
    }
}

void DrawFrame() {
    const DisplayLayers& l = displayLayers;
    if (l.layerTable) plat::DrawImage(0, 0, assets.back, false);
    DrawTitleLayer();
    // The table layers (seat draw, tiles, markers, dead wall) come with the deal.
    const bool hide = HideInputHeld();
    if (l.layerPortraits && !hide) portraitsShown = 1;
    DrawBalloons();
    DrawSprites();
}
