// The community's mjai protocol: JSON messages, one per line, that the AI
// players and their tools speak. MjaiWriter turns the deal's events into
// mjai events (a game log, or what one seat is told); ParseMjai reads a
// message back (a bot's answer, a log's line). Players are numbered from
// the first dealer, so the first deal's dealer is player 0, as in the
// tenhou.net/6 record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "table/deal_events.h"

// "1m".."9m", "5mr" (the red five), "1p".., "1s".., "E" "S" "W" "N" (winds),
// "P" "F" "C" (white, green, red dragon); "?" for 0 (a hidden tile).
const char* MjaiTileName(int32_t code);
// The table's code of a name, 0 when it names no tile.
int32_t MjaiTileCode(const std::string& name);

class MjaiWriter {
public:
    // view: the seat whose view is told (its start_game carries "id"), or
    // -1 for the whole table (a log: every hand shown).
    explicit MjaiWriter(int view = -1) : view_(view) {}
    void SetNames(const char* const names[4]);
    // Appends the lines of an event (each ending in '\n'); the event is
    // taken as it is, so a seat's writer is given the seat's view.
    void Write(const DealEvent& e, std::string& out);
    // The seat has already been told of its own riichi (it declared it):
    // its next riichi discard writes the dahai alone.
    void OwnReachTold() { ownReachTold_ = true; }
    int Player(int seat) const { return (seat - firstDealer_ + 8) % 4; }
    int Seat(int player) const { return (player + firstDealer_) % 4; }

private:
    void Scores(const int32_t bySeat[4], const char* key, std::string& out) const;
    void WriteEvent(const DealEvent& e, std::string& out);
    int view_;
    // A log holds a kan's replacement draw, and the new indicator after it,
    // until the next event: mjai tools read the indicator before the draw,
    // and a kan robbed by a ron has no replacement draw at all.
    std::string heldDraw_, heldDora_;
    int firstDealer_ = 0;
    bool gameStarted_ = false;
    bool ownReachTold_ = false;
    std::string names_[4];
    int32_t scores_[4] = {};   // by seat, as the deal stands
    int32_t pons_[4][4][3] = {};  // by seat: each pon's three tiles, for its added kan
    int32_t ponCount_[4] = {};
    int32_t handCount_[4] = {};   // by seat: concealed tiles held
    int32_t round_ = 0;
    DrawKind drawKind_ = DrawKind::Exhaustive;
    int declarer_ = -1;
};

// One mjai message as read: the fields this game uses.
struct MjaiMessage {
    std::string type;
    int actor = -1, target = -1, id = -1;
    int32_t pai = 0;          // a tile named; 0 none or "?"
    bool hasPai = false;
    bool tsumogiri = false;
    std::vector<int32_t> consumed;
    // start_kyoku
    std::string bakaze;
    int kyoku = 0, honba = 0, kyotaku = 0, oya = 0;
    int32_t doraMarker = 0;
    std::vector<std::vector<int32_t>> tehais;
    std::vector<int32_t> scores, deltas;
    // hora
    std::vector<int32_t> uraMarkers, horaTehais;
    std::vector<MjaiMessage> possibleActions;  // our offer: the answers the seat may give
};

// One JSON object; false on anything else (what is wrong in `error`).
bool ParseMjai(const std::string& line, MjaiMessage& out, std::string* error = nullptr);
// A JSON array of objects (the batched form), or one object as a batch of one.
bool ParseMjaiBatch(const std::string& text, std::vector<MjaiMessage>& out, std::string* error = nullptr);
// The message as the deal event it stands for (players as seats 0-3), for
// whoever replays a log or keeps a seat's view from mjai alone. False for
// messages with no such event.
bool MjaiToDealEvent(const MjaiMessage& m, DealEvent& e);
