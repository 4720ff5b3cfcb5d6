// The game record: fixed buffers filled by the deal flow's hooks, the
// tenhou.net/6 JSON made from them at the end.
#include "table/game_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "rules/score.h"
#include "rules/tiles.h"
#include "rules/yaku.h"
#include "table/deal_events.h"
#include "table/win_yaku.h"

namespace {

// A long game (a dealer who keeps the deal through draw after draw) can
// run to thousands of deals; past these the record keeps its first deals
// and says it was cut ("cut": the deals played), so that no reader takes
// the last deal kept for the game's end.
constexpr int32_t kMaxDeals = 1024;
int32_t dealLimit = kMaxDeals;
constexpr int32_t kMaxEvents = 1 << 18;
constexpr int32_t kMaxYaku = 24;

// One entry of a player's takes or discards. The meld strings put their
// letter before tile[letterAt].
enum EventKind : uint8_t { kPlain, kRiichi, kChi, kPon, kOpenKan, kConcealedKan, kAddedKan };
enum EventList : uint8_t { kTakes, kDiscards };

struct Event {
    uint8_t player;
    uint8_t list;
    uint8_t kind;
    uint8_t letterAt;
    uint8_t tile[4];  // the format's codes; plain: 60 the drawn tile, 0 after an open kan
};

int32_t TileCount(uint8_t kind) {
    switch (kind) {
    case kChi:
    case kPon: return 3;
    case kOpenKan:
    case kConcealedKan:
    case kAddedKan: return 4;
    default: return 1;
    }
}

struct YakuEntry {
    int16_t code;
    int16_t han;
};

enum Ending : int32_t { kRunning, kWon, kDrawn };

struct DealRecord {
    int32_t header[3];  // deal index (0 = East 1), repeat counter, riichi sticks
    int32_t scores[4];
    uint8_t haipai[4][13];
    uint8_t dora[5];
    int32_t doraCount;
    uint8_t ura[5];
    int32_t uraCount;
    int32_t firstEvent, eventCount;
    int32_t ending;
    int32_t drawKind;
    int32_t tenpaiSeats;  // exhaustive draws: seats shown tenpai, -1 before the draw's window
    int32_t deltas[4];
    int32_t who, from, pao;
    char pointsText[48];
    uint8_t yakuman;
    int32_t yakuCount;
    YakuEntry yaku[kMaxYaku];
};

// A pon kept for the added kan that may extend it.
struct PonNote {
    int32_t kind;  // 0: none
    uint8_t letterAt;
    uint8_t tile[3];
};

struct GameRecord {
    int32_t firstDealer;
    int32_t lastRound;
    uint8_t kuitan;
    int32_t red[3];
    int32_t dealCount;
    int32_t eventCount;
    bool open;                // the last deal takes events
    int32_t awaitingEnd;      // the drawn deal whose payments are still to come, -1 none
    int32_t dealsPlayed;      // every deal started, recorded or not
    bool cut;                 // deals were left out: the limit, or the event pool full
    int32_t round;            // of the running deal
    PonNote pons[4][4];       // by seat
    const char* fault;        // the first invariant found broken at a deal's end
};

GameRecord game{};
DealRecord deals[kMaxDeals];
Event events[kMaxEvents];

// Our tile code as the format writes it: suits 11-19, 21-29, 31-39 from
// characters, honours 41-47 (winds, then white, green, red), red fives 51-53.
uint8_t FormatTile(int32_t code) {
    if (code == 69) return 51;
    if (code == 79) return 52;
    if (code == 89) return 53;
    const int32_t k = Kind(code);
    if (k >= 1 && k <= 29 && k % 10 != 0) return static_cast<uint8_t>(k + 10);
    if (k >= 31 && k <= 43 && k % 2 == 1) return static_cast<uint8_t>(41 + (k - 31) / 2);
    return 0;
}

int32_t PlayerOf(int32_t seat) { return (seat - game.firstDealer + 8) % 4; }

DealRecord* OpenDeal() { return game.open && game.dealCount > 0 ? &deals[game.dealCount - 1] : nullptr; }


// The pool is full: the running deal is dropped and nothing more is kept.
void DropRunningDeal() {
    DealRecord& d = deals[game.dealCount - 1];
    game.eventCount = d.firstEvent;
    --game.dealCount;
    game.open = false;
    game.cut = true;
}

void Push(int32_t seat, EventList list, EventKind kind, uint8_t letterAt, const uint8_t* tiles) {
    DealRecord* d = OpenDeal();
    if (!d) return;
    if (game.eventCount >= kMaxEvents) {
        DropRunningDeal();
        return;
    }
    Event& e = events[game.eventCount++];
    e = Event{static_cast<uint8_t>(PlayerOf(seat)), list, kind, letterAt, {0, 0, 0, 0}};
    std::memcpy(e.tile, tiles, static_cast<size_t>(TileCount(kind)));
    ++d->eventCount;
}

void PushTile(int32_t seat, EventList list, EventKind kind, uint8_t tile) {
    const uint8_t t[1] = {tile};
    Push(seat, list, kind, 0, t);
}

// Takes the seat's last take out of the deal's events.
void DropLastTake(DealRecord& d, int32_t seat) {
    const int32_t player = PlayerOf(seat);
    for (int32_t i = d.firstEvent + d.eventCount - 1; i >= d.firstEvent; --i) {
        if (events[i].player != player || events[i].list != kTakes) continue;
        std::memmove(&events[i], &events[i + 1], sizeof(Event) * static_cast<size_t>(game.eventCount - i - 1));
        --game.eventCount;
        --d.eventCount;
        return;
    }
}

void AddYaku(DealRecord& d, int32_t code, int32_t han) {
    if (d.yakuCount < kMaxYaku) d.yaku[d.yakuCount++] = YakuEntry{static_cast<int16_t>(code), static_cast<int16_t>(han)};
}

// "30符2飜2900点", "満貫2000-4000点", "30符2飜1000点∀" (each of three pays).
void WritePointsText(DealRecord& d, const DealEvent& e) {
    const int32_t points = e.points;
    const int32_t m = e.dealerWon ? 12000 : 8000;
    char value[32];
    const TsumoShares share = TsumoSharesOf(points, e.dealerWon);
    if (!e.tsumo)
        std::snprintf(value, sizeof value, "%d点", points);
    else if (e.dealerWon)
        std::snprintf(value, sizeof value, "%d点∀", share.fromChild);
    else
        std::snprintf(value, sizeof value, "%d-%d点", share.fromChild, share.fromDealer);
    const char* limit = points >= 4 * m ? "役満"
                        : points >= 3 * m ? "三倍満"
                        : points >= 2 * m ? "倍満"
                        : 2 * points >= 3 * m ? "跳満"
                        : points >= m ? "満貫"
                                      : nullptr;
    if (limit)
        std::snprintf(d.pointsText, sizeof d.pointsText, "%s%s", limit, value);
    else
        std::snprintf(d.pointsText, sizeof d.pointsText, "%d符%d飜%s", e.fu, e.han, value);
}

void AddYakuList(DealRecord& d, const DealEvent& e) {
    const WinYakuList l = SplitWinYaku(e, game.round);
    d.yakuman = l.yakuman;
    for (int32_t i = 0; i < l.count; ++i) AddYaku(d, l.entry[i].code, l.entry[i].han);
}

// --- JSON ---------------------------------------------------------------

// The viewers' spelling of the judge's standard yaku; the local ones keep
// the judge's names.
const char* ViewerName(int32_t code) {
    static const char* const kSeatWinds[4] = {"自風 東", "自風 南", "自風 西", "自風 北"};
    static const char* const kRoundWinds[4] = {"場風 東", "場風 南", "場風 西", "場風 北"};
    if (code >= kWinSeatWind && code < kWinRoundWind) return kSeatWinds[code - kWinSeatWind];
    if (code >= kWinRoundWind && code < kWinDragon) return kRoundWinds[code - kWinRoundWind];
    switch (code) {
    case kYakuRiichi: return "立直";
    case kYakuTsumo: return "門前清自摸和";
    case kYakuPinfu: return "平和";
    case kYakuTanyao: return "断幺九";
    case kYakuIipeikou: return "一盃口";
    case kYakuHaitei: return "海底摸月";
    case kYakuHoutei: return "河底撈魚";
    case kYakuRinshan: return "嶺上開花";
    case kYakuChankan: return "槍槓";
    case kYakuSanshoku: return "三色同順";
    case kYakuIttsu: return "一気通貫";
    case kYakuChanta: return "混全帯幺九";
    case kYakuToitoi: return "対々和";
    case kYakuDoubleRiichi: return "両立直";
    case kYakuChiitoitsu: return "七対子";
    case kYakuSanankou: return "三暗刻";
    case kYakuHonroutou: return "混老頭";
    case kYakuSankantsu: return "三槓子";
    case kYakuSanshokuDoukou: return "三色同刻";
    case kYakuHonitsu: return "混一色";
    case kYakuJunchan: return "純全帯幺九";
    case kYakuRyanpeikou: return "二盃口";
    case kYakuShousangen: return "小三元";
    case kYakuChinitsu: return "清一色";
    case kYakuKokushi: return "国士無双";
    case kYakuSuuankou: return "四暗刻";
    case kYakuDaisangen: return "大三元";
    case kYakuDaisuushii: return "大四喜";
    case kYakuShousuushii: return "小四喜";
    case kYakuTenhou: return "天和";
    case kYakuChiihou: return "地和";
    case kYakuTsuuiisou: return "字一色";
    case kYakuRyuuiisou: return "緑一色";
    case kYakuChuuren: return "九蓮宝燈";
    case kYakuChinroutou: return "清老頭";
    case kYakuSuukantsu: return "四槓子";
    case kYakuIppatsu: return "一発";
    case kYakuRenhou: return "人和";
    case kWinDragon: return "役牌 白";
    case kWinDragon + 1: return "役牌 發";
    case kWinDragon + 2: return "役牌 中";
    case kWinDora: return "ドラ";
    case kWinAkaDora: return "赤ドラ";
    case kWinUraDora: return "裏ドラ";
    case kWinYakuhaiWhole: return "役牌";
    default: break;
    }
    return code >= 0 && code < 50 ? YakuTable[code].name : "";
}

void AppendInt(std::string& out, int32_t v) { out += std::to_string(v); }

void AppendString(std::string& out, const char* s) {
    out += '"';
    for (; s && *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

template <class T>
void AppendInts(std::string& out, const T* v, int32_t n) {
    out += '[';
    for (int32_t i = 0; i < n; ++i) {
        if (i) out += ',';
        AppendInt(out, static_cast<int32_t>(v[i]));
    }
    out += ']';
}

void AppendEvent(std::string& out, const Event& e) {
    if (e.kind == kPlain) {
        AppendInt(out, e.tile[0]);
        return;
    }
    static const char kLetter[] = {0, 'r', 'c', 'p', 'm', 'a', 'k'};
    out += '"';
    for (int32_t i = 0; i < TileCount(e.kind); ++i) {
        if (i == e.letterAt) out += kLetter[e.kind];
        AppendInt(out, e.tile[i]);
    }
    out += '"';
}

void AppendList(std::string& out, const DealRecord& d, int32_t player, EventList list) {
    out += '[';
    bool first = true;
    for (int32_t i = d.firstEvent; i < d.firstEvent + d.eventCount; ++i) {
        const Event& e = events[i];
        if (e.player != player || e.list != list) continue;
        if (!first) out += ',';
        first = false;
        AppendEvent(out, e);
    }
    out += ']';
}

void AppendResult(std::string& out, const DealRecord& d) {
    static const char* const kDrawNames[6] = {"流局", "九種九牌", "四風連打", "四槓散了", "四家立直", "三家和了"};
    out += '[';
    if (d.ending == kDrawn) {
        // An exhaustive draw that moves no points has the viewers' own names.
        if (d.drawKind == 0 && (d.tenpaiSeats == 0 || d.tenpaiSeats == 4)) {
            AppendString(out, d.tenpaiSeats == 4 ? "全員聴牌" : "全員不聴");
            out += ']';
            return;
        }
        AppendString(out, kDrawNames[d.drawKind >= 0 && d.drawKind < 6 ? d.drawKind : 0]);
        if (d.drawKind == 0) {
            out += ',';
            AppendInts(out, d.deltas, 4);
        }
        out += ']';
        return;
    }
    AppendString(out, "和了");
    out += ',';
    AppendInts(out, d.deltas, 4);
    out += ",[";
    AppendInt(out, d.who);
    out += ',';
    AppendInt(out, d.from);
    out += ',';
    AppendInt(out, d.pao);
    out += ',';
    AppendString(out, d.pointsText);
    for (int32_t i = 0; i < d.yakuCount; ++i) {
        char text[96];
        const YakuEntry& y = d.yaku[i];
        if (d.yakuman)
            std::snprintf(text, sizeof text, "%s(役満)", ViewerName(y.code));
        else
            std::snprintf(text, sizeof text, "%s(%d飜)", ViewerName(y.code), y.han);
        out += ',';
        AppendString(out, text);
    }
    out += "]]";
}

void AppendDeal(std::string& out, const DealRecord& d) {
    out += '[';
    AppendInts(out, d.header, 3);
    out += ',';
    AppendInts(out, d.scores, 4);
    out += ',';
    AppendInts(out, d.dora, d.doraCount);
    out += ',';
    AppendInts(out, d.ura, d.uraCount);
    for (int32_t p = 0; p < 4; ++p) {
        out += ',';
        AppendInts(out, d.haipai[p], 13);
        out += ',';
        AppendList(out, d, p, kTakes);
        out += ',';
        AppendList(out, d, p, kDiscards);
    }
    out += ',';
    AppendResult(out, d);
    out += ']';
}

}  // namespace

namespace {

void OnGameStart(const DealEvent& e) {
    game = GameRecord{};
    game.awaitingEnd = -1;
    const OptionRecord& o = e.rules ? *e.rules : optionRecord;
    game.lastRound = o.LastRound;
    game.kuitan = o.Kuitan;
    game.red[0] = o.RedManCount;
    game.red[1] = o.RedPinCount;
    game.red[2] = o.RedSouCount;
}

void OnDealStart(const DealEvent& e) {
    game.open = false;
    game.awaitingEnd = -1;
    ++game.dealsPlayed;
    if (game.dealCount >= dealLimit || game.cut) {
        game.cut = true;
        return;
    }
    DealRecord& d = deals[game.dealCount++];
    d = DealRecord{};
    game.open = true;
    game.firstDealer = e.firstDealer;
    game.round = e.round;
    d.header[0] = e.round * 4 + e.dealNumber - 1;
    d.header[1] = e.repeatCounter;
    d.header[2] = e.riichiSticks;
    d.dora[d.doraCount++] = FormatTile(e.doraIndicator);
    d.firstEvent = game.eventCount;
    std::memset(game.pons, 0, sizeof game.pons);
    for (int32_t seat = 0; seat < 4; ++seat) {
        const int32_t p = PlayerOf(seat);
        d.scores[p] = e.scores[seat];
        for (int32_t i = 0; i < 13; ++i) d.haipai[p][i] = FormatTile(e.hands[seat][i]);
    }
}

void OnDraw(const DealEvent& e) { PushTile(e.seat, kTakes, kPlain, FormatTile(e.tile)); }

void OnDiscard(const DealEvent& e) {
    PushTile(e.seat, kDiscards, e.riichi ? kRiichi : kPlain, e.tsumogiri ? 60 : FormatTile(e.tile));
}

void OnCall(const DealEvent& e) {
    const int32_t seat = e.seat;
    const uint8_t c = FormatTile(e.tile);
    if (e.kind == DealEventKind::Chi) {
        const uint8_t tiles[3] = {c, FormatTile(e.meld[0]), FormatTile(e.meld[1])};
        Push(seat, kTakes, kChi, 0, tiles);
        return;
    }
    // The letter and the called tile stand where the discarder sits: first
    // from the left (the previous seat), second from across, last from the right.
    const bool kan = e.kind == DealEventKind::OpenKan;
    const int32_t n = kan ? 4 : 3;
    const int32_t relative = (e.from - seat + 4) % 4;
    const uint8_t at = static_cast<uint8_t>(relative == 3 ? 0 : relative == 2 ? 1 : n - 1);
    uint8_t tiles[4] = {};
    for (int32_t i = 0, h = 0; i < n; ++i) tiles[i] = i == at ? c : FormatTile(e.meld[h++]);
    if (kan) {
        Push(seat, kTakes, kOpenKan, at, tiles);
        PushTile(seat, kDiscards, kPlain, 0);
        return;
    }
    Push(seat, kTakes, kPon, at, tiles);
    for (PonNote& pon : game.pons[seat])
        if (pon.kind == 0) {
            pon.kind = Kind(e.tile);
            pon.letterAt = at;
            std::memcpy(pon.tile, tiles, 3);
            break;
        }
}

void OnConcealedKan(const DealEvent& e) {
    uint8_t tiles[4];
    for (int32_t i = 0; i < 4; ++i) tiles[i] = FormatTile(e.meld[i]);
    Push(e.seat, kDiscards, kConcealedKan, 3, tiles);
}

void OnAddedKan(const DealEvent& e) {
    // The pon's string with "k" and the added tile where its "p" stood.
    for (const PonNote& pon : game.pons[e.seat]) {
        if (pon.kind != Kind(e.tile)) continue;
        uint8_t tiles[4];
        for (int32_t i = 0, j = 0; i < 4; ++i) tiles[i] = i == pon.letterAt ? FormatTile(e.tile) : pon.tile[j++];
        Push(e.seat, kDiscards, kAddedKan, pon.letterAt, tiles);
        return;
    }
}

void OnNewDora(const DealEvent& e) {
    DealRecord* d = OpenDeal();
    if (d && d->doraCount < 5) d->dora[d->doraCount++] = FormatTile(e.tile);
}

void NoteFault(const DealEvent& e) {
    if (!game.fault) game.fault = e.fault;
}

void OnWin(const DealEvent& e) {
    DealRecord* d = OpenDeal();
    if (!d) return;
    // The game draws an added kan's replacement before the others may rob
    // it; viewers expect no draw when they do.
    if (e.robbedKan) DropLastTake(*d, e.from);
    NoteFault(e);
    game.open = false;
    d->ending = kWon;
    for (int32_t s = 0; s < 4; ++s) d->deltas[PlayerOf(s)] = e.deltas[s];
    d->who = PlayerOf(e.seat);
    d->from = PlayerOf(e.from);
    d->pao = PlayerOf(e.responsible);
    for (int32_t i = 0; i < e.uraIndicatorCount && i < 5 && d->uraCount < 5; ++i)
        d->ura[d->uraCount++] = FormatTile(e.uraIndicators[i]);
    WritePointsText(*d, e);
    AddYakuList(*d, e);
}

void OnDrawnDeal(const DealEvent& e) {
    DealRecord* d = OpenDeal();
    if (!d) return;
    NoteFault(e);
    game.open = false;
    d->ending = kDrawn;
    d->drawKind = static_cast<int32_t>(e.drawKind);
    d->tenpaiSeats = -1;
    game.awaitingEnd = game.dealCount - 1;
}

// Only the drawn deal just recorded takes its payments: a deal past the
// record's end never writes over the last one kept.
void OnDealEnd(const DealEvent& e) {
    const int32_t at = game.awaitingEnd;
    game.awaitingEnd = -1;
    if (game.open || at < 0 || at >= game.dealCount || !e.drawn) return;
    DealRecord& d = deals[at];
    if (d.ending != kDrawn) return;
    d.tenpaiSeats = 0;
    for (int32_t s = 0; s < 4; ++s) d.tenpaiSeats += e.tenpai[s] ? 1 : 0;
    for (int32_t s = 0; s < 4; ++s) d.deltas[PlayerOf(s)] = e.deltas[s];
}

void OnDealEvent(const DealEvent& e, void*) {
    // A recorded deal played on is practice, not a game: it would stand in
    // the statistics as a deal the player never played.
    if (e.continued) return;
    switch (e.kind) {
    case DealEventKind::GameStart: OnGameStart(e); break;
    case DealEventKind::DealStart: OnDealStart(e); break;
    case DealEventKind::Draw: OnDraw(e); break;
    case DealEventKind::Discard: OnDiscard(e); break;
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan: OnCall(e); break;
    case DealEventKind::ConcealedKan: OnConcealedKan(e); break;
    case DealEventKind::AddedKan: OnAddedKan(e); break;
    case DealEventKind::NewDora: OnNewDora(e); break;
    case DealEventKind::Win: OnWin(e); break;
    case DealEventKind::DrawnDeal: OnDrawnDeal(e); break;
    case DealEventKind::DealEnd: OnDealEnd(e); break;
    default: break;
    }
}

}  // namespace

void AttachGameLog() { AddDealListener(OnDealEvent); }

void GameLogClear() {
    game = GameRecord{};
    game.awaitingEnd = -1;
}

int32_t GameLogCutAt() { return game.cut ? game.dealsPlayed : 0; }

void GameLogLimitDeals(int32_t deals) { dealLimit = deals > 0 && deals < kMaxDeals ? deals : kMaxDeals; }

int32_t GameLogDealCount() { return game.dealCount; }

const char* GameLogFault() { return game.fault; }

int32_t GameLogFinishedDealCount() {
    int32_t n = 0;
    for (int32_t i = 0; i < game.dealCount; ++i) n += deals[i].ending != kRunning;
    return n;
}

namespace {

// Formats into out, emptied first; its capacity is kept.
void FormatGameLog(std::string& out, const char* const names[4], const char* subtitle) {
    out.clear();
    // Viewers know East and East-South games only: a longer game is shown
    // as East-South and says its length in the title.
    const bool longGame = game.lastRound >= 2;
    out += "{\"title\":[";
    AppendString(out, longGame ? "雀荘「青嵐亭」 一荘戦" : "雀荘「青嵐亭」");
    out += ',';
    AppendString(out, subtitle);
    out += "],\"name\":[";
    for (int32_t p = 0; p < 4; ++p) {
        const int32_t seat = (game.firstDealer + p) % 4;
        const char* name = names && names[seat] ? names[seat] : seat == 0 ? kRecordPlayerName : "";
        if (p) out += ',';
        AppendString(out, name);
    }
    const int32_t reds = game.red[0] + game.red[1] + game.red[2];
    char disp[16];
    std::snprintf(disp, sizeof disp, "%s%s%s", game.lastRound == 0 ? "東" : "南", game.kuitan ? "喰" : "",
                  reds ? "赤" : "");
    out += "],\"rule\":{\"disp\":";
    AppendString(out, disp);
    out += ",\"aka\":";
    AppendInt(out, reds ? 1 : 0);
    for (int32_t i = 0; i < 3; ++i) {
        out += ",\"aka5";
        AppendInt(out, i + 1);
        out += "\":";
        AppendInt(out, game.red[i]);
    }
    out += '}';
    if (game.fault) {
        out += ",\"fault\":";
        AppendString(out, game.fault);
    }
    if (game.cut) {
        out += ",\"cut\":";
        AppendInt(out, game.dealsPlayed);
    }
    out += ",\"log\":[";
    bool first = true;
    for (int32_t i = 0; i < game.dealCount; ++i) {
        if (deals[i].ending == kRunning) continue;
        if (!first) out += ',';
        first = false;
        AppendDeal(out, deals[i]);
    }
    out += "]}\n";
}

// The longest record the buffers can hold: every deal with its most yaku,
// every event a kan ("k" and four tiles, quoted, a comma).
constexpr size_t kLongestRecord = 8192 + size_t(kMaxDeals) * 4096 + size_t(kMaxEvents) * 12;

// Where the app formats the record: reserved at start-up, so that writing
// it in the frame the game ends allocates nothing.
std::string& FormatBuffer() {
    static std::string buffer;
    return buffer;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void GameLogReserve() { FormatBuffer().reserve(kLongestRecord); }

std::string GameLogJson(const char* const names[4], const char* subtitle) {
    std::string out;
    out.reserve(1024 + static_cast<size_t>(game.dealCount) * 900);
    FormatGameLog(out, names, subtitle);
    return out;
}


bool WriteGameLog(const char* path, const char* const names[4], const char* subtitle) {
    char temporary[4096];
    if (!path || !*path || std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", path) >= int(sizeof temporary)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::string& json = FormatBuffer();
    FormatGameLog(json, names, subtitle);
    // Plain system calls: a stdio stream would allocate its buffer. A new
    // file of our own name (made exclusively, so never through a link someone
    // left there), on the disk before the rename: a crash leaves the old
    // record or the new one whole.
    const int fd = mkostemp(temporary, O_CLOEXEC);
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, json.data(), json.size()) && fsync(fd) == 0;
    int why = errno;
    if (close(fd) != 0 && written) written = false, why = errno;
    if (!written || std::rename(temporary, path) != 0) {
        if (written) why = errno;
        unlink(temporary);
        errno = why;  // the caller names the reason
        return false;
    }
    return true;
}
