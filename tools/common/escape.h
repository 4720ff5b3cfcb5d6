// Text a tool echoes back in a message, with control bytes as escapes (\n,
// \x1b): whatever an argument holds, the message stays one line and cannot
// drive the terminal.
#pragma once
#include <cstdio>
#include <string>

// quoted: within double quotes, with " and \ escaped too.
inline std::string EscapeControls(const std::string& s, bool quoted = false) {
    std::string out = quoted ? "\"" : "";
    for (unsigned char c : s) {
        if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            if (quoted && (c == '"' || c == '\\')) out += '\\';
            out += static_cast<char>(c);
        }
    }
    return quoted ? out + "\"" : out;
}
