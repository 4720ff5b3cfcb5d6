#include "cpu/mjai_bot.h"

namespace {

const std::string kNone = "{\"type\":\"none\"}";

const MjaiMessage* Offered(const MjaiMessage& m, const char* type) {
    for (const MjaiMessage& a : m.possibleActions)
        if (a.type == type) return &a;
    return nullptr;
}

}  // namespace

std::string MjaiReferenceBot::Discard(bool riichi) const {
    int32_t tile = known_.riichi && !riichi ? known_.drawn : ChooseDiscard(known_, riichi);
    if (tile == 0) tile = known_.drawn ? known_.drawn : known_.hand[known_.handCount > 0 ? known_.handCount - 1 : 0];
    const bool tsumogiri = known_.drawn != 0 && tile == known_.drawn;
    return "{\"type\":\"dahai\",\"actor\":" + std::to_string(id_) + ",\"pai\":\"" + MjaiTileName(tile) +
           "\",\"tsumogiri\":" + (tsumogiri ? "true" : "false") + "}";
}

std::string MjaiReferenceBot::React(const MjaiMessage& m) {
    if (m.type == "start_game") {
        id_ = m.id >= 0 && m.id < 4 ? m.id : 0;
        known_ = SeatKnowledge{};
        known_.seat = id_;
        return kNone;
    }
    DealEvent e;
    if (MjaiToDealEvent(m, e)) known_.Hear(e);
    if (const MjaiMessage* hora = Offered(m, "hora")) {
        return "{\"type\":\"hora\",\"actor\":" + std::to_string(id_) + ",\"target\":" + std::to_string(hora->target) +
               ",\"pai\":\"" + MjaiTileName(hora->pai) + "\"}";
    }
    if (m.actor != id_) return kNone;
    if (m.type == "tsumo") {
        if (Offered(m, "reach")) return "{\"type\":\"reach\",\"actor\":" + std::to_string(id_) + "}";
        return Discard(false);
    }
    if (m.type == "reach") return Discard(true);
    if (m.type == "chi" || m.type == "pon") return Discard(false);
    return kNone;
}

std::string MjaiReferenceBot::ReactAll(const std::vector<MjaiMessage>& batch) {
    std::string answer = kNone;
    for (const MjaiMessage& m : batch) answer = React(m);
    return answer;
}
