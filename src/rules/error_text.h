// The error-text buffer: game-logic routines that meet a bad tile code or a
// missing hand tile write a fixed message here and return a neutral value.
// Never shown; tests read it.
#pragma once
#include <cstddef>

inline constexpr std::size_t kErrorTextSize = 96;
inline char errorText[kErrorTextSize];

void SetErrorText(const char* text);
