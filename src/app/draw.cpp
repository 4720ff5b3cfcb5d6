// The frame's drawing order.
#include "app/draw.h"

#include "app/assets.h"
#include "app/balloon.h"
#include "app/confirm.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options_screen.h"
#include "app/platform/platform.h"
#include "app/record_viewer.h"
#include "app/record_list.h"
#include "app/stats_screen.h"
#include "app/selection.h"
#include "app/sprite.h"
#include "app/table_aids.h"
#include "app/toggles.h"
#include "app/table_view.h"
#include "app/title.h"
#include "app/windows.h"

void DrawFrame() {
    const DisplayLayers& l = displayLayers;
    if (l.layerTable) plat::DrawImage(0, 0, assets.back, false);
    if (l.layerTitle) DrawTitle();
    if (l.layerSelection) DrawSelection();
    if (l.layerRecordList) DrawRecordList();
    if (l.layerStats) DrawStatsScreen();
    if (l.layerSeatDrawTiles) DrawSeatDrawTiles();
    if (l.layerSeatDrawCaption) DrawSeatDrawCaption();
    if (l.layerSeatDrawCursor) DrawSeatDrawCursor();
    if (l.layerRestCount) DrawRestCount();
    if (l.layerTiles) DrawSeatTiles();
    if (l.layerKeyHints) DrawKeyHints();
    if (l.layerCallHighlight) DrawCallHighlight();
    if (l.layerDealerMark) DrawDealerMark();
    // Under the sticks and the dead wall: a raised ura indicator stays whole.
    if (l.layerTiles) DrawTableInfo();
    if (l.layerRiichiSticks) DrawRiichiSticks();
    if (l.layerDeadWall) DrawDeadWall();
    if (l.layerTiles) DrawWaitAid();
    if (l.layerTiles) DrawToggleButtons();
    // The hide input lets the player look at the table: the portraits and
    // the windows go, the balloons and the two banners stay.
    const bool hide = HideInputHeld();
    if (l.layerPortraits && !hide) portraitsShown = 1;
    DrawBalloons();
    if (!hide) {
        DrawPortraits();
        if (l.layerTenpaiLabels) DrawTenpaiLabels();
        if (l.layerActionBar) DrawActionBar();
        if (l.layerChoiceList) DrawChoiceList();
        if (l.layerOptions) DrawOptionsScreen();
    }
    if (l.layerDealBanner) DrawDealBanner();
    if (l.layerDrawBanner) DrawDrawBanner();
    if (!hide) {
        if (l.layerWinDisplay) DrawWinDisplay();
        if (l.layerScorePlates) DrawScorePlates();
        if (l.layerPayments) DrawPayments();
        if (l.layerSticks) DrawTenbou();
        if (l.layerConfirmHint) DrawConfirmHint();
        if (l.layerRecordView) DrawRecordView();
    }
    DrawConfirm();
    DrawSprites();
}
