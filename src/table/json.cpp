#include "table/json.h"

#include <cstring>

namespace {

const Json kEmpty;

class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}
    size_t Position() const { return pos_; }
    bool Parse(Json& out) {
        if (!Value(out, 0)) return false;
        Skip();
        return pos_ == s_.size();
    }

private:
    static constexpr int kMaxDepth = 64;

    void Skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }
    bool Eat(char c) {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == c) return ++pos_, true;
        return false;
    }
    bool Value(Json& v, int depth) {
        Skip();
        if (pos_ >= s_.size() || depth > kMaxDepth) return false;
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            v.type = Json::kObject;
            if (Eat('}')) return true;
            do {
                std::string key;
                Json member;
                Skip();
                if (!String(key) || !Eat(':') || !Value(member, depth + 1)) return false;
                v.members.emplace_back(std::move(key), std::move(member));
            } while (Eat(','));
            return Eat('}');
        }
        if (c == '[') {
            ++pos_;
            v.type = Json::kArray;
            if (Eat(']')) return true;
            do {
                Json item;
                if (!Value(item, depth + 1)) return false;
                v.items.push_back(std::move(item));
            } while (Eat(','));
            return Eat(']');
        }
        if (c == '"') {
            v.type = Json::kString;
            return String(v.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number(v);
        for (const char* word : {"true", "false", "null"})
            if (s_.compare(pos_, std::strlen(word), word) == 0) {
                pos_ += std::strlen(word);
                v.type = word[0] == 'n' ? Json::kNull : Json::kBool;
                v.number = word[0] == 't';
                return true;
            }
        return false;
    }
    bool Number(Json& v) {
        v.type = Json::kNumber;
        const bool negative = s_[pos_] == '-';
        if (negative) ++pos_;
        const size_t start = pos_;
        long long n = 0;
        for (; pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; ++pos_) {
            if (n > 100000000000000000LL) return false;  // beyond any score or code
            n = n * 10 + (s_[pos_] - '0');
        }
        if (pos_ == start) return false;
        v.number = negative ? -n : n;
        return true;
    }
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool String(std::string& out) {
        if (pos_ >= s_.size() || s_[pos_] != '"') return false;
        for (++pos_; pos_ < s_.size(); ++pos_) {
            const char c = s_[pos_];
            if (c == '"') return ++pos_, true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++pos_ >= s_.size()) return false;
            switch (s_[pos_]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (pos_ + 4 >= s_.size()) return false;
                unsigned cp = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int h = Hex(s_[pos_ + static_cast<size_t>(k)]);
                    if (h < 0) return false;
                    cp = cp * 16 + static_cast<unsigned>(h);
                }
                pos_ += 4;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xc0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3f));
                } else {
                    out += static_cast<char>(0xe0 | (cp >> 12));
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
                    out += static_cast<char>(0x80 | (cp & 0x3f));
                }
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    const std::string& s_;
    size_t pos_ = 0;
};

}  // namespace

const Json& Json::operator[](size_t i) const { return i < items.size() ? items[i] : kEmpty; }

const Json* Json::Get(std::string_view key) const {
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    Json j;
    JsonReader reader(text);
    if (reader.Parse(j)) return j;
    if (error) *error = "not JSON at byte " + std::to_string(reader.Position());
    return std::nullopt;
}

