// The frame's drawing order.
#include "app/draw.h"

#include "app/assets.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options_screen.h"
#include "app/platform/platform.h"
#include "app/sprite.h"
#include "app/title.h"

void DrawFrame() {
    const DisplayLayers& l = displayLayers;
    if (l.layerTable) plat::DrawImage(0, 0, assets.back, false);
    if (l.layerTitle) DrawTitle();
    // The table layers (seat draw, tiles, markers, dead wall) come with the deal.
    const bool hide = HideInputHeld();
    if (l.layerPortraits && !hide) portraitsShown = 1;
    DrawBalloons();
    if (l.layerOptions && !hide) DrawOptionsScreen();
    DrawSprites();
}
