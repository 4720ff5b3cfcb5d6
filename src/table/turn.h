// The turn cycle of a deal: dealing, draws, the checks after a draw and
// after a discard, the discard itself and the arbitration of claims.
// Scene steps run once per frame while their scene is current.
#pragma once
#include <cstdint>

#include "records/flow_state.h"

void DealStartEntry();   // SCENE_DEAL_START's entry: per-deal reset, music, wall
void DealStartStep();    // 18: banner and dealing
void DrawStep();         // 4
void AfterDrawStep();    // 5
void DiscardStep();      // 6
void AfterDiscardStep(); // 7
void ArbitrationStep();  // 8
void ChankanStep();      // 16

// The ron check of seat otherSeat[i] on checkTile in checkMode: a computer
// seat that can win claims ron (claim 1, speaking event 11); seat 0 gets
// the win button with the bar opened. True when the seat can win.
bool OfferRon(int32_t i);
// Rons of otherSeat in ronSeats; three rons end the deal, one or two are
// won by the first. True when the deal ended or a win began.
bool ResolveRons();
// The payer of a tsumo by winner (responsibility, KanPao).
int32_t TsumoPayer(int32_t winner);
// The bar's Option (the options screen over the deal) and End (back to the
// title) buttons, with the decide sound; any other button does nothing.
void ActOnMenuButton(int32_t button);
// Disables the riichi, win, pon, kan and chi buttons.
void DisableCallButtons();
// The hand's count set to one past its last occupied slot; that slot.
int32_t LastOccupiedSlot(int32_t seat);
// The player's answer on the bar; the bar's state is the flow's: a pressed
// button closes it (Option and Score leave it as it is), kNone toggles it.
int32_t ReadHumanBar();
// A choice scene with the list on show, its cursor to start on the first entry.
void ShowChoices(uint32_t scene, const ChoiceList& list);
// The start of a frame: the per-frame marks (the seats speaking) cleared.
void BeginFlowFrame();
