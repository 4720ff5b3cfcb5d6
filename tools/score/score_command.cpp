// Argument parsing, the win question, the engine sequence and the two
// output forms (text and JSON) of mahjong-score. The question is built from
// the arguments alone: no table record is read or written.
#include "score_command.h"

#include "escape.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "records/option_record.h"
#include "rules/mpsz.h"
#include "rules/option_fields.h"
#include "rules/score.h"

namespace {

const char kUsage[] =
    "usage: mahjong-score [options] TILES\n"
    "  TILES            concealed tiles with the winning tile, mpsz (123m456p789s11z, 0m = red 5m)\n"
    "  --win TILE       the winning tile (default: the last tile written)\n"
    "  --ron            win on a discard (default: tsumo)\n"
    "  --chi T --pon T --minkan T --ankan T --kakan T   melds (repeatable)\n"
    "  --seat E|S|W|N   seat wind (default E)    --round E|S|W|N  round wind (default E)\n"
    "  --riichi --double-riichi --ippatsu --rinshan --chankan --last-tile --first-turn\n"
    "  --dora TILES     indicators: dora, then one kan dora per kan replacement taken\n"
    "  --ura TILES      ura indicators in the same order\n"
    "  --honba N --sticks N          repeat counter and riichi sticks on the table\n"
    "  --rule Name=Value             a rule option (Kuitan=0, KazoeYakuman=1, RedManCount=4 ...),\n"
    "                                with the values the settings file allows\n"
    "  --waits          list waits (13 - 3 x melds tiles) or tenpai discards (14 - 3 x melds);\n"
    "                   a wait whose four tiles are all the player's own is marked as dead\n"
    "  --json           print one JSON object\n"
    "Red fives written raise RedManCount/RedPinCount/RedSouCount to at least their number.\n"
    "As in the game, KanUraDora is off without KanDora and UraDora, SuuRenkou without\n"
    "SanRenkou, DaisharinOtherRuns and DaisharinOtherSuits without Daisharin.\n"
    "Exit status: 0 win (or waits found), 1 no win, 2 bad input.\n";

struct BadInput {
    std::string message;
};

struct MeldArg {
    std::string type;
    std::vector<int32_t> tiles;
};

struct Request {
    std::vector<int32_t> hand;
    bool haveWin = false;
    int32_t win = 0;
    bool ron = false, riichi = false, doubleRiichi = false, ippatsu = false, rinshan = false;
    bool chankan = false, lastTile = false, firstTurn = false, waits = false, json = false;
    std::vector<MeldArg> melds;
    int seatWind = 0, roundWind = 0;
    std::vector<int32_t> dora, ura;
    int honba = 0, sticks = 0;
    std::vector<std::pair<const OptionField*, int32_t>> rules;
};


// An argument echoed in a message.
std::string Quoted(const std::string& s) {
    std::string q;
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return "\"" + EscapeControls(q) + "\"";
}

std::vector<int32_t> ParseTilesArg(const std::string& text) {
    std::vector<int32_t> t;
    std::string error;
    if (!ParseMpsz(text, t, error)) throw BadInput{error};
    return t;
}

int ParseWind(const std::string& s, const char* what) {
    static const std::string winds = "ESWN";
    if (s.size() != 1 || winds.find(s[0]) == std::string::npos)
        throw BadInput{std::string(what) + " must be E, S, W or N, not " + Quoted(s)};
    return static_cast<int>(winds.find(s[0]));
}

// strtol skips leading white space and takes a plus sign; an argument is a
// number only as written: digits, with a minus sign at most.
bool Decimal(const std::string& s) {
    const size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > digits && s[digits] >= '0' && s[digits] <= '9';
}

int ParseCount(const std::string& s, const char* what) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!Decimal(s) || *end || errno != 0 || v < 0 || v > 1000)
        throw BadInput{std::string(what) + " needs a number 0-1000, not " + Quoted(s)};
    return static_cast<int>(v);
}

// Name=Value, checked against the settings' field table exactly as the
// settings file is.
std::pair<const OptionField*, int32_t> ParseRule(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) throw BadInput{"--rule needs Name=Value, not " + Quoted(arg)};
    const std::string name = arg.substr(0, eq), text = arg.substr(eq + 1);
    const OptionField* f = FindOptionField(name);
    if (!f || !f->rule) throw BadInput{"unknown rule option " + Quoted(name)};
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    const bool number = Decimal(text) && !*end && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
    if (!number || !OptionValueValid(*f, static_cast<int32_t>(v))) {
        const int32_t last = f->base + f->step * f->maxDigit;
        const std::string values = f->width == 1 ? "0 or 1"
                                   : std::to_string(f->base) + "-" + std::to_string(last) +
                                         (f->step > 1 ? " in steps of " + std::to_string(f->step) : "");
        throw BadInput{"rule " + name + " takes " + values + ", not " + Quoted(text)};
    }
    return {f, static_cast<int32_t>(v)};
}

Request ParseArgs(const std::vector<std::string>& args) {
    Request r;
    bool haveTiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadInput{a + " needs a value"};
            return args[++i];
        };
        if (a == "--win") {
            std::vector<int32_t> t = ParseTilesArg(value());
            if (t.size() != 1) throw BadInput{"--win takes one tile"};
            r.haveWin = true;
            r.win = t[0];
        } else if (a == "--ron") r.ron = true;
        else if (a == "--chi" || a == "--pon" || a == "--minkan" || a == "--ankan" || a == "--kakan")
            r.melds.push_back({a.substr(2), ParseTilesArg(value())});
        else if (a == "--seat") r.seatWind = ParseWind(value(), "--seat");
        else if (a == "--round") r.roundWind = ParseWind(value(), "--round");
        else if (a == "--riichi") r.riichi = true;
        else if (a == "--double-riichi") r.doubleRiichi = true;
        else if (a == "--ippatsu") r.ippatsu = true;
        else if (a == "--rinshan") r.rinshan = true;
        else if (a == "--chankan") r.chankan = true;
        else if (a == "--last-tile") r.lastTile = true;
        else if (a == "--first-turn") r.firstTurn = true;
        else if (a == "--dora") r.dora = ParseTilesArg(value());
        else if (a == "--ura") r.ura = ParseTilesArg(value());
        else if (a == "--honba") r.honba = ParseCount(value(), "--honba");
        else if (a == "--sticks") r.sticks = ParseCount(value(), "--sticks");
        else if (a == "--rule") r.rules.push_back(ParseRule(value()));
        else if (a == "--waits") r.waits = true;
        else if (a == "--json") r.json = true;
        else if (a.size() > 1 && a[0] == '-') throw BadInput{"unknown option " + Quoted(a)};
        else {
            if (haveTiles) throw BadInput{"more than one TILES argument: " + Quoted(a)};
            r.hand = ParseTilesArg(a);
            haveTiles = true;
        }
    }
    if (!haveTiles) throw BadInput{"no TILES given"};
    return r;
}

bool SameKind(const std::vector<int32_t>& t) {
    for (int32_t x : t)
        if (Kind(x) != Kind(t[0])) return false;
    return true;
}

// The meld as the deal's meld code records it: tiles lowest kind first (a
// red five first among its kind), a kan as three of its four tiles, an
// added kan as an open kan.
Mentsu MeldOf(const MeldArg& m) {
    std::vector<int32_t> t = m.tiles;
    std::stable_sort(t.begin(), t.end(), [](int32_t a, int32_t b) {
        return Kind(a) != Kind(b) ? Kind(a) < Kind(b) : a > b;  // a red five first
    });
    bool kan = m.type == "minkan" || m.type == "ankan" || m.type == "kakan";
    std::string shown = "--" + m.type + " " + MpszTiles(m.tiles);
    if (t.size() != (kan ? 4u : 3u)) throw BadInput{shown + ": needs " + (kan ? "4" : "3") + " tiles"};
    if (m.type == "chi") {
        if (Kind(t[0]) > 30 || Kind(t[1]) != Kind(t[0]) + 1 || Kind(t[2]) != Kind(t[0]) + 2)
            throw BadInput{shown + ": not a run"};
    } else if (!SameKind(t)) {
        throw BadInput{shown + ": not " + (kan ? "four" : "three") + " of one kind"};
    }
    const int32_t setKind = m.type == "chi" ? kSetRun : m.type == "pon" ? kSetTriplet : kSetKan;
    return Mentsu{m.type == "ankan" ? kConcealed : kOpen, setKind, {t[0], t[1], t[2]}};
}

void CheckCopies(const Request& r, OptionRecord& o) {
    int32_t kinds[44] = {}, reds[44] = {};
    auto add = [&](const std::vector<int32_t>& tiles) {
        for (int32_t t : tiles) {
            ++kinds[Kind(t)];
            if (t > 64) ++reds[Kind(t)];
        }
    };
    add(r.hand);
    for (const MeldArg& m : r.melds) add(m.tiles);
    add(r.dora);
    add(r.ura);
    for (int k = 1; k < 44; ++k)
        if (kinds[k] > 4) throw BadInput{std::to_string(kinds[k]) + " copies of " + MpszTile(k) + " (at most 4)"};
    // A red five written must exist in the wall.
    o.RedManCount = std::max(o.RedManCount, reds[5]);
    o.RedPinCount = std::max(o.RedPinCount, reds[15]);
    o.RedSouCount = std::max(o.RedSouCount, reds[25]);
}

// The player is seat 0; the discarder of a ron sits before it.
constexpr int kDiscarder = 3;

// The question the arguments ask, for seat 0, before its hand and its kind.
WinQuestion QuestionOf(const Request& r) {
    WinQuestion q{};
    OptionRecord& o = q.rules;
    SetDefaultOptions(o);
    for (const auto& [field, v] : r.rules) SetOptionValue(o, *field, v);
    ApplyOptionDependencies(o);
    CheckCopies(r, o);
    InitYakuTable(o);
    q.score = 25000;
    q.seatWind = r.seatWind;
    q.roundWind = r.roundWind;
    q.firstGoAround = r.firstTurn;
    for (int s = 0; s < 4; ++s) q.seatWinds[s] = (r.seatWind + s) % 4;
    q.repeatCounter = r.honba;
    q.riichiSticks = r.sticks;
    int kans = 0;
    for (const MeldArg& m : r.melds) {
        const Mentsu meld = MeldOf(m);
        if (q.meldCount >= 4) throw BadInput{"more than four melds"};
        q.melds[q.meldCount++] = meld;
        if (meld.openState == kOpen) q.open = true;
        if (meld.setKind == kSetKan) ++kans;
    }
    if (r.firstTurn && q.open) throw BadInput{"--first-turn with a called meld"};
    // A first-turn win comes before the winner's first discard, so before any riichi.
    if (r.firstTurn && (r.riichi || r.doubleRiichi))
        throw BadInput{std::string("--first-turn with ") + (r.riichi ? "--riichi" : "--double-riichi")};
    if ((r.riichi || r.doubleRiichi) && q.open) throw BadInput{"--riichi with an open hand"};
    if (r.ippatsu && !r.riichi && !r.doubleRiichi) throw BadInput{"--ippatsu needs --riichi or --double-riichi"};
    if (r.rinshan && (r.ron || r.chankan)) throw BadInput{"--rinshan is a tsumo: not with --ron or --chankan"};
    if (r.rinshan && kans == 0) throw BadInput{"--rinshan needs a kan"};
    q.riichi = r.riichi || r.doubleRiichi;
    q.doubleRiichi = r.doubleRiichi;
    q.ippatsu = r.ippatsu;
    q.wallLeft = r.lastTile ? 0 : 136;
    // Each kan turns one more indicator over.
    const size_t shown = 1 + static_cast<size_t>(kans);
    if (r.dora.size() > shown || r.ura.size() > shown)
        throw BadInput{std::string(r.dora.size() > shown ? "--dora: " : "--ura: ") +
                       std::to_string(std::max(r.dora.size(), r.ura.size())) + " indicators where " +
                       std::to_string(shown) + " can be turned over (one, and one per kan)"};
    // The indicators written are those turned over; no ura beyond them counts.
    q.indicatorCount = r.dora.empty() ? 1 : static_cast<int32_t>(r.dora.size());
    for (size_t i = 0; i < r.dora.size(); ++i) q.doraIndicator[i] = r.dora[i];
    for (size_t i = 0; i < r.ura.size() && i < static_cast<size_t>(q.indicatorCount); ++i)
        q.uraIndicator[i] = r.ura[i];
    return q;
}

void PutHand(WinQuestion& q, const std::vector<int32_t>& tiles, int32_t offered) {
    q.handCount = 0;
    for (int32_t t : tiles) q.hand[q.handCount++] = t;
    q.offeredTile = offered;
}

std::vector<int32_t> WaitKinds(const RulesContext& cx, int32_t takeOut) {
    uint8_t flags[44];
    GetMachiPai(cx, takeOut, flags);
    std::vector<int32_t> kinds;
    for (int k = 0; k < 44; ++k)
        if (flags[k]) kinds.push_back(k);
    return kinds;
}

std::string JsonTiles(const std::vector<int32_t>& tiles) {
    std::string out = "[";
    for (size_t i = 0; i < tiles.size(); ++i) out += (i ? ", \"" : "\"") + MpszTile(tiles[i]) + "\"";
    return out + "]";
}

std::string SpacedWaits(const std::vector<int32_t>& waits, const std::vector<int32_t>& dead) {
    std::string out;
    for (int32_t t : waits) {
        if (!out.empty()) out += ' ';
        out += MpszTile(t);
        if (std::find(dead.begin(), dead.end(), t) != dead.end()) out += "(none left)";
    }
    return out.empty() ? "(none)" : out;
}

// The waits of which the player holds all four tiles, in the hand (less the
// discard) or the melds: the engine lists such a wait, but no tile completes it.
std::vector<int32_t> DeadWaits(const Request& r, const std::vector<int32_t>& waits, int32_t discard) {
    int held[44] = {};
    for (int32_t t : r.hand) ++held[Kind(t)];
    for (const MeldArg& m : r.melds)
        for (int32_t t : m.tiles) ++held[Kind(t)];
    if (discard != kNone) --held[Kind(discard)];
    std::vector<int32_t> dead;
    for (int32_t k : waits)
        if (held[k] >= 4) dead.push_back(k);
    return dead;
}

int RunWaits(const Request& r, WinQuestion& q, std::ostream& out) {
    int melds = static_cast<int>(r.melds.size());
    int n = static_cast<int>(r.hand.size());
    if (n != 13 - 3 * melds && n != 14 - 3 * melds)
        throw BadInput{std::to_string(n) + " tiles with " + std::to_string(melds) + " melds: --waits needs " +
                       std::to_string(13 - 3 * melds) + " or " + std::to_string(14 - 3 * melds)};
    // Only now: the question holds 14 tiles at most.
    q.kind = WinKind::Tsumo;
    RulesContext cx{};
    if (n == 13 - 3 * melds) {
        PutHand(q, r.hand, 63);  // no tile offered
        SetWinQuestion(cx, q);
        std::vector<int32_t> w = WaitKinds(cx, kNone);
        const std::vector<int32_t> dead = DeadWaits(r, w, kNone);
        if (r.json) out << "{\"waits\": " << JsonTiles(w) << ", \"dead\": " << JsonTiles(dead) << "}\n";
        else out << "waits: " << SpacedWaits(w, dead) << "\n";
        return w.empty() ? 1 : 0;
    }
    PutHand(q, r.hand, 0);
    SetWinQuestion(cx, q);
    MakeReachSutehai(cx);
    std::vector<std::pair<int32_t, std::vector<int32_t>>> list;
    for (int i = 0; i < cx.ReachSutehaiCount; ++i) list.push_back({cx.ReachSutehaiList[i], {}});
    for (auto& [discard, waits] : list) waits = WaitKinds(cx, discard);
    if (r.json) {
        out << "{\"discards\": [";
        for (size_t i = 0; i < list.size(); ++i)
            out << (i ? ", " : "") << "{\"discard\": \"" << MpszTile(list[i].first)
                << "\", \"waits\": " << JsonTiles(list[i].second)
                << ", \"dead\": " << JsonTiles(DeadWaits(r, list[i].second, list[i].first)) << "}";
        out << "]}\n";
    } else if (list.empty()) {
        out << "no discard leaves the hand tenpai\n";
    } else {
        for (auto& [discard, waits] : list)
            out << "discard " << MpszTile(discard) << ": waits " << SpacedWaits(waits, DeadWaits(r, waits, discard))
                << "\n";
    }
    return list.empty() ? 1 : 0;
}

// The shape CheckAgari found; the judge may have renamed it (thirteen
// unconnected tiles as orphans, the seven-pairs wheel from a standard split).
const char* ShapeName(const RulesContext& cx, bool complete) {
    if (!complete) return "none";
    for (int i = 0; i < cx.YakumanList.count; ++i) {
        if (cx.YakumanList.id[i] == kYakuShiisanPuutaa) return "shiisanpuutaa";
        if (cx.YakumanList.id[i] == kYakuDaisharin) return "standard";
    }
    if (cx.AgariShape == kShapeKokushi) return "kokushi";
    if (cx.AgariShape == kShapeChiitoi) return "chiitoitsu";
    return "standard";
}

std::string Trimmed(const char* limit) {
    std::string s = limit;
    auto strip = [&](const std::string& pad) {
        while (s.rfind(pad, 0) == 0) s.erase(0, pad.size());
    };
    for (int i = 0; i < 8; ++i) { strip(" "); strip("　"); }
    return s;
}

int RunScore(const Request& r, WinQuestion& q, std::ostream& out) {
    int melds = static_cast<int>(r.melds.size());
    int n = static_cast<int>(r.hand.size());
    if (n != 14 - 3 * melds)
        throw BadInput{std::to_string(n) + " tiles with " + std::to_string(melds) + " melds: expected " +
                       std::to_string(14 - 3 * melds)};
    std::vector<int32_t> tiles = r.hand;
    int32_t win = tiles.back();
    if (r.haveWin) {
        auto at = std::find(tiles.begin(), tiles.end(), r.win);
        if (at == tiles.end())
            at = std::find_if(tiles.begin(), tiles.end(), [&](int32_t t) { return Kind(t) == Kind(r.win); });
        if (at == tiles.end()) throw BadInput{"win tile " + MpszTile(r.win) + " is not in the hand"};
        win = *at;
        tiles.erase(at);
        tiles.push_back(win);
    }
    const bool ron = r.ron || r.chankan;
    const WinKind winType = r.chankan ? WinKind::Chankan : r.ron ? WinKind::Ron : r.rinshan ? WinKind::Rinshan : WinKind::Tsumo;
    if (ron) tiles.pop_back();
    PutHand(q, tiles, ron ? win : 0);
    q.kind = winType;
    q.winner = 0;
    q.payer = ron ? kDiscarder : 0;
    q.tsumo = !ron;
    RulesContext cx{};
    SetWinQuestion(cx, q);
    const bool won = JudgeAndScore(cx);
    const bool complete = cx.AgariShape != kShapeNone || cx.ShiisanPuutaaFlag;
    const char* shape = ShapeName(cx, complete);
    if (!won) {
        if (r.json) out << "{\"win\": false, \"shape\": \"" << shape << "\"}\n";
        else out << "no win (shape: " << shape << (complete ? ", no yaku" : "") << ")\n";
        return 1;
    }
    const AgariScoreRecord& score = cx.AgariScore;
    const YakuListRecord& y = score.yaku;
    const bool yakuman = cx.YakumanList.count > 0;
    const int fu = RoundFu(score.totalFu);
    const std::string limit = Trimmed(score.limitName);
    const WinSettlement& p = cx.Settlement;
    std::vector<std::pair<std::string, int>> payments;
    if (ron) payments.push_back({"discarder", p.pay[kDiscarder][0]});
    else if (p.dealerWon) payments.push_back({"each", p.pay[1][0]});
    else {
        int dealer = 0, other = 1;
        while (q.seatWinds[dealer] != 0) ++dealer;
        while (other == dealer || other == 0) ++other;
        payments.push_back({"dealer", p.pay[dealer][0]});
        payments.push_back({"others", p.pay[other][0]});
    }
    if (r.json) {
        out << "{\"win\": true, \"shape\": \"" << shape << "\", \"yaku\": [";
        bool first = true;
        for (int i = 0; i < y.count; ++i) {
            if (y.id[i] < 0) continue;
            out << (first ? "" : ", ") << "{\"name\": \"" << YakuTable[y.id[i]].name << "\", \"han\": " << y.han[i] << "}";
            first = false;
        }
        out << "], \"han\": " << y.hanSum;
        if (!yakuman) {
            out << ", \"fu\": " << fu << ", \"fu_lines\": [";
            for (int i = 0; i < score.fuLineCount; ++i)
                out << (i ? ", " : "") << "{\"name\": \"" << score.line[i].name << "\", \"fu\": " << score.line[i].fu << "}";
            out << "]";
        }
        out << ", \"limit\": \"" << limit << "\", \"points\": " << p.points << ", \"payments\": {";
        for (size_t i = 0; i < payments.size(); ++i)
            out << (i ? ", " : "") << "\"" << payments[i].first << "\": " << payments[i].second;
        out << "}";
        if (p.bonus[0]) out << ", \"bonus\": " << p.bonus[0];
        out << "}\n";
        return 0;
    }
    out << "shape: " << shape << "\n";
    for (int i = 0; i < y.count; ++i)
        if (y.id[i] >= 0) out << "  " << YakuTable[y.id[i]].name << " " << y.han[i] << (yakuman ? "" : "翻") << "\n";
    if (yakuman) {
        out << limit << "\n";
    } else {
        out << y.hanSum << "翻 " << fu << "符";
        if (!limit.empty()) out << " " << limit;
        out << "  (";
        for (int i = 0; i < score.fuLineCount; ++i)
            out << (i ? " " : "") << score.line[i].name << score.line[i].fu;
        out << ")\n";
    }
    out << "points: " << p.points << " (";
    for (size_t i = 0; i < payments.size(); ++i)
        out << (i ? ", " : "") << payments[i].first << " pays " << payments[i].second;
    out << ")";
    if (p.bonus[0]) out << " + " << p.bonus[0] << " in riichi sticks";
    out << "\n";
    return 0;
}

}  // namespace

int RunScoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    try {
        Request r = ParseArgs(args);
        WinQuestion q = QuestionOf(r);
        return r.waits ? RunWaits(r, q, out) : RunScore(r, q, out);
    } catch (const BadInput& e) {
        // The tile parser echoes its argument as it is.
        err << "mahjong-score: " << EscapeControls(e.message) << "\n";
        return 2;
    }
}
