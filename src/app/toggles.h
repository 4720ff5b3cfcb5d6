// The player's toggles during a game: 自動和了 (every win offered is
// declared), 鳴きなし (every chi, pon and open kan offer is passed) and
// ツモ切り (every draw goes straight out unless a win or kan is offered).
// Each answers through the player's own input readers, so the deal flow
// sees them as the player's answers. Off at the start of every game.
#pragma once
#include <cstdint>

enum TableToggle : int32_t { kToggleAutoWin, kToggleNoCalls, kToggleTsumogiri, kToggleCount };

struct TableToggles {
    uint8_t on[kToggleCount];
    uint8_t playerDrew;  // the player's turn began with a draw (not a call)
};
inline TableToggles tableToggles{};

inline constexpr const char* kToggleLabels[kToggleCount] = {"自動和了", "鳴きなし", "ツモ切り"};

// The small buttons beside the bar, left of its first button.
struct ToggleBox {
    int32_t x, y, w, h;
};
inline constexpr ToggleBox kToggleBoxes[kToggleCount] = {{0, 504, 64, 20}, {0, 526, 64, 20}, {0, 548, 64, 20}};

// Joins the deal's event stream (from LinkDealFlow): a game's start or end
// clears the toggles, and the player's draws are noted.
void ListenForToggles();
// The frame's step, before the scene's: the keys A, S, D (the pad's Y, LB,
// RB) and clicks on the buttons switch the toggles while a deal is on.
void StepTableToggles();
// The answers the toggles give in the player's stead: a bar button (or -1)
// and whether the drawn tile goes out now; none while they do not apply.
int32_t ToggleBarAnswer();
bool ToggleDiscardsDraw();
// The player's own discard must wait: a win is to be declared instead.
bool ToggleHoldsDiscard();
// The buttons, lit while on; only during a deal with their help shown.
void DrawToggleButtons();
