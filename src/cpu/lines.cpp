// The characters' spoken lines: at most one balloon per event, the
// declarations with the character's own voice clip.
#include "cpu/cpu_mastar.h"

#include "records/table_state.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/events.h"
#include "table/players.h"

namespace {

void Say(int position, const char* line1, const char* line2 = "", int32_t voiceSet = 0,
         VoiceLine voice = kVoiceNone) {
    if (tableEvents.opponentSays) tableEvents.opponentSays(position, line1, line2, voiceSet, voice);
}

bool ValidSeat(int seat) { return seat >= 0 && seat < 4; }

// The points of a mangan for the seat: a dealer's is 12000.
int32_t Mangan(int seat) { return ValidSeat(seat) && seatState[seat].seatWind == 0 ? 12000 : 8000; }

bool OwnRiichi(int position) { return ValidSeat(position + 1) && seatState[position + 1].isRiichi; }

bool AnyRiichi() {
    for (const SeatState& s : seatState)
        if (s.isRiichi) return true;
    return false;
}

// Event 5's conditions on the calling seat: its first meld early in the deal,
// and whether the called tile is one of its value honours.
bool FirstCall(int caller) { return ValidSeat(caller) && fuuroView[caller].meldCount == 0 && GetYamaRestCount() > 40; }
bool ValueHonour(int caller, int tile) { return ValidSeat(caller) && GetYakuhaiHan(caller, Kind(tile)) > 0; }

// An exhaustive draw is the only draw anyone remarks on.
bool ExhaustiveDraw(int drawKind) { return drawKind == 0; }

}  // namespace

void CPU_OKABE::Speak(int position, int event, int value1, int value2, int value3) {
    switch (event) {
    case kEventGreeting: Say(position, "お手並み拝見といこうかのう。"); break;
    case kEventLastPlace:
        switch (value1) {
        case 0: Say(position, "最高の麻雀じゃったわい。"); break;
        case 1: Say(position, "いい麻雀じゃったわい。"); break;
        case 2: Say(position, "ふ～む・・・"); break;
        case 3: Say(position, "おぬしら強いのぉ。", "完敗じゃわい・・・"); break;
        default: break;
        }
        break;
    case kEventDraw:
        if (!ExhaustiveDraw(value1)) break;
        if (OwnRiichi(position)) Say(position, "ワシの待ち牌、分かっちゃった？");
        else if (AnyRiichi()) Say(position, "ひやひやしたわい。");
        break;
    case kEventPon: Say(position, "ポン", "", voiceNo, kVoicePon); break;
    case kEventCalledFrom:
        if (value3 == 1) Say(position, "しもうたわい！", "責任払いじゃったの。");
        else if (FirstCall(value1) && ValueHonour(value1, value2)) Say(position, "早いのぉ～");
        else if (FirstCall(value1)) Say(position, "気になるのぉ～");
        break;
    case kEventKan: Say(position, "カン", "", voiceNo, kVoiceKan); break;
    case kEventChi: Say(position, "チー", "", voiceNo, kVoiceChi); break;
    case kEventRiichi: Say(position, "リーチじゃ。", "", voiceNo, kVoiceRiichi); break;
    case kEventOtherRiichi:
        if (OwnRiichi(position)) Say(position, "ムム！？", "追っかけられるとワクワクするの～ぉ");
        else Say(position, "ほぅ！", "来おるのぉ～。");
        break;
    case kEventTsumo: Say(position, "ツモ", "", voiceNo, kVoiceTsumo); break;
    case kEventRon: Say(position, "ロン", "", voiceNo, kVoiceRon); break;
    case kEventWinner: {
        // Only the exact limits: a double yakuman or an odd sum says nothing.
        const int32_t base = Mangan(position + 1);
        if (value2 == base) Say(position, "ほっほっほ。", "満貫じゃな。");
        else if (2 * value2 == 3 * base) Say(position, "ほっほっほ。", "ハネ満じゃな。");
        else if (value2 == 2 * base) Say(position, "ほっほっほ。", "倍満じゃな。");
        else if (value2 == 3 * base) Say(position, "ほっほっほ。", "３倍満じゃな。");
        else if (value2 == 4 * base) Say(position, "すみませんのぉ～。", "役満じゃよ。");
        break;
    }
    case kEventLoser:
        if (value2 >= Mangan(value1)) Say(position, "う～ん。", "えぇのぉ～。");
        break;
    default: break;
    }
}

void CPU_KASHI_SAYA::Speak(int position, int event, int value1, int value2, int value3) {
    switch (event) {
    case kEventGreeting: Say(position, "柏木です。よろしくね。", "楽しく打ちましょうね。"); break;
    case kEventLastPlace:
        switch (value1) {
        case 0: Say(position, "やったー！", "１位よ。"); break;
        case 1: Say(position, "２位なら勝ちよね。"); break;
        case 2: Say(position, "３位は微妙・・・"); break;
        case 3: Say(position, "えぇ！", "私負けちゃったの・・・"); break;
        default: break;
        }
        break;
    case kEventDraw:
        if (!ExhaustiveDraw(value1)) break;
        if (OwnRiichi(position)) Say(position, "え～！？", "みんな分かってたの・・・");
        else if (AnyRiichi()) Say(position, "危ない危ない・・・");
        break;
    case kEventPon: Say(position, "ポン！", "", voiceNo, kVoicePon); break;
    case kEventCalledFrom:
        if (value3 == 1) Say(position, "責任払いなんて嫌よ～");
        else if (FirstCall(value1) && ValueHonour(value1, value2)) Say(position, "もう決めるつもりね？");
        else if (FirstCall(value1)) Say(position, "もう狙いは決まったのね？");
        break;
    case kEventKan: Say(position, "カン！", "", voiceNo, kVoiceKan); break;
    case kEventChi: Say(position, "チー！", "", voiceNo, kVoiceChi); break;
    case kEventRiichi: Say(position, "リーチ！", "", voiceNo, kVoiceRiichi); break;
    case kEventOtherRiichi: Say(position, "えぇ！？", "私に来ないでね。"); break;
    case kEventTsumo: Say(position, "ツモ！", "やった～", voiceNo, kVoiceTsumo); break;
    case kEventRon: Say(position, "ロン！", "それです～", voiceNo, kVoiceRon); break;
    case kEventWinner:
        if (value2 < Mangan(position + 1)) Say(position, "フッフッフ");
        else Say(position, "ごめんね～", "高めで～す。");
        break;
    case kEventLoser: {
        const bool big = value2 >= Mangan(value1);
        if (value3 == 1) {
            if (big) Say(position, "もう！", "高いわよ！！");
        } else if (big) {
            Say(position, "ちょっと！", "手加減してよぅ！");
        } else {
            Say(position, "えぇ～！？");
        }
        break;
    }
    default: break;
    }
}

void CPU_TOITOI_KUN::Speak(int position, int event, int value1, int value2, int value3) {
    switch (event) {
    case kEventGreeting: Say(position, "ども谷口っす！", "楽しく打とうぜ！"); break;
    case kEventLastPlace:
        switch (value1) {
        case 0: Say(position, "へっへん。", "楽勝じゃん。"); break;
        case 1: Say(position, "まぁ良い勝負じゃん。"); break;
        case 2: Say(position, "３位でもいいか。"); break;
        case 3: Say(position, "つまんねぇ麻雀だ。", "また、もう一回やろうな！"); break;
        default: break;
        }
        break;
    case kEventDraw:
        if (!ExhaustiveDraw(value1)) break;
        if (OwnRiichi(position)) Say(position, "チィッ！");
        else if (AnyRiichi()) Say(position, "へん！バレバレだぜ！");
        break;
    case kEventPon: Say(position, "ポン！", "", voiceNo, kVoicePon); break;
    case kEventCalledFrom:
        if (value3 == 1) Say(position, "やっぱし・・・");
        else if (FirstCall(value1) && ValueHonour(value1, value2)) Say(position, "ソッコーっすか。");
        else if (FirstCall(value1)) Say(position, "わかんね・・・");
        break;
    case kEventKan: Say(position, "カン！", "", voiceNo, kVoiceKan); break;
    case kEventChi: Say(position, "チー！", "", voiceNo, kVoiceChi); break;
    case kEventRiichi: Say(position, "へん、リーチだ！", "", voiceNo, kVoiceRiichi); break;
    case kEventOtherRiichi:
        if (OwnRiichi(position)) Say(position, "やべ・・・");
        else Say(position, "リーチきちゃった？", "どうしよ・・・");
        break;
    case kEventTsumo: Say(position, "お！", "ツモ！", voiceNo, kVoiceTsumo); break;
    case kEventRon: Say(position, "それや・・・", "ロン！", voiceNo, kVoiceRon); break;
    case kEventWinner:
        if (value2 < Mangan(position + 1)) Say(position, "じっくり決めないとね。");
        else Say(position, "マジ強いっしょ。");
        break;
    case kEventLoser:
        if (value2 >= Mangan(value1)) Say(position, "あんた強いじゃん！", "マジへこむよ・・・");
        else if (value3 == 0 && value2 >= 3000) Say(position, "当たりっすか！？");
        else if (value2 <= 2000) Say(position, "まぁそれ位なら・・・");
        break;
    default: break;
    }
}

void CPU_MORI_MISA::Speak(int position, int event, int value1, int value2, int) {
    switch (event) {
    case kEventGreeting: Say(position, "よろしくお願いしますね。"); break;
    case kEventLastPlace:
        switch (value1) {
        case 0: Say(position, "トップトップ！"); break;
        case 1: Say(position, "いい麻雀ね。"); break;
        case 2: Say(position, "じぃちゃんにまた教えてもらっと。"); break;
        case 3: Say(position, "みんな強いわぁ・・・"); break;
        default: break;
        }
        break;
    case kEventDraw:
        if (!ExhaustiveDraw(value1)) break;
        if (OwnRiichi(position)) Say(position, "上がれると思ってたのに・・・");
        else if (AnyRiichi()) Say(position, "セーフセーフ・・・");
        break;
    case kEventPon: Say(position, "ポンです。", "", voiceNo, kVoicePon); break;
    case kEventCalledFrom:
        // No line for a responsibility payment: only the quick value honour.
        if (FirstCall(value1) && ValueHonour(value1, value2)) Say(position, "はや～い。");
        break;
    case kEventKan: Say(position, "カンです。", "", voiceNo, kVoiceKan); break;
    case kEventChi: Say(position, "チーです。", "", voiceNo, kVoiceChi); break;
    case kEventRiichi: Say(position, "リーチです。", "", voiceNo, kVoiceRiichi); break;
    case kEventOtherRiichi: Say(position, "う～ん、", "どうしよう・・・"); break;
    case kEventTsumo: Say(position, "上がりです～", "", voiceNo, kVoiceTsumo); break;
    case kEventRon: Say(position, "それです～", "", voiceNo, kVoiceRon); break;
    case kEventWinner:
        if (value2 >= Mangan(position + 1)) Say(position, "ごめんね～", "高めです～");
        break;
    case kEventLoser:
        if (value2 >= Mangan(value1)) Say(position, "たか～い・・・");
        break;
    default: break;
    }
}
