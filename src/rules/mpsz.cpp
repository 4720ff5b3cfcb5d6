// mpsz notation <-> tile codes.
#include "rules/mpsz.h"

#include "rules/tiles.h"

bool ParseMpsz(const std::string& text, std::vector<int32_t>& out, std::string& error) {
    std::string digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            continue;
        }
        if (ch != 'm' && ch != 'p' && ch != 's' && ch != 'z') {
            error = std::string("unknown tile character '") + ch + "' in \"" + text + "\"";
            return false;
        }
        if (digits.empty()) {
            error = std::string("suit letter '") + ch + "' without digits in \"" + text + "\"";
            return false;
        }
        for (char d : digits) {
            int v = d - '0';
            int32_t code;
            if (ch == 'z') {
                if (v < 1 || v > 7) {
                    error = std::string("unknown tile ") + d + "z";
                    return false;
                }
                code = 31 + 2 * (v - 1);
            } else {
                int32_t base = ch == 'm' ? 0 : ch == 'p' ? 10 : 20;
                code = v == 0 ? base + 5 + 64 : base + v;
            }
            out.push_back(code);
        }
        digits.clear();
    }
    if (!digits.empty()) {
        error = "digits \"" + digits + "\" without a suit letter in \"" + text + "\"";
        return false;
    }
    return true;
}

std::string MpszTile(int32_t code) {
    if (!IsPai(code)) return "?";
    int32_t k = Kind(code);
    if (k > 30) return std::to_string((k - 31) / 2 + 1) + "z";
    char suit = "mps"[k / 10];
    return std::string(1, code > 64 ? '0' : static_cast<char>('0' + k % 10)) + suit;
}

std::string MpszTiles(const std::vector<int32_t>& codes) {
    std::string out, run;
    char suit = 0;
    for (int32_t c : codes) {
        std::string t = MpszTile(c);
        if (t.size() != 2) continue;
        if (suit && t[1] != suit) {
            out += run + suit;
            run.clear();
        }
        suit = t[1];
        run += t[0];
    }
    if (suit) out += run + suit;
    return out;
}
