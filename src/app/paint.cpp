// Palette, borders and tiles.
#include "app/paint.h"

#include "app/assets.h"
#include "app/catalogue/pai_pieces.h"
#include "app/platform/platform.h"
#include "rules/error_text.h"

void BuildPalette() {
    palette.white = plat::Color(255, 255, 255);
    palette.grey = plat::Color(127, 127, 127);
    palette.black = plat::Color(0, 0, 0);
    palette.red = plat::Color(255, 0, 0);
    palette.green = plat::Color(0, 255, 0);
    palette.darkGreen = plat::Color(0, 100, 0);
    palette.blue = plat::Color(0, 0, 255);
    palette.yellow = plat::Color(255, 255, 0);
    palette.paysOut = plat::Color(kPaysOut.r, kPaysOut.g, kPaysOut.b);
    palette.paysIn = plat::Color(kPaysIn.r, kPaysIn.g, kPaysIn.b);
    palette.felt = plat::Color(kFelt.r, kFelt.g, kFelt.b);
}

void DrawBorder(int x, int y, int w, int h) {
    const uint32_t colours[5] = {palette.black, palette.grey, palette.white, palette.grey,
                                 palette.black};
    for (int i = 0; i < 5; ++i)
        plat::DrawBox(x + i, y + i, x + w - i, y + h - i, colours[i], false);
}

void DrawPai(int x, int y, int orientation, int image, int laid, int faceUp) {
    if (image < 0 || image >= kPaiImages) return;
    const PaiPieces p =
        PaiPiecesFor(orientation, laid != 0, faceUp != 0, tileMetrics.W, tileMetrics.L, kPaiTopHeight);
    for (const PaiPiece& piece : p.pieces) {
        const int handle = ImageHandles(piece.image)[IsFaceSheet(piece.image) ? image : 0];
        plat::DrawImage(x + piece.dx, y + piece.dy, handle, false);
    }
}
