// The reference mjai bot's play: the yardstick's (efficient_player.h) on
// what the protocol tells it. It reads the seat's offer in each event's
// "possible_actions" (which this game's mjai seat sends with every event
// the seat may act on) to know when it may win or declare riichi; without
// an offer it only discards after its own draw or riichi.
#pragma once
#include <string>
#include <vector>

#include "cpu/efficiency.h"
#include "table/mjai.h"

class MjaiReferenceBot {
public:
    // The answer to one event, one JSON object without a line end.
    std::string React(const MjaiMessage& m);
    // The answer to a batch: every event heard, the last one answered.
    std::string ReactAll(const std::vector<MjaiMessage>& batch);
    const SeatKnowledge& Known() const { return known_; }
    int Id() const { return id_; }

private:
    std::string Discard(bool riichi) const;
    int id_ = 0;
    SeatKnowledge known_;
};
