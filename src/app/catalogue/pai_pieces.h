// The two pictures that make one tile on the table: a face (or back) and
// the edge strip that gives it thickness, per orientation and state. The
// game's DrawPai and the generator's table picture both draw from this.
#pragma once
#include "app/catalogue/asset_catalogue.h"

struct PaiPiece {
    ImageId image;  // a face sheet is drawn at the tile's face cell
    int dx, dy;     // offset from the tile's position
};

// In drawing order: pieces[0] first, pieces[1] over it.
struct PaiPieces {
    PaiPiece pieces[2];
};

// orientation: the seat whose view the tile faces (low two bits count).
// W and L are the upright face's width and height, H the tile-top strip.
constexpr PaiPieces PaiPiecesFor(int orientation, bool laid, bool faceUp, int W = kPaiW,
                                 int L = kPaiL, int H = kPaiH) {
    switch (orientation & 3) {
    case 0:
        // Standing, seat 0 always sees its own faces.
        if (!laid) return {{{IMG_PAI_UE, 0, 0}, {IMG_PAI_UP, 0, H}}};
        if (faceUp) return {{{IMG_PAI_UE_DOWN, 0, L}, {IMG_PAI_UP, 0, 0}}};
        return {{{IMG_PAI_UE, 0, L}, {IMG_PAI_URA_DOWN, 0, 0}}};
    case 1:
        // The side seats' standing tiles show their edge only.
        if (!laid) return {{{IMG_PAI_YOKO_LEFT, 0, W}, {IMG_PAI_UE_LEFT, 0, 0}}};
        if (faceUp) return {{{IMG_PAI_YOKO_DOWN, 0, W}, {IMG_PAI_LEFT, 0, 0}}};
        return {{{IMG_PAI_YOKO_UP, 0, W}, {IMG_PAI_URA_LEFT, 0, 0}}};
    case 2:
        if (!laid && faceUp) return {{{IMG_PAI_UE, 0, 0}, {IMG_PAI_DOWN, 0, H}}};
        if (!laid) return {{{IMG_PAI_UE_DOWN, 0, 0}, {IMG_PAI_URA, 0, H}}};
        if (faceUp) return {{{IMG_PAI_UE_DOWN, 0, L}, {IMG_PAI_DOWN, 0, 0}}};
        return {{{IMG_PAI_UE, 0, L}, {IMG_PAI_URA_DOWN, 0, 0}}};
    default:
        if (!laid) return {{{IMG_PAI_YOKO_RIGHT, 0, W}, {IMG_PAI_UE_RIGHT, 0, 0}}};
        if (faceUp) return {{{IMG_PAI_YOKO_DOWN, 0, W}, {IMG_PAI_RIGHT, 0, 0}}};
        return {{{IMG_PAI_YOKO_UP, 0, W}, {IMG_PAI_URA_RIGHT, 0, 0}}};
    }
}
