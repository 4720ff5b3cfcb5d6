#include "table/record_reader.h"

#include <cstring>

namespace {

const Json kEmpty;

class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}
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

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

bool Tiles(const Json& list, std::vector<int32_t>& out) {
    if (!list.IsArray()) return false;
    for (const Json& t : list.items) {
        const int32_t tile = t.IsNumber() ? RecordTile(t.number) : 0;
        if (!tile) return false;
        out.push_back(tile);
    }
    return true;
}

}  // namespace

const Json& Json::operator[](size_t i) const { return i < items.size() ? items[i] : kEmpty; }

const Json* Json::Get(const std::string& key) const {
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

std::optional<Json> ParseJson(const std::string& text) {
    Json j;
    JsonReader reader(text);
    if (!reader.Parse(j)) return std::nullopt;
    return j;
}

int32_t RecordTile(long long code) {
    if (code == 51) return 69;
    if (code == 52) return 79;
    if (code == 53) return 89;
    if (code >= 11 && code <= 39 && code % 10 != 0) return static_cast<int32_t>(code - 10);
    if (code >= 41 && code <= 47) return static_cast<int32_t>(31 + 2 * (code - 41));
    return 0;
}

RecordEntry ParseRecordEntry(const Json& j) {
    using E = RecordEntry;
    E e;
    if (j.type == Json::kNumber) {
        if (j.number == 60) e.kind = E::kTsumogiri;
        else if (j.number == 0) e.kind = E::kAfterKan;
        else if (RecordTile(j.number)) e.kind = E::kTile, e.tiles = {RecordTile(j.number)};
        return e;
    }
    if (j.type != Json::kString || j.text.empty()) return e;
    const std::string& s = j.text;
    auto code = [&](size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    auto digits = [&](size_t i) { return i + 1 < s.size() && s[i] >= '0' && s[i] <= '9' && s[i + 1] >= '0' && s[i + 1] <= '9'; };
    if (s[0] == 'r') {
        if (s == "r60") e.kind = E::kRiichiTsumogiri;
        else if (s.size() == 3 && digits(1) && RecordTile(code(1))) e.kind = E::kRiichi, e.tiles = {RecordTile(code(1))};
        return e;
    }
    char letter = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] >= '0' && s[i] <= '9') {
            if (!digits(i)) return e;
            const int32_t t = RecordTile(code(i));
            if (!t || e.tiles.size() >= 4) return e;
            e.tiles.push_back(t);
            i += 2;
        } else {
            if (letter) return e;
            letter = s[i++];
            e.letterAt = static_cast<int>(e.tiles.size());
        }
    }
    const size_t n = e.tiles.size();
    switch (letter) {
    case 'c': e.kind = n == 3 && e.letterAt == 0 ? E::kChi : E::kBad; break;
    case 'p': e.kind = n == 3 && e.letterAt < 3 ? E::kPon : E::kBad; break;
    case 'm': e.kind = n == 4 && e.letterAt != 2 && e.letterAt < 4 ? E::kOpenKan : E::kBad; break;
    case 'a': e.kind = n == 4 && e.letterAt == 3 ? E::kConcealedKan : E::kBad; break;
    case 'k': e.kind = n == 4 && e.letterAt < 3 ? E::kAddedKan : E::kBad; break;
    default: break;
    }
    return e;
}

bool ReadRecordDeal(const Json& deal, RecordDeal& d, std::string* why) {
    d = RecordDeal{};
    if (!deal.IsArray() || deal.size() != 17) return Fail(why, "a deal of the wrong length");
    const Json& head = deal[0];
    if (!head.IsArray() || head.size() != 3 || !head[0].IsNumber() || !head[1].IsNumber() || !head[2].IsNumber())
        return Fail(why, "a deal's round, counter and sticks unreadable");
    if (head[0].number < 0 || head[0].number > 15 || head[1].number < 0 || head[1].number > 99 || head[2].number < 0 ||
        head[2].number > 99)
        return Fail(why, "a deal's round, counter or sticks out of range");
    d.kyoku = static_cast<int>(head[0].number);
    d.honba = static_cast<int>(head[1].number);
    d.sticks = static_cast<int>(head[2].number);
    if (!deal[1].IsArray() || deal[1].size() != 4) return Fail(why, "a deal's scores unreadable");
    for (int s = 0; s < 4; ++s) {
        const Json& score = deal[1][static_cast<size_t>(s)];
        if (!score.IsNumber() || score.number < -10000000 || score.number > 10000000)
            return Fail(why, "a deal's score unreadable");
        d.scores[s] = static_cast<int>(score.number);
    }
    if (!Tiles(deal[2], d.dora) || d.dora.empty() || d.dora.size() > 5 || !Tiles(deal[3], d.ura) || d.ura.size() > 5)
        return Fail(why, "a deal's indicators unreadable");
    for (int s = 0; s < 4; ++s) {
        const size_t base = static_cast<size_t>(4 + 3 * s);
        if (!Tiles(deal[base], d.haipai[s]) || d.haipai[s].size() != 13) return Fail(why, "a dealt hand unreadable");
        if (!deal[base + 1].IsArray() || !deal[base + 2].IsArray()) return Fail(why, "a seat's entries unreadable");
        for (const Json& e : deal[base + 1].items) d.takes[s].push_back(ParseRecordEntry(e));
        for (const Json& e : deal[base + 2].items) d.discards[s].push_back(ParseRecordEntry(e));
        for (const auto* list : {&d.takes[s], &d.discards[s]})
            for (const RecordEntry& e : *list)
                if (e.kind == RecordEntry::kBad) return Fail(why, "an entry that names no tile or call");
    }
    if (!deal[16].IsArray() || deal[16].size() == 0 || !deal[16][0].IsString())
        return Fail(why, "a deal's result unreadable");
    d.result = deal[16];
    return true;
}
