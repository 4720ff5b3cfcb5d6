// The mpsz tile notation ("123m456p789s11z", "0m" the red five): parsing
// and printing. Used by the mahjong-score command and the rules tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Appends the tiles of `text` to `out`; on a malformed text returns false
// and describes the fault in `error`.
bool ParseMpsz(const std::string& text, std::vector<int32_t>& out, std::string& error);
// "5m" for a kind, "0m" for a red five; "?" for a code that names no tile.
std::string MpszTile(int32_t code);
// Tiles grouped by suit in the order given: {1, 2, 3, 31} -> "123m1z".
std::string MpszTiles(const std::vector<int32_t>& codes);
