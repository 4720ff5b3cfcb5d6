// The human player's prompts (the answer to a discard or an added kan, the
// chi, riichi and kan choices) and the riichi declaration of every seat.
#pragma once

void PromptStep();        // 10
void ChiChoiceStep();     // 11
void RiichiChoiceStep();  // 12
void RiichiStep();        // 13
void KanChoiceStep();     // 14
