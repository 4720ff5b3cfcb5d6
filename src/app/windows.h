// The windows DrawFrame lays over the table: the player's action bar and
// tile-choice list, the win display, the score plates, the point changes of
// a deal and the flying point sticks. Each Draw function is called only
// while its display switch is on and the hide input is not held.
//
// The drawing reads the records and changes nothing except: the choice
// list's cell positions (DrawChoiceList, read by the prompt's pointer
// test), the score-plate switch (DrawActionBar: on while the bar's cursor
// rests on "Score"), and the flying sticks, which DrawTenbou moves.
#pragma once
#include <cstdint>

void DrawActionBar();
// The player's own draw offers riichi, a win or a kan while the bar is
// closed: the bar is drawn lit, without a cursor, and its buttons answer
// clicks while the keys stay with the hand.
bool ActionBarLit();
// The bar's side panel, left of the left seat's melds.
struct PanelBox {
    int x, y, w, h;
};
// A seat's name on its plates and in the win window: "あなた", the
// regular's, with " AI" beside it while an outside AI plays the seat.
const char* SeatPlateName(int seat);
// Above the toggles' buttons, which a call prompt must leave in sight.
inline constexpr PanelBox kSidePanel{0, 426, 60, 76};
void DrawChoiceList();
void DrawWinDisplay();
void DrawScorePlates();
void DrawPayments();
void DrawTenbou();

// The score plates' top-left corners by seat; set once at start-up.
struct LayoutTables {
    int32_t plateX[4], plateY[4];
};
inline LayoutTables layoutTables{};
inline constexpr int32_t kPlateW = 208, kPlateH = 96;

void InitLayoutTables();

// Which of the result windows the deal's settlement scenes show, from the
// scene number and the scene's state (the settlement keeps no display
// switches of its own): sets layerWinDisplay, layerScorePlates,
// layerPayments and layerSticks in those scenes, leaves them alone in
// every other scene. Run once per frame before the drawing.
void UpdateResultWindowLayers();
