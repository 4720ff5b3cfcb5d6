// Sprite records and their drawing.
#include "app/sprite.h"

#include "app/platform/platform.h"
#include "records/table_state.h"

// Reuses the first inactive record in index order and overwrites it whole, with active set to 1;
// the brace values follow the field order, so scale and angle come last. It returns kNone only
// when all kSpriteCount records are active.
int AddSprite(int layer, int kind, int image, bool transparent, int x, int y, int width,
              int height, double scale, double angle) {
    for (int i = 0; i < kSpriteCount; ++i) {
        Sprite& s = sprites[i];
        if (s.active) continue;
        s = Sprite{1, static_cast<uint8_t>(transparent), image, kind, x, y, width, height, layer,
                   scale, angle};
        return i;
    }
    return kNone;
}

void ClearSprites() {
    // Every record goes inactive, with scale reset to 1.0 and angle to 0.0.
    for (Sprite& s : sprites) s = Sprite{0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0.0};
}

void DrawSprites() {
    // Layers 0-15 are drawn in turn. Within a layer, a higher record index draws later and so lies
    // on top. A sprite whose layer is outside 0-15 is never drawn.
    for (int layer = 0; layer < 16; ++layer)
        for (const Sprite& s : sprites) {
            if (!s.active || s.layer != layer) continue;
            switch (s.kind) {
            case 0:
                plat::DrawImage(s.x, s.y, s.image, s.transparent);
                break;
            case 1:
                plat::DrawImageStretched(s.x, s.y, s.x + s.width, s.y + s.height, s.image,
                                         s.transparent);
                break;
            case 2:
                // The pivot is the box's centre: x=100 and width=64 put it at 132. A kind other
                // than 0-2 draws nothing.
                plat::DrawImageRotated(s.x + s.width / 2, s.y + s.height / 2, s.scale, s.angle,
                                       s.image, s.transparent);
                break;
            }
        }
}
