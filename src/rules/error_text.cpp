#include "rules/error_text.h"

#include <cstring>

void SetErrorText(const char* text) {
    std::strncpy(errorText, text, kErrorTextSize - 1);
    errorText[kErrorTextSize - 1] = '\0';
}
