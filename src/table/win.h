// Carrying out a declared win on the deal's context.
#pragma once

// winResult's winner, payer and isTsumo are set and the judge has passed on
// dealContext: scores the win (points, payments, riichi deposits) and
// announces it.
void ScoreDeclaredWin();
