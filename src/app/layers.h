// The display switchboard: one switch per layer that DrawFrame paints, and
// the opponents' portrait slots. Scene steps and entry initialisations turn
// layers on and fill the records the layers read; the drawing only reads
// them (the per-frame portraitsShown flag and the portraits' current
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
    // Beyond the table's own layers: the "Z / クリック で次へ" hint while a
    // screen waits for a confirm, and each hand's 聴牌 / ノーテン at a draw.
    uint8_t layerConfirmHint;
    uint8_t layerTenpaiLabels;
    // The record viewer's caption, buttons and deal list.
    uint8_t layerRecordView;
    // The screens of the recorded games.
    uint8_t layerRecordList;
    uint8_t layerStats;
};

inline DisplayLayers displayLayers{};

// One record per opponent seat 1, 2, 3 (index seat - 1).
struct PortraitSlot {
    int32_t x, y;               // current position
    int32_t speakingX, speakingY;
    int32_t normalX, normalY;
    // Sides of the square picture: 120 and 80 unless the deal's melds
    // leave less room beside the hand.
    int32_t speakingSize, normalSize;
    uint8_t speaking;           // per frame: cleared by the loop, set by balloons and scenes
};

inline PortraitSlot portraitSlots[3]{};
// The side of a slot's picture as drawn now (speaking or not).
int32_t PortraitSize(const PortraitSlot& p);
inline uint8_t portraitsShown = 0;  // per frame

// Only the table background stays on. Called by ChangeScene, at start-up
// and by the ranking's set-up.
void ResetDisplayLayers();

// The table layer's scenes keep no display switches: the frame loop calls
// this after the scene step, every frame, and it reads the scene number and
// the scene's records (flowState, actionBar, the table) to switch the table
// layers of the seat draw and the deal scenes (3-21), and to place the
// portraits: the seat draw's slide, each deal's meld rows, the ranking's
// plain places. Other scenes' layers are their own, and so are the result
// windows' switches (win display, score plates, payments, sticks).
void UpdateLayersFromFlow();
