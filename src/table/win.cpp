#include "table/win.h"

#include "rules/score.h"
#include "table/deal_context.h"
#include "table/announce.h"

void ScoreDeclaredWin() {
    CalcAgariScore(dealContext);
    AnnounceWin();
}
