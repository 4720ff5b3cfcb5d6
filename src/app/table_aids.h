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

// The player's waits while the hand waits (kept through the player's own
// draw, cleared by a call), worked out in the frame's step, never while
// drawing; the app's own record.
inline constexpr int kMaxWaits = 13;
struct WaitAid {
    int8_t count;               // 0: not tenpai (or not known yet)
    int8_t kinds[kMaxWaits];    // tile kinds, lowest first
    int8_t unseen[kMaxWaits];   // copies the player has not seen
    uint8_t furiten;            // a wait among the discards, a passed ron, or riichi furiten
    uint8_t noYaku;             // no wait gives a yaku on a ron
    uint8_t dirty;              // the table changed since
    // The seat's furiten marks when last worked out: a passed ron changes
    // them with no event of the deal.
    uint8_t passFuriten, riichiFuriten;
    // On the player's own draw, per hand slot: the waits once that tile is
    // discarded (0: the hand would not wait), and whether they are furiten.
    int8_t afterCount[15];
    int8_t afterKinds[15][kMaxWaits];
    int8_t afterUnseen[15][kMaxWaits];
    uint8_t afterFuriten[15];
};
inline WaitAid waitAid{};

// Where the waits stand: right of the hand, above the player's melds.
inline constexpr int kWaitsX = 440, kWaitsY = 462, kWaitStep = 28;
// The plate's label while a discard is chosen: the waits it would leave.
inline constexpr char kWaitsAfterLabel[] = "切ると待ち";

// Joins the deal's event stream (from LinkDealFlow).
void ListenForRiverMarks();

// The table info lies around the dead wall, clear of every river and
// riichi stick: each seat's wind and score on the side facing it (the side
// seats' in two lines, the band there being narrow), the deal at the top
// left, the repeat counter and deposits at the bottom left. Each item is
// white text on a black box; the box returned is the one drawn.
enum TableInfoItem : int { kInfoDeal = 4, kInfoCounters = 5, kInfoItemCount = 6 };  // 0-3: the seats' plates
struct AidBox {
    int x, y, w, h;
};
// The item's box for the table as it stands (its text's width), and its
// text: one line, or two joined by '\n' (out holds 48 bytes).
AidBox TableInfoBox(int item, char* out = nullptr);
// The free band the items keep to: right of the left river, left of the
// right one, below the opposite one's first row, above the player's.
inline constexpr AidBox kTableInfoBand{228, 254, 350, 124};

// A river tile as DrawRiver paints it: darker when the aid is on and it was
// discarded straight from the draw.
bool DrawRiverTileDarker(int seat, int slot);
// The last discard's mark, over its river (after the tiles).
void DrawLastDiscardMark();
// The four plates and the deal's line, over the centre of the table.
void DrawTableInfo();
// The frame's step: the waits again once the table has changed and the
// hand waits; on the player's own draw, the waits after each discard.
void UpdateWaitAid();
void DrawWaitAid();
