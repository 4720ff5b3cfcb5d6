// Sound, balloons, fades and the player's input for the deal flow.
#include "app/deal_link.h"
#include "app/mjai_link.h"
#include "app/table_aids.h"
#include "app/toggles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/assets.h"
#include "app/balloon.h"
#include "app/confirm.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options_screen.h"
#include "app/platform/platform.h"
#include "app/ranking.h"
#include "app/scene.h"
#include "app/windows.h"
#include "cpu/opponents.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "table/deal_events.h"
#include "table/events.h"
#include "table/game_log.h"
#include "table/human.h"
#include "table/players.h"
#include "table/table_ops.h"

namespace {

void PlaySound(TableSound s) {
    switch (s) {
    case kSoundDiscard: PlayEffectToEnd(assets.seTan); break;
    case kSoundSticks: PlayEffect(assets.seTenbouMove); break;
    case kSoundCursor: PlayEffect(assets.seCursor); break;
    case kSoundCancel: PlayEffect(assets.seCancel); break;
    case kSoundDecide: PlayEffect(assets.seDecide); break;
    case kSoundCue: PlayEffect(assets.seButton); break;
    }
}

void PlayTune(TableMusic m) {
    switch (m) {
    case kMusicDeal: PlayMusic(MUSIC_GAME, true); break;
    case kMusicRiichi: PlayMusic(MUSIC_TENSION, true); break;
    case kMusicWin: PlayMusic(MUSIC_WIN, true); break;
    case kMusicDrawJingle: PlayMusic(MUSIC_DRAW, false); break;
    }
}

void StopDealMusic() {
    plat::StopMusic(assets.music[MUSIC_GAME]);
    plat::StopMusic(assets.music[MUSIC_TENSION]);
}

// The player's own calls: the line in the player's balloon, the player's voice.
void PlayerCalls(PlayerCall call) {
    static const struct {
        const char* line;
        VoiceCall voice;
    } kCalls[] = {{"ロン！", VOICE_RON}, {"ツモ", VOICE_TSUMO}, {"ポン", VOICE_PON},
                  {"チー", VOICE_CHI},   {"カン", VOICE_KAN},   {"リーチ", VOICE_RIICHI}};
    const auto& c = kCalls[call];
    AddBalloon(kSpeakerPlayer, c.line, "", true, assets.VoiceSet[0][c.voice]);
}

// An opponent's line at its seat's balloon, voiced from its own set.
void OpponentSays(int32_t position, const char* line1, const char* line2, int32_t voiceSet, VoiceLine voice) {
    const bool voiced = voice != kVoiceNone && voiceSet >= 0 && voiceSet < kVoiceSets && voice >= 0 &&
                        static_cast<int>(voice) < VOICE_CALL_COUNT;
    AddBalloon(position, line1, line2, voiced, voiced ? assets.VoiceSet[voiceSet][voice] : 0);
}

bool FadingIn() { return appState.fadeInCounter > 0; }
void StartFadeIn() { appState.fadeInCounter = 255; }
void FadeOutTo(uint32_t scene) {
    appState.nextSceneNumber = static_cast<int32_t>(scene);
    appState.fadeOutCounter = 255;
}

// --- The player's input -------------------------------------------------

// A hand tile's box: W wide, L + H high from its slot position.
bool PointerOnSlot(int32_t slot) {
    const Tehai& h = tehai[0];
    return h.tile[slot] != 0 && PointerIn(h.x[slot], h.y[slot], tileMetrics.W, tileMetrics.L + kStackH);
}

int32_t LastSlot() {
    const int32_t last = LastTileSlot(0);
    return last == kNone ? 0 : last;
}

// The one reader of a held direction for the table's cursors: -1 or +1
// once the repeat counter has passed the cursor speed (with the cursor
// sound, the counter back to 0), else 0.
int32_t RepeatedStep(int32_t& repeat) {
    const int32_t step = RepeatAllows(PAD_LEFT, repeat) ? -1 : RepeatAllows(PAD_RIGHT, repeat) ? 1 : 0;
    if (step == 0) return 0;
    PlayEffect(assets.seCursor);
    repeat = 0;
    return step;
}

// The discard scene's input, in the order the checks apply.
int32_t ReadDiscard(bool fresh) {
    TableCursors& c = tableCursors;
    const bool riichi = seatState[0].isRiichi != 0;
    const int32_t last = LastSlot();
    if (fresh) {  // a new turn: the cursor on the tile just drawn
        c.handRepeat = 0;
        c.hand = last;
    }
    if (confirmBox.open || ToggleHoldsDiscard()) return -1;
    if (ToggleDiscardsDraw()) return last;
    if (optionRecord.AutoDiscardAfterRiichi && riichi && !actionBar.enabled[kButtonWin] &&
        !actionBar.enabled[kButtonKan])
        return last;
    if (actionBar.open) return -1;
    if (!riichi) {
        if (const int32_t step = RepeatedStep(c.handRepeat)) {
            c.hand = step < 0 ? (c.hand <= 0 ? last : c.hand - 1) : (c.hand >= last ? 0 : c.hand + 1);
            return -1;
        }
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true)) return riichi ? last : c.hand;
    if (!riichi) {
        // 1 … 9, 0, -, ^, ¥ discard slots 0-12.
        static const int kSlotKeys[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 144, 125};
        for (int32_t i = 0; i < 13; ++i)
            if (CheckInput(INPUT_KEY, kSlotKeys[i], true) && tehai[0].tile[i] != 0) return i;
    }
    if (CheckInput(INPUT_KEY, KEY_BACK, true)) return last;
    for (int32_t i = 0; i <= last; ++i) {
        if (!PointerOnSlot(i) || (riichi && i != last)) continue;
        if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) return i;
        if (PointerMoved()) c.hand = i;
    }
    if (++c.handRepeat > 5000) c.handRepeat = 1000;
    return -1;
}

// Pressing a button: a disabled one only sounds the cancel; End first asks
// whether the game is to be left. The flow closes the bar.
int32_t ActOnButton(int32_t b) {
    if (!actionBar.enabled[b]) {
        PlayEffect(assets.seCancel);
        return -1;
    }
    if (b == kButtonScore) return -1;
    if (b == kButtonEnd) {
        OpenConfirm("対局をやめてタイトルに戻りますか？");
        return -1;
    }
    return b;
}

int32_t ButtonUnderPointer() {
    const ActionBar& bar = actionBar;
    for (int32_t b = 0; b < kButtonCount; ++b)
        if (PointerIn(bar.x[b], bar.y, bar.width[b], bar.height)) return b;
    return -1;
}

// The first action the bar offers, where a new prompt puts the cursor.
void HomeBarCursor() {
    for (int32_t b = kButtonRiichi; b <= kButtonPass; ++b)
        if (actionBar.enabled[b]) {
            tableCursors.bar = b;
            return;
        }
}

int32_t ReadActionBar(bool fresh) {
    const ActionBar& bar = actionBar;
    TableCursors& c = tableCursors;
    if (fresh) HomeBarCursor();
    if (HideInputHeld()) return -1;
    if (confirmBox.open) return ReadConfirm() == 1 ? kButtonEnd : -1;
    if (const int32_t r = ToggleBarAnswer(); r >= 0) return r;
    if (!bar.open && ActionBarLit()) {
        // The lit bar answers the pointer only: the keys discard.
        const int32_t b = ButtonUnderPointer();
        if (b >= 0 && CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
            const int32_t r = ActOnButton(b);
            if (r >= 0) return r;
        }
    }
    if (bar.open) {
        if (const int32_t step = RepeatedStep(c.barRepeat)) {
            c.bar = (c.bar + kButtonCount + step) % kButtonCount;
        } else if (CheckInput(INPUT_PAD, PAD_Z, true)) {
            const int32_t r = ActOnButton(c.bar);
            if (r >= 0) return r;
        } else if (const int32_t b = ButtonUnderPointer(); b >= 0) {
            if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
                const int32_t r = ActOnButton(b);
                if (r >= 0) return r;
            } else if (PointerMoved()) {
                c.bar = b;
            }
        }
    }
    for (int32_t b = kButtonRiichi; b <= kButtonChi; ++b)
        if (CheckInput(INPUT_KEY, KEY_F1 + b, true) && bar.enabled[b]) return b;
    if (CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true) || CheckInput(INPUT_KEY, KEY_ESCAPE, true) ||
        CheckInput(INPUT_PAD, PAD_X, true))
        return kNone;
    if (++c.barRepeat > 1000) c.barRepeat = 10;
    return -1;
}

int32_t ReadChoice(bool fresh) {
    const ChoiceList& l = activeChoices;
    TableCursors& c = tableCursors;
    if (fresh) c.choice = 0;
    if (HideInputHeld() || l.count <= 0) return -1;
    if (const int32_t step = RepeatedStep(c.choiceRepeat)) {
        c.choice = (c.choice + l.count + step) % l.count;
        return -1;
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true)) return c.choice;
    for (int32_t e = 0; e < l.count && e < 15; ++e) {
        const ChoiceBox box = ChoiceEntryBox(e);
        if (!PointerIn(box.x, box.y, l.entryWidth, l.entryHeight)) continue;
        if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) return e;
        if (PointerMoved()) c.choice = e;
    }
    if (CheckInput(INPUT_MOUSE, MOUSE_RIGHT, true) || CheckInput(INPUT_PAD, PAD_X, true)) return kNone;
    if (++c.choiceRepeat > 1000) c.choiceRepeat = 10;
    return -1;
}

int32_t ReadSeatDrawPick(bool fresh) {
    TableCursors& c = tableCursors;
    if (fresh) c.seatDraw = 1;
    if (const int32_t step = RepeatedStep(c.seatDrawRepeat)) {
        c.seatDraw = (c.seatDraw + 4 + step) % 4;
        return -1;
    }
    if (CheckInput(INPUT_PAD, PAD_Z, true)) return c.seatDraw;
    for (int32_t i = 0; i < 4; ++i) {
        const SeatDrawTile& t = seatDrawTile[i];
        if (!PointerIn(t.x, t.y, tileMetrics.W, tileMetrics.L + kStackH)) continue;
        if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true)) {
            c.seatDraw = i;
            return i;
        }
        if (PointerMoved()) c.seatDraw = i;
    }
    if (++c.seatDrawRepeat > 1000) c.seatDrawRepeat = 10;
    return -1;
}

bool Confirm() { return !HideInputHeld() && ConfirmPressed(); }

// The record goes out once per game.
bool recordWritten = true;
bool riichiThisDeal = false;

// What the app hears and shows as the table changes.
void OnDealEvent(const DealEvent& e, void*) {
    switch (e.kind) {
    case DealEventKind::DealStart:
        recordWritten = false;
        riichiThisDeal = false;
        break;
    case DealEventKind::Discard: PlaySound(kSoundDiscard); break;
    case DealEventKind::RiichiAccepted:
        if (!riichiThisDeal) PlayTune(kMusicRiichi);  // the first riichi of the deal changes the tune
        riichiThisDeal = true;
        PlaySound(kSoundSticks);
        break;
    case DealEventKind::Win: StopDealMusic(); break;
    case DealEventKind::DrawnDeal: PlayTune(kMusicDrawJingle); break;
    case DealEventKind::GameEnd:
        InitRanking();
        WriteGameRecord();
        break;
    default: break;
    }
}

}  // namespace

void LinkDealFlow() {
    TableEvents& e = tableEvents;
    e.playSound = PlaySound;
    e.playMusic = PlayTune;
    e.balloonUp = AnyBalloonActive;
    e.playerCall = PlayerCalls;
    e.clearBalloons = ResetBalloons;
    e.opponentSays = OpponentSays;
    e.fadingIn = FadingIn;
    e.startFadeIn = StartFadeIn;
    e.fadeOutTo = FadeOutTo;
    e.changeScene = ChangeScene;
    e.openOptions = OpenOptionsScreen;
    HumanInput& h = humanInput;
    h.discard = ReadDiscard;
    h.actionBar = ReadActionBar;
    h.choice = ReadChoice;
    h.seatDrawPick = ReadSeatDrawPick;
    h.confirm = Confirm;
    h.hideHeld = HideInputHeld;
    for (int i = 0; i < kOpponentCount && i < kPlayerSlots; ++i) dealPlayers[i] = opponentTable[i];
    LinkMjaiSeat();
    // The record is written in the frame a game ends: its buffer and the
    // time zone (read on the first local time) are ready before any frame.
    GameLogReserve();
    tzset();
    AttachGameLog();
    AddDealListener(OnDealEvent);
    ListenForRiverMarks();
    ListenForToggles();
}

void ShowSpeakingSeats() {
    for (int s = 1; s < 4; ++s)
        if (flowState.speakingSeat[s]) portraitSlots[s - 1].speaking = 1;
}

void WriteGameRecord() {
    if (recordWritten || flowState.continuedDeal || GameLogFinishedDealCount() == 0) return;
    recordWritten = true;
    const char* names[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int s = 1; s < 4; ++s) {
        const int32_t i = seatState[s].opponentIndex;
        if (i >= 0 && i < kOpponentCount && opponentTable[i]) names[s] = opponentTable[i]->name;
        if (const char* bot = MjaiSeatRecordName(s, names[s])) names[s] = bot;
    }
    // Named by the local time the game ended; a second game in the same
    // second gets a suffix.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    mkdir("logs", 0777);
    char path[96];
    struct stat st;
    for (int n = 0; n < 100; ++n) {
        if (n == 0) std::snprintf(path, sizeof path, "logs/%s.json", stamp);
        else std::snprintf(path, sizeof path, "logs/%s-%d.json", stamp, n);
        if (stat(path, &st) != 0) break;
    }
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    if (!WriteGameLog(path, names, date))
        std::fprintf(stderr, "mahjong: cannot write the game record %s: %s\n", path, std::strerror(errno));
    else if (const char* fault = GameLogFault())
        std::fprintf(stderr, "mahjong: the game record %s notes a broken table: %s\n", path, fault);
    else if (const int32_t played = GameLogCutAt())
        std::fprintf(stderr, "mahjong: the game played %d deals; its record %s keeps the first %d\n", played, path,
                     GameLogFinishedDealCount());
}

static_assert(static_cast<int>(kVoiceRiichi) == VOICE_RIICHI && static_cast<int>(kVoiceKan) == VOICE_KAN,
              "the table's voice lines name the catalogue's calls");
