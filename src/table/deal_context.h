// The deal's own analysis: the deal scenes ask the rules engine on it, and
// the result display and the opponents read what it found there. A
// look-ahead over hypothetical hands uses a scratch RulesContext instead,
// so it never overwrites these findings.
#pragma once
#include "rules/context.h"

inline RulesContext dealContext{};
