#include "table/game.h"

#include "records/flow_state.h"
#include "table/melds.h"
#include "table/prompts.h"
#include "table/seat_draw.h"
#include "table/settlement.h"
#include "table/turn.h"

TableScene TableSceneOf(uint32_t scene) {
    switch (scene) {
    case SCENE_SEAT_DRAW: return {SeatDrawEntry, SeatDrawStep};
    case SCENE_DRAW: return {nullptr, DrawStep};
    case SCENE_AFTER_DRAW: return {nullptr, AfterDrawStep};
    case SCENE_DISCARD: return {nullptr, DiscardStep};
    case SCENE_AFTER_DISCARD: return {nullptr, AfterDiscardStep};
    case SCENE_ARBITRATION: return {nullptr, ArbitrationStep};
    case SCENE_CALL: return {nullptr, CallStep};
    case SCENE_PROMPT: return {nullptr, PromptStep};
    case SCENE_CHI_CHOICE: return {nullptr, ChiChoiceStep};
    case SCENE_RIICHI_CHOICE: return {nullptr, RiichiChoiceStep};
    case SCENE_RIICHI: return {nullptr, RiichiStep};
    case SCENE_KAN_CHOICE: return {nullptr, KanChoiceStep};
    case SCENE_KAN: return {nullptr, KanStep};
    case SCENE_CHANKAN: return {nullptr, ChankanStep};
    case SCENE_DEAL_START: return {DealStartEntry, DealStartStep};
    case SCENE_WIN: return {nullptr, WinStep};
    case SCENE_PAYMENT: return {nullptr, PaymentStep};
    case SCENE_DRAWN_DEAL: return {nullptr, DrawnDealStep};
    default: return {nullptr, nullptr};
    }
}
