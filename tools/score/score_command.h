// mahjong-score: scores a hand (or lists its waits) by running the rules
// engine's own sequence on table records set up from the arguments.
// main() calls it; the tool tests call it in-process.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// Returns the exit status: 0 a win (or a non-empty wait list), 1 no win,
// 2 bad input (one line on `err`).
int RunScoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
