// The app's side of the deal flow: sound, music, balloons and the scene
// change the table asks for (tableEvents), the player's keys, mouse and pad
// read as the answers of the human seat (humanInput), and the opponent
// objects as the table's players.
#pragma once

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
