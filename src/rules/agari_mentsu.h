// The winning sets of a complete standard hand as the scorer sees them, and
// the class of the winning tile's wait. Called by CheckYaku at its start;
// the yaku predicates, the fu count and the result display read the
// context's AgariMentsu, AgariJanto and MachiType.
#pragma once
#include <cstdint>

#include "rules/context.h"

void MakeMentsuList(RulesContext& cx);
// kMachi...; also sets AgariPaiCopy.
int32_t GetMachiType(RulesContext& cx);
