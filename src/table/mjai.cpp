#include "table/mjai.h"

#include "rules/yaku.h"
#include "table/json.h"
#include "table/win_yaku.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kHonourNames[7] = {"E", "S", "W", "N", "P", "F", "C"};
const char* const kSuitNames[3][10] = {
    {"", "1m", "2m", "3m", "4m", "5m", "6m", "7m", "8m", "9m"},
    {"", "1p", "2p", "3p", "4p", "5p", "6p", "7p", "8p", "9p"},
    {"", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s"},
};

void Key(std::string& out, const char* key) {
    out += ",\"";
    out += key;
    out += "\":";
}

void Int(std::string& out, const char* key, long v) {
    Key(out, key);
    out += std::to_string(v);
}

void Tile(std::string& out, const char* key, int32_t code) {
    Key(out, key);
    out += '"';
    out += MjaiTileName(code);
    out += '"';
}

void Tiles(std::string& out, const char* key, const int32_t* tiles, int n) {
    Key(out, key);
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        out += '"';
        out += MjaiTileName(tiles[i]);
        out += '"';
    }
    out += ']';
}

void Begin(std::string& out, const char* type) {
    out += "{\"type\":\"";
    out += type;
    out += '"';
}

void End(std::string& out) { out += "}\n"; }

void Escaped(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

const char* DrawReason(DrawKind k) {
    switch (k) {
    case DrawKind::NineTerminals: return "kyushukyuhai";
    case DrawKind::FourWinds: return "sufonrenta";
    case DrawKind::FourKans: return "suukaikan";
    case DrawKind::FourRiichi: return "suuchareach";
    case DrawKind::ThreeRons: return "sanchaho";
    default: return "fanpai";
    }
}

// The protocol's names of the yaku; this game's local yaku in the same style.
const char* MjaiYakuName(int32_t code) {
    if (code >= kWinSeatWind && code < kWinRoundWind) return "jikaze";
    if (code >= kWinRoundWind && code < kWinDragon) return "bakaze";
    switch (code) {
    case kWinDragon:
    case kWinDragon + 1:
    case kWinDragon + 2:
    case kWinYakuhaiWhole: return "sangenpai";
    case kWinDora: return "dora";
    case kWinAkaDora: return "akadora";
    case kWinUraDora: return "uradora";
    case kYakuRiichi: return "reach";
    case kYakuTsumo: return "menzenchin_tsumoho";
    case kYakuPinfu: return "pinfu";
    case kYakuTanyao: return "tanyaochu";
    case kYakuIipeikou: return "ipeko";
    case kYakuHaitei: return "haiteiraoyue";
    case kYakuHoutei: return "hoteiraoyui";
    case kYakuRinshan: return "rinshankaiho";
    case kYakuChankan: return "chankan";
    case kYakuSanshoku: return "sanshokudojun";
    case kYakuIttsu: return "ikkitsukan";
    case kYakuChanta: return "honchantaiyao";
    case kYakuToitoi: return "toitoiho";
    case kYakuDoubleRiichi: return "double_reach";
    case kYakuChiitoitsu: return "chitoitsu";
    case kYakuSanankou: return "sananko";
    case kYakuHonroutou: return "honroto";
    case kYakuSankantsu: return "sankantsu";
    case kYakuSanshokuDoukou: return "sanshokudoko";
    case kYakuHonitsu: return "honiso";
    case kYakuJunchan: return "junchantaiyao";
    case kYakuRyanpeikou: return "ryanpeko";
    case kYakuShousangen: return "shosangen";
    case kYakuNagashi: return "nagashimangan";
    case kYakuChinitsu: return "chiniso";
    case kYakuKokushi: return "kokushimuso";
    case kYakuSuuankou: return "suanko";
    case kYakuDaisangen: return "daisangen";
    case kYakuDaisuushii: return "daisushi";
    case kYakuShousuushii: return "shosushi";
    case kYakuTenhou: return "tenho";
    case kYakuChiihou: return "chiho";
    case kYakuTsuuiisou: return "tsuiso";
    case kYakuRyuuiisou: return "ryuiso";
    case kYakuChuuren: return "churenpoton";
    case kYakuChinroutou: return "chinroto";
    case kYakuSuukantsu: return "sukantsu";
    case kYakuIppatsu: return "ippatsu";
    case kYakuRenhou: return "renho";
    case kYakuShiisanPuutaa: return "shisanputa";
    case kYakuSanrenkou: return "sanrenko";
    case kYakuSuurenkou: return "surenko";
    case kYakuDaisharin: return "daisharin";
    case kYakuParenchan: return "parenchan";
    default: return "yaku";
    }
}

// --- reading ---------------------------------------------------------------

int IntOf(const Json* j, int fallback) { return j && j->type == Json::kNumber ? static_cast<int>(j->number) : fallback; }

bool TileOf(const Json* j, int32_t& code) {
    if (!j || j->type != Json::kString) return false;
    code = MjaiTileCode(j->text);
    return code != 0 || j->text == "?";
}

std::vector<int32_t> TileList(const Json* j) {
    std::vector<int32_t> v;
    if (!j || j->type != Json::kArray) return v;
    for (const Json& t : j->items) v.push_back(t.type == Json::kString ? MjaiTileCode(t.text) : -1);
    return v;
}

std::vector<int32_t> IntList(const Json* j) {
    std::vector<int32_t> v;
    if (!j || j->type != Json::kArray) return v;
    for (const Json& t : j->items) v.push_back(static_cast<int32_t>(t.number));
    return v;
}

bool FromJson(const Json& j, MjaiMessage& m, std::string* error) {
    if (j.type != Json::kObject) {
        if (error) *error = "not a JSON object";
        return false;
    }
    const Json* type = j.Get("type");
    if (!type || type->type != Json::kString) {
        if (error) *error = "no \"type\"";
        return false;
    }
    m.type = type->text;
    m.actor = IntOf(j.Get("actor"), -1);
    m.target = IntOf(j.Get("target"), -1);
    m.id = IntOf(j.Get("id"), -1);
    m.hasPai = TileOf(j.Get("pai"), m.pai);
    if (j.Get("pai") && !m.hasPai) {
        if (error) *error = "\"pai\" names no tile";
        return false;
    }
    const Json* tg = j.Get("tsumogiri");
    m.tsumogiri = tg && tg->type == Json::kBool && tg->number;
    m.consumed = TileList(j.Get("consumed"));
    for (int32_t t : m.consumed)
        if (t <= 0) {
            if (error) *error = "\"consumed\" names no tile";
            return false;
        }
    if (const Json* b = j.Get("bakaze"); b && b->type == Json::kString) m.bakaze = b->text;
    m.kyoku = IntOf(j.Get("kyoku"), 0);
    m.honba = IntOf(j.Get("honba"), 0);
    m.kyotaku = IntOf(j.Get("kyotaku"), 0);
    m.oya = IntOf(j.Get("oya"), 0);
    TileOf(j.Get("dora_marker"), m.doraMarker);
    if (const Json* t = j.Get("tehais"); t && t->type == Json::kArray)
        for (const Json& h : t->items) m.tehais.push_back(TileList(&h));
    m.scores = IntList(j.Get("scores"));
    m.deltas = IntList(j.Get("deltas"));
    m.uraMarkers = TileList(j.Get("uradora_markers"));
    m.horaTehais = TileList(j.Get("hora_tehais"));
    if (const Json* p = j.Get("possible_actions"); p && p->type == Json::kArray)
        for (const Json& a : p->items) {
            MjaiMessage action;
            if (FromJson(a, action, nullptr)) m.possibleActions.push_back(std::move(action));
        }
    return true;
}

}  // namespace

const char* MjaiTileName(int32_t code) {
    if (code == 69) return "5mr";
    if (code == 79) return "5pr";
    if (code == 89) return "5sr";
    const int32_t k = code & 0x3f;
    if (code == 0 || code > 0x7f) return "?";
    if (k >= 1 && k <= 29 && k % 10 != 0) return kSuitNames[k / 10][k % 10];
    if (k >= 31 && k <= 43 && k % 2 == 1) return kHonourNames[(k - 31) / 2];
    return "?";
}

int32_t MjaiTileCode(const std::string& name) {
    if (name == "5mr") return 69;
    if (name == "5pr") return 79;
    if (name == "5sr") return 89;
    for (int i = 0; i < 7; ++i)
        if (name == kHonourNames[i]) return 31 + 2 * i;
    if (name.size() == 2 && name[0] >= '1' && name[0] <= '9') {
        const int32_t n = name[0] - '0';
        if (name[1] == 'm') return n;
        if (name[1] == 'p') return 10 + n;
        if (name[1] == 's') return 20 + n;
    }
    return 0;
}

void MjaiWriter::SetNames(const char* const names[4]) {
    for (int s = 0; s < 4; ++s) names_[s] = names && names[s] ? names[s] : "";
}

void MjaiWriter::Scores(const int32_t bySeat[4], const char* key, std::string& out) const {
    Key(out, key);
    out += '[';
    for (int p = 0; p < 4; ++p) {
        if (p) out += ',';
        out += std::to_string(bySeat[Seat(p)]);
    }
    out += ']';
}

void MjaiWriter::Write(const DealEvent& e, std::string& out) {
    if (view_ < 0) {
        if (e.kind == DealEventKind::Draw && e.replacement) {
            heldDraw_.clear();
            heldDora_.clear();
            WriteEvent(e, heldDraw_);
            return;
        }
        if (e.kind == DealEventKind::NewDora && !heldDraw_.empty()) {
            WriteEvent(e, heldDora_);
            return;
        }
        if (!heldDraw_.empty()) {
            // A robbed kan keeps its indicator (it was turned at once) and
            // loses the replacement draw.
            out += heldDora_;
            if (!(e.kind == DealEventKind::Win && e.robbedKan)) out += heldDraw_;
            heldDraw_.clear();
            heldDora_.clear();
        }
    }
    WriteEvent(e, out);
}

void MjaiWriter::WriteEvent(const DealEvent& e, std::string& out) {
    const int a = e.seat >= 0 && e.seat < 4 ? Player(e.seat) : -1;
    switch (e.kind) {
    case DealEventKind::GameStart:
        gameStarted_ = false;
        ownReachTold_ = false;
        break;
    case DealEventKind::DealStart: {
        firstDealer_ = e.firstDealer;
        if (!gameStarted_) {
            gameStarted_ = true;
            Begin(out, "start_game");
            if (view_ >= 0) Int(out, "id", Player(view_));
            Key(out, "names");
            out += '[';
            for (int p = 0; p < 4; ++p) {
                if (p) out += ',';
                Escaped(out, names_[Seat(p)]);
            }
            out += ']';
            End(out);
        }
        for (int s = 0; s < 4; ++s) scores_[s] = e.scores[s], ponCount_[s] = 0, handCount_[s] = 13;
        round_ = e.round & 3;
        declarer_ = -1;
        ownReachTold_ = false;
        Begin(out, "start_kyoku");
        Key(out, "bakaze");
        out += '"';
        out += kHonourNames[e.round & 3];
        out += '"';
        Int(out, "kyoku", e.dealNumber);
        Int(out, "honba", e.repeatCounter);
        Int(out, "kyotaku", e.riichiSticks);
        Int(out, "oya", Player(e.dealer));
        Tile(out, "dora_marker", e.doraIndicator);
        Scores(e.scores, "scores", out);
        Key(out, "tehais");
        out += '[';
        for (int p = 0; p < 4; ++p) {
            if (p) out += ',';
            out += '[';
            for (int i = 0; i < 13; ++i) {
                if (i) out += ',';
                out += '"';
                out += MjaiTileName(e.hands[Seat(p)][i]);
                out += '"';
            }
            out += ']';
        }
        out += ']';
        End(out);
        break;
    }
    case DealEventKind::Draw:
        if (e.seat >= 0 && e.seat < 4) ++handCount_[e.seat];
        Begin(out, "tsumo");
        Int(out, "actor", a);
        Tile(out, "pai", e.tile);
        End(out);
        break;
    case DealEventKind::Discard:
        if (e.seat >= 0 && e.seat < 4) --handCount_[e.seat];
        if (e.riichi && !(e.seat == view_ && ownReachTold_)) {
            Begin(out, "reach");
            Int(out, "actor", a);
            End(out);
        }
        if (e.riichi && e.seat == view_) ownReachTold_ = false;
        Begin(out, "dahai");
        Int(out, "actor", a);
        Tile(out, "pai", e.tile);
        Key(out, "tsumogiri");
        out += e.tsumogiri ? "true" : "false";
        End(out);
        break;
    case DealEventKind::Chi:
    case DealEventKind::Pon:
    case DealEventKind::OpenKan: {
        const bool kan = e.kind == DealEventKind::OpenKan;
        if (e.seat >= 0 && e.seat < 4) handCount_[e.seat] -= kan ? 3 : 2;
        Begin(out, e.kind == DealEventKind::Chi ? "chi" : kan ? "daiminkan" : "pon");
        Int(out, "actor", a);
        Int(out, "target", Player(e.from));
        Tile(out, "pai", e.tile);
        Tiles(out, "consumed", e.meld, kan ? 3 : 2);
        End(out);
        if (e.kind == DealEventKind::Pon && ponCount_[e.seat] < 4) {
            int32_t* pon = pons_[e.seat][ponCount_[e.seat]++];
            pon[0] = e.meld[0], pon[1] = e.meld[1], pon[2] = e.tile;
        }
        break;
    }
    case DealEventKind::AddedKan: {
        if (e.seat >= 0 && e.seat < 4) --handCount_[e.seat];
        int32_t consumed[3] = {e.tile & 0x3f, e.tile & 0x3f, e.tile & 0x3f};
        for (int i = 0; i < ponCount_[e.seat]; ++i)
            if ((pons_[e.seat][i][0] & 0x3f) == (e.tile & 0x3f)) std::memcpy(consumed, pons_[e.seat][i], sizeof consumed);
        Begin(out, "kakan");
        Int(out, "actor", a);
        Tile(out, "pai", e.tile);
        Tiles(out, "consumed", consumed, 3);
        End(out);
        break;
    }
    case DealEventKind::ConcealedKan:
        if (e.seat >= 0 && e.seat < 4) handCount_[e.seat] -= 4;
        Begin(out, "ankan");
        Int(out, "actor", a);
        Tiles(out, "consumed", e.meld, 4);
        End(out);
        break;
    case DealEventKind::NewDora:
        Begin(out, "dora");
        Tile(out, "dora_marker", e.tile);
        End(out);
        break;
    case DealEventKind::RiichiAccepted: {
        int32_t deltas[4] = {};
        deltas[e.seat] = -1000;
        for (int s = 0; s < 4; ++s) scores_[s] = e.scores[s];
        Begin(out, "reach_accepted");
        Int(out, "actor", a);
        Scores(deltas, "deltas", out);
        Scores(scores_, "scores", out);
        End(out);
        break;
    }
    case DealEventKind::Win: {
        for (int s = 0; s < 4; ++s) scores_[s] += e.deltas[s];
        Begin(out, "hora");
        Int(out, "actor", a);
        Int(out, "target", Player(e.from));
        Tile(out, "pai", e.tile);
        Tiles(out, "uradora_markers", e.uraIndicators, e.uraIndicatorCount);
        // The concealed tiles: after a tsumo the drawn one last, after a ron without the tile won on.
        Tiles(out, "hora_tehais", e.winHand, e.tsumo ? e.winHandCount : e.winHandCount - 1);
        Key(out, "yakus");
        out += '[';
        const WinYakuList yaku = SplitWinYaku(e, round_);
        for (int32_t i = 0; i < yaku.count; ++i) {
            out += i ? ",[\"" : "[\"";
            out += MjaiYakuName(yaku.entry[i].code);
            out += "\",";
            out += std::to_string(yaku.entry[i].han);
            out += ']';
        }
        out += ']';
        Int(out, "fu", e.fu);
        Int(out, "fan", e.han);
        Int(out, "hora_points", e.points);
        Scores(e.deltas, "deltas", out);
        Scores(scores_, "scores", out);
        End(out);
        break;
    }
    case DealEventKind::DrawnDeal:
        drawKind_ = e.drawKind;
        declarer_ = e.seat;
        break;
    case DealEventKind::DealEnd:
        // The event's scores stand before the payments are made.
        if (e.drawn) {
            for (int s = 0; s < 4; ++s) scores_[s] += e.deltas[s];
            Begin(out, "ryukyoku");
            if (declarer_ >= 0) Int(out, "actor", Player(declarer_));
            Key(out, "reason");
            out += '"';
            out += DrawReason(drawKind_);
            out += '"';
            // The hands shown: a tenpai seat's tiles, the others' hidden.
            Key(out, "tehais");
            out += '[';
            for (int p = 0; p < 4; ++p) {
                const int s = Seat(p);
                out += p ? ",[" : "[";
                int n = 0;
                while (e.tenpai[s] && n < 14 && e.hands[s][n]) ++n;
                if (e.tenpai[s]) {
                    for (int i = 0; i < n; ++i) out += (i ? ",\"" : "\"") + std::string(MjaiTileName(e.hands[s][i])) + "\"";
                } else {
                    for (int i = 0; i < handCount_[s] && i < 14; ++i) out += i ? ",\"?\"" : "\"?\"";
                }
                out += ']';
            }
            out += ']';
            Key(out, "tenpais");
            out += '[';
            for (int p = 0; p < 4; ++p) out += (p ? "," : ""), out += e.tenpai[Seat(p)] ? "true" : "false";
            out += ']';
            Scores(e.deltas, "deltas", out);
            Scores(scores_, "scores", out);
            End(out);
        }
        Begin(out, "end_kyoku");
        End(out);
        break;
    case DealEventKind::GameEnd:
        Begin(out, "end_game");
        Scores(e.scores, "scores", out);
        End(out);
        break;
    }
}

bool ParseMjai(const std::string& line, MjaiMessage& out, std::string* error) {
    const std::optional<Json> parsed = ParseJson(line, error);
    if (!parsed) return false;
    const Json& j = *parsed;
    out = MjaiMessage{};
    return FromJson(j, out, error);
}

bool ParseMjaiBatch(const std::string& text, std::vector<MjaiMessage>& out, std::string* error) {
    const std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return false;
    const Json& j = *parsed;
    out.clear();
    if (j.type == Json::kObject) {
        out.emplace_back();
        return FromJson(j, out.back(), error);
    }
    if (j.type != Json::kArray) {
        if (error) *error = "neither an array nor an object";
        return false;
    }
    for (const Json& item : j.items) {
        out.emplace_back();
        if (!FromJson(item, out.back(), error)) return false;
    }
    return true;
}

bool MjaiToDealEvent(const MjaiMessage& m, DealEvent& e) {
    e = DealEvent{};
    e.seat = static_cast<int8_t>(m.actor >= 0 && m.actor < 4 ? m.actor : -1);
    e.tile = m.pai;
    const std::string& t = m.type;
    auto meld = [&](int n) {
        for (int i = 0; i < n && i < static_cast<int>(m.consumed.size()); ++i) e.meld[i] = m.consumed[static_cast<size_t>(i)];
    };
    if (t == "start_kyoku") {
        e.kind = DealEventKind::DealStart;
        e.round = m.bakaze == "S" ? 1 : m.bakaze == "W" ? 2 : m.bakaze == "N" ? 3 : 0;
        e.dealNumber = m.kyoku;
        e.repeatCounter = m.honba;
        e.riichiSticks = m.kyotaku;
        e.dealer = m.oya;
        e.doraIndicator = m.doraMarker;
        for (size_t s = 0; s < 4 && s < m.tehais.size(); ++s)
            for (size_t i = 0; i < 13 && i < m.tehais[s].size(); ++i) e.hands[s][i] = m.tehais[s][i];
        for (size_t s = 0; s < 4 && s < m.scores.size(); ++s) e.scores[s] = m.scores[s];
    } else if (t == "tsumo") {
        e.kind = DealEventKind::Draw;
    } else if (t == "dahai") {
        e.kind = DealEventKind::Discard;
        e.tsumogiri = m.tsumogiri;
    } else if (t == "chi" || t == "pon" || t == "daiminkan") {
        e.kind = t == "chi" ? DealEventKind::Chi : t == "pon" ? DealEventKind::Pon : DealEventKind::OpenKan;
        e.from = static_cast<int8_t>(m.target);
        meld(t == "daiminkan" ? 3 : 2);
    } else if (t == "kakan") {
        e.kind = DealEventKind::AddedKan;
        meld(3);
    } else if (t == "ankan") {
        e.kind = DealEventKind::ConcealedKan;
        meld(4);
    } else if (t == "dora") {
        e.kind = DealEventKind::NewDora;
        e.tile = m.doraMarker;
    } else if (t == "reach_accepted") {
        e.kind = DealEventKind::RiichiAccepted;
    } else {
        return false;
    }
    return true;
}
