// The table's own layers: the seat draw, the tiles of the four seats, the
// markers, the dead wall, the portraits and the two banners. DrawFrame
// calls each while its display switch is on, in its fixed order. They read
// the table records and change nothing, except the portraits' current
// positions (DrawPortraits stores the place it draws each at).
#pragma once

// The seat draw's caption, in the large font.
inline constexpr char kSeatDrawCaption[] = "起家決め";
// Under the caption while a tile is to be chosen: what the player does.
inline constexpr char kSeatDrawHint[] = "牌を1枚選んで下さい";

void DrawSeatDrawTiles();
void DrawSeatDrawCaption();
void DrawSeatDrawCursor();
void DrawRestCount();
// Seats 0-3, each seat's river, melds and hand in the order that paints the
// tiles nearer the viewer over the farther ones.
void DrawSeatTiles();
void DrawKeyHints();
void DrawCallHighlight();
void DrawDealerMark();
void DrawRiichiSticks();
void DrawDeadWall();
// Only while portraitsShown is set.
void DrawPortraits();
void DrawDealBanner();
void DrawDrawBanner();
// At an exhaustive draw, 聴牌 or ノーテン for each hand: the player's after
// its last tile, the opponents' over the foot of their portraits.
void DrawTenpaiLabels();
// "Z / クリック で次へ" under the windows while a screen waits for a confirm.
void DrawConfirmHint();
inline constexpr char kConfirmHint[] = "Z / クリック で次へ";
