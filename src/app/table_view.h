// The table's own layers: the seat draw, the tiles of the four seats, the
// markers, the dead wall, the portraits and the two banners. DrawFrame
// calls each while its display switch is on, in its fixed order. They read
// the table records and change nothing, except the portraits' current
// positions (DrawPortraits stores the place it draws each at).
#pragma once

// The seat draw's caption, in the large font.
inline constexpr char kSeatDrawCaption[] = "起家決め";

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
