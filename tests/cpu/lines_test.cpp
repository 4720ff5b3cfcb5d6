// Every line of every character: each event and condition row driven
// through Speak and read back from the balloon request, with the voice of
// the character's own set on the declarations; and the optional events
// kept silent under HideExtraBalloons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "cpu/opponents.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "table/events.h"
#include "table/players.h"

namespace {

struct Said {
    int32_t position;
    std::string line1, line2;
    int32_t voiceSet;
    VoiceLine voice;
};
std::vector<Said> said;

void Capture(int32_t position, const char* line1, const char* line2, int32_t voiceSet, VoiceLine voice) {
    said.push_back({position, line1, line2, voiceSet, voice});
}

// Situations a row needs; the speaker is seat 1 (position 0), a caller or
// winner named by value 1 is seat 2 (West, so only dragons are its value
// honours) or seat 0 (the dealer).
enum : int {
    kOwnRiichi = 1,    // the speaker is in riichi
    kOtherRiichi = 2,  // seat 3 is in riichi
    kCallerMelded = 4, // the calling seat has a meld already
    kLate = 8,         // 40 tiles left: no longer a first call
    kSpeakerDeals = 16,
};

struct Row {
    int event, v1, v2, v3, situation;
    const char* line1;  // nullptr: no balloon
    const char* line2;
    VoiceLine voice;
};

constexpr int kRed = 43, kFiveMan = 5;

class Lines : public ::testing::Test {
protected:
    void SetUp() override {
        said.clear();
        saved = tableEvents;
        tableEvents.opponentSays = Capture;
        SetDefaultOptions(optionRecord);
    }
    void TearDown() override { tableEvents = saved; }

    static void Situation(int s) {
        ResetTableState();
        for (int i = 0; i < 4; ++i) seatState[i].seatWind = i;
        if (s & kSpeakerDeals) {
            seatState[0].seatWind = 1;
            seatState[1].seatWind = 0;
        }
        seatState[1].isRiichi = (s & kOwnRiichi) != 0;
        seatState[3].isRiichi = (s & kOtherRiichi) != 0;
        fuuroView[2].meldCount = (s & kCallerMelded) ? 1 : 0;
        const int rest = (s & kLate) ? 40 : 70;
        for (int i = 0; i < 136; ++i) Yama[i].taken = i >= rest;
        RecountWall();
    }

    static void Check(CPU_MASTAR& who, const std::vector<Row>& rows) {
        who.SetSeat(1);
        for (const Row& r : rows) {
            Situation(r.situation);
            said.clear();
            who.Speak(0, r.event, r.v1, r.v2, r.v3);
            const std::string where = std::string(who.name) + " event " + std::to_string(r.event) + " values " +
                                      std::to_string(r.v1) + "," + std::to_string(r.v2) + "," +
                                      std::to_string(r.v3) + " situation " + std::to_string(r.situation);
            if (!r.line1) {
                EXPECT_TRUE(said.empty()) << where << " said " << (said.empty() ? "" : said[0].line1);
                continue;
            }
            ASSERT_EQ(1u, said.size()) << where;
            EXPECT_EQ(0, said[0].position) << where;
            EXPECT_EQ(r.line1, said[0].line1) << where;
            EXPECT_EQ(r.line2, said[0].line2) << where;
            EXPECT_EQ(r.voice, said[0].voice) << where;
            if (r.voice != kVoiceNone) {
                EXPECT_EQ(who.voiceNo, said[0].voiceSet) << where;
            }
        }
    }
    TableEvents saved;
};

constexpr VoiceLine N = kVoiceNone;

TEST_F(Lines, Okabe) {
    CPU_OKABE okabe;
    Check(okabe, {
        {1, 0, 0, 0, 0, "お手並み拝見といこうかのう。", "", N},
        {2, 0, 0, 0, 0, "最高の麻雀じゃったわい。", "", N},
        {2, 1, 0, 0, 0, "いい麻雀じゃったわい。", "", N},
        {2, 2, 0, 0, 0, "ふ～む・・・", "", N},
        {2, 3, 0, 0, 0, "おぬしら強いのぉ。", "完敗じゃわい・・・", N},
        {3, 0, 0, 0, kOwnRiichi | kOtherRiichi, "ワシの待ち牌、分かっちゃった？", "", N},
        {3, 0, 0, 0, kOtherRiichi, "ひやひやしたわい。", "", N},
        {3, 0, 0, 0, 0, nullptr, nullptr, N},
        {3, 4, 0, 0, kOwnRiichi | kOtherRiichi, nullptr, nullptr, N},
        {4, 0, 0, 0, 0, "ポン", "", kVoicePon},
        {5, 2, kRed, 1, kCallerMelded, "しもうたわい！", "責任払いじゃったの。", N},
        {5, 2, kRed, 0, 0, "早いのぉ～", "", N},
        {5, 2, kFiveMan, 0, 0, "気になるのぉ～", "", N},
        {5, 2, kRed, 0, kCallerMelded, nullptr, nullptr, N},
        {5, 2, kRed, 0, kLate, nullptr, nullptr, N},
        {6, 0, 0, 0, 0, "カン", "", kVoiceKan},
        {7, 0, 0, 0, 0, "チー", "", kVoiceChi},
        {8, 0, 0, 0, 0, "リーチじゃ。", "", kVoiceRiichi},
        {9, 2, 0, 0, kOwnRiichi, "ムム！？", "追っかけられるとワクワクするの～ぉ", N},
        {9, 2, 0, 0, 0, "ほぅ！", "来おるのぉ～。", N},
        {10, 0, 0, 0, 0, "ツモ", "", kVoiceTsumo},
        {11, 0, 0, 0, 0, "ロン", "", kVoiceRon},
        {13, 0, 8000, 0, 0, "ほっほっほ。", "満貫じゃな。", N},
        {13, 0, 12000, 0, 0, "ほっほっほ。", "ハネ満じゃな。", N},
        {13, 0, 16000, 0, 0, "ほっほっほ。", "倍満じゃな。", N},
        {13, 0, 24000, 0, 0, "ほっほっほ。", "３倍満じゃな。", N},
        {13, 0, 32000, 0, 0, "すみませんのぉ～。", "役満じゃよ。", N},
        {13, 0, 12000, 0, kSpeakerDeals, "ほっほっほ。", "満貫じゃな。", N},
        {13, 0, 64000, 0, 0, nullptr, nullptr, N},
        {13, 0, 10000, 0, 0, nullptr, nullptr, N},
        {14, 2, 8000, 1, 0, "う～ん。", "えぇのぉ～。", N},
        {14, 2, 8000, 0, 0, "う～ん。", "えぇのぉ～。", N},
        {14, 0, 8000, 0, 0, nullptr, nullptr, N},
        {14, 2, 7700, 0, 0, nullptr, nullptr, N},
    });
}

TEST_F(Lines, Kashiwagi) {
    CPU_KASHI_SAYA saya;
    Check(saya, {
        {1, 0, 0, 0, 0, "柏木です。よろしくね。", "楽しく打ちましょうね。", N},
        {2, 0, 0, 0, 0, "やったー！", "１位よ。", N},
        {2, 1, 0, 0, 0, "２位なら勝ちよね。", "", N},
        {2, 2, 0, 0, 0, "３位は微妙・・・", "", N},
        {2, 3, 0, 0, 0, "えぇ！", "私負けちゃったの・・・", N},
        {3, 0, 0, 0, kOwnRiichi, "え～！？", "みんな分かってたの・・・", N},
        {3, 0, 0, 0, kOtherRiichi, "危ない危ない・・・", "", N},
        {3, 0, 0, 0, 0, nullptr, nullptr, N},
        {3, 4, 0, 0, kOwnRiichi, nullptr, nullptr, N},
        {4, 0, 0, 0, 0, "ポン！", "", kVoicePon},
        {5, 2, kFiveMan, 1, kLate, "責任払いなんて嫌よ～", "", N},
        {5, 2, kRed, 0, 0, "もう決めるつもりね？", "", N},
        {5, 2, kFiveMan, 0, 0, "もう狙いは決まったのね？", "", N},
        {5, 2, kFiveMan, 0, kCallerMelded, nullptr, nullptr, N},
        {6, 0, 0, 0, 0, "カン！", "", kVoiceKan},
        {7, 0, 0, 0, 0, "チー！", "", kVoiceChi},
        {8, 0, 0, 0, 0, "リーチ！", "", kVoiceRiichi},
        {9, 2, 0, 0, kOwnRiichi, "えぇ！？", "私に来ないでね。", N},
        {10, 0, 0, 0, 0, "ツモ！", "やった～", kVoiceTsumo},
        {11, 0, 0, 0, 0, "ロン！", "それです～", kVoiceRon},
        {13, 0, 7700, 0, 0, "フッフッフ", "", N},
        {13, 0, 8000, 0, 0, "ごめんね～", "高めで～す。", N},
        {13, 0, 8000, 0, kSpeakerDeals, "フッフッフ", "", N},
        {14, 2, 8000, 1, 0, "もう！", "高いわよ！！", N},
        {14, 2, 7700, 1, 0, nullptr, nullptr, N},
        {14, 2, 8000, 0, 0, "ちょっと！", "手加減してよぅ！", N},
        {14, 0, 8000, 0, 0, "えぇ～！？", "", N},
    });
}

TEST_F(Lines, Taniguchi) {
    CPU_TOITOI_KUN kenta;
    Check(kenta, {
        {1, 0, 0, 0, 0, "ども谷口っす！", "楽しく打とうぜ！", N},
        {2, 0, 0, 0, 0, "へっへん。", "楽勝じゃん。", N},
        {2, 1, 0, 0, 0, "まぁ良い勝負じゃん。", "", N},
        {2, 2, 0, 0, 0, "３位でもいいか。", "", N},
        {2, 3, 0, 0, 0, "つまんねぇ麻雀だ。", "また、もう一回やろうな！", N},
        {3, 0, 0, 0, kOwnRiichi, "チィッ！", "", N},
        {3, 0, 0, 0, kOtherRiichi, "へん！バレバレだぜ！", "", N},
        {3, 0, 0, 0, 0, nullptr, nullptr, N},
        {3, 4, 0, 0, kOtherRiichi, nullptr, nullptr, N},
        {4, 0, 0, 0, 0, "ポン！", "", kVoicePon},
        {5, 2, kRed, 1, 0, "やっぱし・・・", "", N},
        {5, 2, kRed, 0, 0, "ソッコーっすか。", "", N},
        {5, 2, kFiveMan, 0, 0, "わかんね・・・", "", N},
        {5, 2, kFiveMan, 0, kLate, nullptr, nullptr, N},
        {6, 0, 0, 0, 0, "カン！", "", kVoiceKan},
        {7, 0, 0, 0, 0, "チー！", "", kVoiceChi},
        {8, 0, 0, 0, 0, "へん、リーチだ！", "", kVoiceRiichi},
        {9, 2, 0, 0, kOwnRiichi, "やべ・・・", "", N},
        {9, 2, 0, 0, 0, "リーチきちゃった？", "どうしよ・・・", N},
        {10, 0, 0, 0, 0, "お！", "ツモ！", kVoiceTsumo},
        {11, 0, 0, 0, 0, "それや・・・", "ロン！", kVoiceRon},
        {13, 0, 7700, 0, 0, "じっくり決めないとね。", "", N},
        {13, 0, 12000, 0, 0, "マジ強いっしょ。", "", N},
        {14, 2, 8000, 1, 0, "あんた強いじゃん！", "マジへこむよ・・・", N},
        {14, 2, 3900, 0, 0, "当たりっすか！？", "", N},
        {14, 2, 3900, 1, 0, nullptr, nullptr, N},
        {14, 2, 2000, 0, 0, "まぁそれ位なら・・・", "", N},
        {14, 2, 1000, 1, 0, "まぁそれ位なら・・・", "", N},
        {14, 2, 2600, 0, 0, nullptr, nullptr, N},
    });
}

TEST_F(Lines, Morishita) {
    CPU_MORI_MISA misaki;
    Check(misaki, {
        {1, 0, 0, 0, 0, "よろしくお願いしますね。", "", N},
        {2, 0, 0, 0, 0, "トップトップ！", "", N},
        {2, 1, 0, 0, 0, "いい麻雀ね。", "", N},
        {2, 2, 0, 0, 0, "じぃちゃんにまた教えてもらっと。", "", N},
        {2, 3, 0, 0, 0, "みんな強いわぁ・・・", "", N},
        {3, 0, 0, 0, kOwnRiichi, "上がれると思ってたのに・・・", "", N},
        {3, 0, 0, 0, kOtherRiichi, "セーフセーフ・・・", "", N},
        {3, 0, 0, 0, 0, nullptr, nullptr, N},
        {3, 4, 0, 0, kOwnRiichi, nullptr, nullptr, N},
        {4, 0, 0, 0, 0, "ポンです。", "", kVoicePon},
        {5, 2, kRed, 0, 0, "はや～い。", "", N},
        {5, 2, kRed, 1, 0, "はや～い。", "", N},
        {5, 2, kFiveMan, 1, 0, nullptr, nullptr, N},
        {5, 2, kRed, 0, kLate, nullptr, nullptr, N},
        {6, 0, 0, 0, 0, "カンです。", "", kVoiceKan},
        {7, 0, 0, 0, 0, "チーです。", "", kVoiceChi},
        {8, 0, 0, 0, 0, "リーチです。", "", kVoiceRiichi},
        {9, 2, 0, 0, 0, "う～ん、", "どうしよう・・・", N},
        {10, 0, 0, 0, 0, "上がりです～", "", kVoiceTsumo},
        {11, 0, 0, 0, 0, "それです～", "", kVoiceRon},
        {13, 0, 12000, 0, 0, "ごめんね～", "高めです～", N},
        {13, 0, 7700, 0, 0, nullptr, nullptr, N},
        {14, 2, 8000, 0, 0, "たか～い・・・", "", N},
        {14, 0, 8000, 1, 0, nullptr, nullptr, N},
    });
}

// Through the flow's SpeakEvent: with HideExtraBalloons on only the
// declarations and the final place are spoken.
TEST_F(Lines, OptionalEventsStaySilentUnderHideExtraBalloons) {
    DealPlayer* before[kPlayerSlots];
    for (int i = 0; i < kPlayerSlots; ++i) before[i] = dealPlayers[i];
    CreateOpponents();
    for (int o = 0; o < kOpponentCount; ++o) dealPlayers[o] = opponentTable[o];
    const int events[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    for (int hide = 0; hide <= 1; ++hide) {
        for (int o = 0; o < kOpponentCount; ++o) {
            std::vector<int> spoken;
            for (int e : events) {
                // Values under which every character has a line.
                Situation(kOwnRiichi);
                seatState[1].opponentIndex = o;
                opponentTable[o]->SetSeat(1);
                optionRecord.HideExtraBalloons = static_cast<uint8_t>(hide);
                said.clear();
                const int v1 = e == 5 || e == 14 ? 2 : 0;
                const int v2 = e == 5 ? kRed : e >= 13 ? 32000 : 0;
                SpeakEvent(1, e, v1, v2, 0);
                if (!said.empty()) spoken.push_back(e);
            }
            const std::vector<int> want =
                hide ? std::vector<int>{2, 4, 6, 7, 8, 10, 11} : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
            EXPECT_EQ(want, spoken) << opponentTable[o]->name << " hide " << hide;
        }
    }
    DeleteOpponents();
    for (int i = 0; i < kPlayerSlots; ++i) dealPlayers[i] = before[i];
}

}  // namespace
