// Internal to the rules engine: when riichi may be offered at all.
#pragma once
#include <cstdint>

#include "rules/question.h"

// A closed hand not yet in riichi, after a draw, with 1000 points to stake
// and at least five tiles left in the wall.
bool RiichiConditions(const WinQuestion& q);
