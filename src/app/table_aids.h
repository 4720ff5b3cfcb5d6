// The helps at the table, each drawn only while its preference is on: the
// scores, seat winds and the deal around the centre panel, the draws
// discarded straight away darker in the rivers, the last discard marked.
// Off, the table is painted exactly as without them.
#pragma once
#include <cstdint>

// Per river slot, what the deal's events said of the discard lying there;
// the app's own record, kept by a listener on the deal's events.
struct RiverMarks {
    uint8_t tsumogiri[4][48];  // the tile drawn, discarded at once
    int8_t lastSeat;           // the river holding the last discard, or -1 once it is called
    int8_t lastSlot;
};

inline RiverMarks riverMarks{{}, -1, -1};

// Joins the deal's event stream (from LinkDealFlow).
void ListenForRiverMarks();

// Where each seat's plate stands (its top left), and the deal's line.
struct AidPlace {
    int x, y;
};
inline constexpr AidPlace kScorePlates[4] = {{452, 384}, {545, 240}, {255, 214}, {212, 352}};
inline constexpr int kDealLineY = 257;

// A river tile as DrawRiver paints it: darker when the aid is on and it was
// discarded straight from the draw.
bool DrawRiverTileDarker(int seat, int slot);
// The last discard's mark, over its river (after the tiles).
void DrawLastDiscardMark();
// The four plates and the deal's line, over the centre of the table.
void DrawTableInfo();
