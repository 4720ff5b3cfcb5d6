// Carrying out a declared win on the deal's context.
#pragma once

#include "rules/question.h"

// The scored win into the table: winResult's points and dealerWon, the
// winner's payments and deposits, and the sticks taken off the table.
void ApplyWinSettlement(const WinSettlement& s);

// winResult's winner, payer and isTsumo are set and the judge has passed on
// dealContext: scores the win (points, payments, riichi deposits) and
// announces it.
void ScoreDeclaredWin();
