#include "table/win.h"

#include "rules/score.h"
#include "table/deal_context.h"
#include "table/events.h"

void ScoreDeclaredWin() {
    CalcAgariScore(dealContext);
    if (tableEvents.stopDealMusic) tableEvents.stopDealMusic();
    if (tableEvents.winScored) tableEvents.winScored(!winResult.isTsumo);
}
