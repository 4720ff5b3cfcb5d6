// The human player's prompts (the answer to a discard or an added kan, the
// chi, riichi and kan choices) and the riichi declaration of every seat.
#pragma once

void PromptStep();        // 10
void ChiChoiceStep();     // 11
void RiichiChoiceStep();  // 12
void RiichiStep();        // 13
void KanChoiceStep();     // 14

// The player's own draw offers a tsumo, riichi or kan: the bar is lit
// (shown without taking the keys from the hand), its cursor on the first
// of them, and the cue sounds, so that the chance is never silent.
void OfferOwnTurnActions();
// The bar's cursor on its first enabled action (riichi … chi), else on Pass.
void CursorOnFirstAction();
