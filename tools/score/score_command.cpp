// Argument parsing, record set-up, the engine sequence and the two output
// forms (text and JSON) of mahjong-score.
#include "score_command.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include "records/option_record.h"
#include "rules/mpsz.h"
#include "rules/score.h"
#include "records/table_state.h"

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
    "  --rule Name=Value             a rule option (Kuitan=0, KazoeYakuman=1, RedManCount=4 ...)\n"
    "  --waits          list waits (13 - 3 x melds tiles) or tenpai discards (14 - 3 x melds)\n"
    "  --json           print one JSON object\n"
    "Red fives written raise RedManCount/RedPinCount/RedSouCount to at least their number.\n"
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
    std::vector<std::pair<std::string, int>> rules;
};

std::vector<int32_t> ParseTilesArg(const std::string& text) {
    std::vector<int32_t> t;
    std::string error;
    if (!ParseMpsz(text, t, error)) throw BadInput{error};
    return t;
}

int ParseWind(const std::string& s, const char* what) {
    static const std::string winds = "ESWN";
    if (s.size() != 1 || winds.find(s[0]) == std::string::npos)
        throw BadInput{std::string(what) + " must be E, S, W or N, not \"" + s + "\""};
    return static_cast<int>(winds.find(s[0]));
}

int ParseCount(const std::string& s, const char* what) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < 0 || v > 1000) throw BadInput{std::string(what) + " needs a number 0-1000, not \"" + s + "\""};
    return static_cast<int>(v);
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
        else if (a == "--rule") {
            const std::string& v = value();
            size_t eq = v.find('=');
            if (eq == std::string::npos) throw BadInput{"--rule needs Name=Value, not \"" + v + "\""};
            r.rules.push_back({v.substr(0, eq), ParseCount(v.substr(eq + 1), "--rule value")});
        } else if (a == "--waits") r.waits = true;
        else if (a == "--json") r.json = true;
        else if (a.size() > 1 && a[0] == '-') throw BadInput{"unknown option " + a};
        else {
            if (haveTiles) throw BadInput{"more than one TILES argument: \"" + a + "\""};
            r.hand = ParseTilesArg(a);
            haveTiles = true;
        }
    }
    if (!haveTiles) throw BadInput{"no TILES given"};
    return r;
}

void ApplyRule(const std::string& name, int v) {
    OptionRecord& o = optionRecord;
    static const std::map<std::string, uint8_t OptionRecord::*> switches = {
        {"KanDora", &OptionRecord::KanDora}, {"KanUraDora", &OptionRecord::KanUraDora},
        {"UraDora", &OptionRecord::UraDora}, {"Kuitan", &OptionRecord::Kuitan},
        {"Renhou", &OptionRecord::Renhou}, {"SuuRenkou", &OptionRecord::SuuRenkou},
        {"SanRenkou", &OptionRecord::SanRenkou}, {"Daisharin", &OptionRecord::Daisharin},
        {"DaisharinOtherRuns", &OptionRecord::DaisharinOtherRuns},
        {"DaisharinOtherSuits", &OptionRecord::DaisharinOtherSuits},
        {"ShiisanPuutaa", &OptionRecord::ShiisanPuutaa}, {"KazoeYakuman", &OptionRecord::KazoeYakuman},
        {"YakumanCombine", &OptionRecord::YakumanCombine}, {"Pao", &OptionRecord::Pao},
        {"KanPao", &OptionRecord::KanPao}, {"SuuKantsuPao", &OptionRecord::SuuKantsuPao},
        {"ShowComHands", &OptionRecord::ShowComHands},
    };
    static const std::map<std::string, int32_t OptionRecord::*> numbers = {
        {"RenhouHan", &OptionRecord::RenhouHan}, {"RedManCount", &OptionRecord::RedManCount},
        {"RedPinCount", &OptionRecord::RedPinCount}, {"RedSouCount", &OptionRecord::RedSouCount},
        {"LastRound", &OptionRecord::LastRound},
    };
    if (auto s = switches.find(name); s != switches.end()) {
        if (v > 1) throw BadInput{"rule " + name + " is a switch: 0 or 1"};
        o.*(s->second) = static_cast<uint8_t>(v);
        return;
    }
    if (auto n = numbers.find(name); n != numbers.end()) {
        if (name.rfind("Red", 0) == 0 && v > 4) throw BadInput{"rule " + name + " is 0-4"};
        o.*(n->second) = v;
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (name == "NotenDealerLoses[" + std::to_string(k) + "]") {
            o.NotenDealerLoses[k] = static_cast<uint8_t>(v != 0);
            return;
        }
    throw BadInput{"unknown rule option " + name};
}

bool SameKind(const std::vector<int32_t>& t) {
    for (int32_t x : t)
        if (Kind(x) != Kind(t[0])) return false;
    return true;
}

// Records the meld as the meld code would, for seat 0.
void SetUpMeld(const MeldArg& m) {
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
    int n = fuuroView[0].meldCount;
    if (n >= 4) throw BadInput{"more than four melds"};
    Mentsu& rec = mentsuList[0][n];
    rec.openState = m.type == "ankan" ? 1 : 2;
    rec.setKind = m.type == "chi" ? 1 : m.type == "pon" ? 2 : 3;
    for (int i = 0; i < 3; ++i) rec.tile[i] = t[i];
    fuuroView[0].meldType[n] = m.type == "chi" ? 1 : m.type == "pon" ? 2 : m.type == "ankan" ? 4 : 3;
    fuuroView[0].meldCount = n + 1;
    if (m.type != "ankan") seatState[0].hasCalled = 1;
    if (kan) ++kanCount[0];
}

void CheckCopies(const Request& r) {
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
    OptionRecord& o = optionRecord;
    o.RedManCount = std::max(o.RedManCount, reds[5]);
    o.RedPinCount = std::max(o.RedPinCount, reds[15]);
    o.RedSouCount = std::max(o.RedSouCount, reds[25]);
}

void SetUpTable(const Request& r) {
    ResetTableState();
    SetDefaultOptions(optionRecord);
    for (const auto& [name, v] : r.rules) ApplyRule(name, v);
    CheckCopies(r);
    InitYakuTable();
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000;
        seatState[s].seatWind = (r.seatWind + s) % 4;
        seatState[s].hasDiscarded = r.firstTurn ? 0 : 1;
        if (seatState[s].seatWind == 0) tableState.dealer = s;
    }
    tableState.roundIndex = r.roundWind;
    tableState.repeatCounter = r.honba;
    tableState.riichiSticks = r.sticks;
    for (const MeldArg& m : r.melds) SetUpMeld(m);
    if (r.firstTurn && seatState[0].hasCalled) throw BadInput{"--first-turn with a called meld"};
    if ((r.riichi || r.doubleRiichi) && seatState[0].hasCalled) throw BadInput{"--riichi with an open hand"};
    if (r.ippatsu && !r.riichi && !r.doubleRiichi) throw BadInput{"--ippatsu needs --riichi or --double-riichi"};
    if (r.rinshan && (r.ron || r.chankan)) throw BadInput{"--rinshan is a tsumo: not with --ron or --chankan"};
    if (r.rinshan && kanCount[0] == 0) throw BadInput{"--rinshan needs a kan"};
    seatState[0].isRiichi = r.riichi || r.doubleRiichi;
    seatState[0].isDoubleRiichi = r.doubleRiichi;
    seatState[0].isIppatsu = r.ippatsu;
    if (r.lastTile)
        for (YamaEntry& y : Yama) y.taken = 1;
    if (r.dora.size() > 5) throw BadInput{"--dora takes at most 5 indicators"};
    if (r.ura.size() > 5) throw BadInput{"--ura takes at most 5 indicators"};
    for (size_t i = 0; i < r.dora.size(); ++i) {
        Wanpai[i == 0 ? 4 : 4 + 2 * i].tile = r.dora[i];
        if (i > 0) Wanpai[i - 1].taken = 1;
    }
    for (size_t i = 0; i < r.ura.size(); ++i) Wanpai[i == 0 ? 5 : 5 + 2 * i].tile = r.ura[i];
}

void PutHand(const std::vector<int32_t>& tiles) {
    Tehai& h = tehai[0];
    std::memset(h.tile, 0, sizeof h.tile);
    h.count = 0;
    for (int32_t t : tiles) h.tile[h.count++] = t;
}

std::vector<int32_t> WaitKinds(int32_t takeOut) {
    uint8_t flags[44];
    GetMachiPai(0, takeOut, flags);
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

std::string SpacedTiles(const std::vector<int32_t>& tiles) {
    std::string out;
    for (int32_t t : tiles) out += (out.empty() ? "" : " ") + MpszTile(t);
    return out.empty() ? "(none)" : out;
}

int RunWaits(const Request& r, std::ostream& out) {
    int melds = static_cast<int>(r.melds.size());
    int n = static_cast<int>(r.hand.size());
    PutHand(r.hand);
    if (n == 13 - 3 * melds) {
        SetTehaiCount(0, 63);
        std::vector<int32_t> w = WaitKinds(kNone);
        if (r.json) out << "{\"waits\": " << JsonTiles(w) << "}\n";
        else out << "waits: " << SpacedTiles(w) << "\n";
        return w.empty() ? 1 : 0;
    }
    if (n != 14 - 3 * melds)
        throw BadInput{std::to_string(n) + " tiles with " + std::to_string(melds) + " melds: --waits needs " +
                       std::to_string(13 - 3 * melds) + " or " + std::to_string(14 - 3 * melds)};
    SetTehaiCount(0, 0);
    MakeReachSutehai(0);
    std::vector<std::pair<int32_t, std::vector<int32_t>>> list;
    for (int i = 0; i < ReachSutehaiCount; ++i) list.push_back({ReachSutehaiList[i], {}});
    for (auto& [discard, waits] : list) waits = WaitKinds(discard);
    if (r.json) {
        out << "{\"discards\": [";
        for (size_t i = 0; i < list.size(); ++i)
            out << (i ? ", " : "") << "{\"discard\": \"" << MpszTile(list[i].first)
                << "\", \"waits\": " << JsonTiles(list[i].second) << "}";
        out << "]}\n";
    } else if (list.empty()) {
        out << "no discard leaves the hand tenpai\n";
    } else {
        for (auto& [discard, waits] : list) out << "discard " << MpszTile(discard) << ": waits " << SpacedTiles(waits) << "\n";
    }
    return list.empty() ? 1 : 0;
}

std::string Trimmed(const char* limit) {
    std::string s = limit;
    auto strip = [&](const std::string& pad) {
        while (s.rfind(pad, 0) == 0) s.erase(0, pad.size());
    };
    for (int i = 0; i < 8; ++i) { strip(" "); strip("　"); }
    return s;
}

int RunScore(const Request& r, std::ostream& out) {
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
    const int32_t winType = r.chankan ? kChankan : r.ron ? kRon : r.rinshan ? kRinshan : kTsumo;
    if (ron) {
        tiles.pop_back();
        PutHand(tiles);
        SetTehaiCount(0, win);
    } else {
        PutHand(tiles);
        SetTehaiCount(0, 0);
    }
    bool complete = CheckAgari(0, winType) == 2;
    const char* shape = !complete ? "none"
                        : AgariShape == 3 ? "kokushi"
                        : ShiisanPuutaaFlag ? "shiisanpuutaa"
                        : AgariShape == 4 ? "chiitoitsu" : "standard";
    bool won = complete && CheckYaku(0, winType);
    if (!won) {
        if (r.json) out << "{\"win\": false, \"shape\": \"" << shape << "\"}\n";
        else out << "no win (shape: " << shape << (complete ? ", no yaku" : "") << ")\n";
        return 1;
    }
    const int discarder = 3;  // the seat before the winner
    winResult.winner = 0;
    winResult.payer = ron ? discarder : 0;
    winResult.isTsumo = !ron;
    CalcAgariScore();

    const YakuListRecord& y = AgariScore.yaku;
    const bool yakuman = YakumanList.count > 0;
    const int fu = RoundFu(AgariScore.totalFu);
    const std::string limit = Trimmed(AgariScore.limitName);
    const PaymentTable& p = paymentTable;
    std::vector<std::pair<std::string, int>> payments;
    if (ron) payments.push_back({"discarder", p.pay[discarder][0]});
    else if (winResult.dealerWon) payments.push_back({"each", p.pay[1][0]});
    else {
        int dealer = tableState.dealer, other = 1;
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
            for (int i = 0; i < AgariScore.fuLineCount; ++i)
                out << (i ? ", " : "") << "{\"name\": \"" << AgariScore.line[i].name << "\", \"fu\": " << AgariScore.line[i].fu << "}";
            out << "]";
        }
        out << ", \"limit\": \"" << limit << "\", \"points\": " << winResult.points << ", \"payments\": {";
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
        for (int i = 0; i < AgariScore.fuLineCount; ++i)
            out << (i ? " " : "") << AgariScore.line[i].name << AgariScore.line[i].fu;
        out << ")\n";
    }
    out << "points: " << winResult.points << " (";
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
        SetUpTable(r);
        return r.waits ? RunWaits(r, out) : RunScore(r, out);
    } catch (const BadInput& e) {
        err << "mahjong-score: " << e.message << "\n";
        return 2;
    }
}
