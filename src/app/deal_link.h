// The app's side of the deal flow: sound, music, balloons and the scene
// change the table asks for (tableEvents), the player's keys, mouse and pad
// read as the answers of the human seat (humanInput), and the opponent
// objects as the table's players.
#pragma once
#include <cstdint>

// What the app keeps of the table's input: its cursors (drawn by the table
// view and the windows) and their key-repeat counters. The flow says when a
// new turn, prompt, list or pick starts; the cursors are the app's.
struct TableCursors {
    int32_t hand;      // the hand slot the discard cursor is on
    int32_t bar;       // the bar's button under its cursor
    int32_t choice;    // the entry of the list on show
    int32_t seatDraw;  // the face-down tile 0-3
    int32_t handRepeat, barRepeat, choiceRepeat, seatDrawRepeat;
};
inline TableCursors tableCursors{};

// The screen box of entry e of the choice list on show, as drawn and as
// the pointer finds it.
struct ChoiceBox {
    int32_t x, y;
};
ChoiceBox ChoiceEntryBox(int32_t e);

// Fills tableEvents, humanInput and dealPlayers, and readies the game
// record; once at start-up.
void LinkDealFlow();
// The per-frame side of it: the portraits of the seats the flow marked as
// speaking; called by the frame loop after the scene step.
void ShowSpeakingSeats();
// The game's record into logs/ beside Option.dat, once per game: at its
// end, or when it is left (back to the title, or quitting) after at least
// one finished deal. Nothing happens when there is nothing to write.
void WriteGameRecord();
