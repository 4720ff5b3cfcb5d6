// The options screen: widgets built from the settings record, the tab and
// item cursor, the greyed dependencies, the volume preview, ＯＫ and キャンセル.
#include "app/options_screen.h"

#include <cstdio>
#include <cstring>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/options.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "app/preferences.h"
#include "app/scene.h"
#include "records/option_record.h"
#include "rules/option_fields.h"

namespace {

// The game length is one number shown as two switches; a preference is a
// switch of Preferences.ini.
enum ItemKind : uint8_t { kField, kSouthRound, kWestNorthRounds, kPreference };

struct ItemDef {
    const char* label;
    const char* field;  // the field table's name, or the preference's key; null for the game length
    int32_t y;
    ItemKind kind;
};

constexpr ItemDef kPreferences[] = {
    {"COMの思考速度", "ComSpeed", 68, kField},
    {"リーチ後の自動打牌", "AutoDiscardAfterRiichi", 116, kField},
    {"メッセージ表示時間", "MessageTime", 164, kField},
    {"カーソル速度", "CursorSpeed", 212, kField},
    {"ゲーム全体速度", "GameSpeed", 260, kField},
    {"不要な噴出し非表示", "HideExtraBalloons", 308, kField},
    {"フルスクリーン(要再起動)", "FullScreen", 356, kField},
    {"ＢＧＭの音量", "BgmVolume", 404, kField},
    {"効果音の音量", "SeVolume", 428, kField},
};
constexpr ItemDef kRules1[] = {
    {"赤マンズ", "RedManCount", 68, kField},
    {"赤ピンズ", "RedPinCount", 92, kField},
    {"赤ソンズ", "RedSouCount", 116, kField},
    {"槓ドラ", "KanDora", 164, kField},
    {"槓裏ドラ", "KanUraDora", 188, kField},
    {"裏ドラ", "UraDora", 212, kField},
    {"ノーテン親流れ(東)", "NotenDealerLoses[0]", 260, kField},
    {"ノーテン親流れ(南)", "NotenDealerLoses[1]", 284, kField},
    {"ノーテン親流れ(西)", "NotenDealerLoses[2]", 308, kField},
    {"ノーテン親流れ(北)", "NotenDealerLoses[3]", 332, kField},
    {"COMの手牌を公開", "ShowComHands", 380, kField},
    {"南場突入（半荘戦）", nullptr, 428, kSouthRound},
    {"西・北場突入（一荘戦）", nullptr, 452, kWestNorthRounds},
};
constexpr ItemDef kRules2[] = {
    {"食い断", "Kuitan", 68, kField},
    {"人和", "Renhou", 116, kField},
    {"十三不搭", "ShiisanPuutaa", 164, kField},
    {"三連刻", "SanRenkou", 212, kField},
    {"四連刻", "SuuRenkou", 236, kField},
    {"数え役満", "KazoeYakuman", 284, kField},
    {"役満の複合", "YakumanCombine", 308, kField},
    {"大車輪", "Daisharin", 356, kField},
    {"１～７、３～９", "DaisharinOtherRuns", 380, kField},
    {"ピンズ以外", "DaisharinOtherSuits", 404, kField},
};
constexpr ItemDef kRules3[] = {
    {"包", "Pao", 68, kField},
    {"四槓子の包", "SuuKantsuPao", 116, kField},
    {"カン包", "KanPao", 164, kField},
};

constexpr ItemDef kHelps[] = {
    {"点数と風を常に表示", "ShowTableInfo", 68, kPreference},
    {"ツモ切りと最後の打牌を表示", "MarkDiscards", 116, kPreference},
    {"待ち牌とフリテンを表示", "ShowWaits", 164, kPreference},
    {"自動ボタンを表示", "ShowToggleButtons", 212, kPreference},
};

struct TabDef {
    const char* label;
    const ItemDef* items;
    int32_t count;
};
constexpr TabDef kTabs[kOptionTabCount] = {
    {"オプション", kPreferences, 9},
    {"ルール(1)", kRules1, 13},
    {"ルール(2)", kRules2, 10},
    {"ルール(3)", kRules3, 3},
    {"補助", kHelps, 4},
    {"ＯＫ", nullptr, 0},
    {"キャンセル", nullptr, 0},
};
static_assert(sizeof kPreferences / sizeof kPreferences[0] == 9);
static_assert(sizeof kRules1 / sizeof kRules1[0] == 13);
static_assert(sizeof kRules2 / sizeof kRules2[0] == 10);
static_assert(sizeof kRules3 / sizeof kRules3[0] == 3);
static_assert(sizeof kHelps / sizeof kHelps[0] == 4);

// Items the dependencies and the preview name, as (tab, index).
constexpr int kCursorSpeedItem = 3, kBgmItem = 7, kSeItem = 8;
constexpr int kKanDoraItem = 3, kKanUraDoraItem = 4, kUraDoraItem = 5;
constexpr int kNotenSouthItem = 7, kNotenWestItem = 8, kNotenNorthItem = 9;
constexpr int kSouthItem = 11, kWestNorthItem = 12;
constexpr int kSanRenkouItem = 3, kSuuRenkouItem = 4;
constexpr int kDaisharinItem = 7, kOtherRunsItem = 8, kOtherSuitsItem = 9;

constexpr int32_t kTabY = 21, kTabX0 = 45, kTabStep = 100;
constexpr int32_t kItemX = 56, kChoiceX0 = 271, kChoiceStep = 29;
constexpr int32_t kSwitchOffX = 300;  // "無"; "有" sits at the first choice

// The field of each item, looked up once at the first opening.
const OptionField* itemFields[kOptionTabCount][kOptionMaxItems];

const OptionField* FieldOf(int tab, int item) {
    if (itemFields[0][0] == nullptr)
        for (int t = 0; t < kOptionTabCount; ++t)
            for (int i = 0; i < kTabs[t].count; ++i)
                if (kTabs[t].items[i].kind == kField) itemFields[t][i] = FindOptionField(kTabs[t].items[i].field);
    return itemFields[tab][item];
}

// The preferences record's switch behind a helps item.
uint8_t* PreferenceOf(PreferencesRecord& p, const ItemDef& def) {
    for (const PreferenceKey& k : kPreferenceKeys)
        if (std::strcmp(k.name, def.field) == 0) return &(p.*k.field);
    return nullptr;
}

// The preferences as they were when the screen opened: キャンセル puts them back.
PreferencesRecord preferencesAtOpening;

OptionItem& Item(int tab, int item) { return optionsScreen.items[tab][item]; }

// The digit shown for a stored value; a value off the field's steps shows
// the nearest digit below it, within the choices.
int32_t DigitOf(const OptionField& f, int32_t value) {
    int32_t d = (value - f.base) / f.step;
    if (d < 0) d = 0;
    if (d > f.maxDigit) d = f.maxDigit;
    return d;
}

void BuildItem(int tab, int index, const OptionRecord& o) {
    const ItemDef& def = kTabs[tab].items[index];
    OptionItem& it = Item(tab, index);
    it = OptionItem{};
    it.x = kItemX;
    it.y = def.y;
    std::snprintf(it.label, sizeof it.label, "%s", def.label);
    it.enabled = 1;
    switch (def.kind) {
    case kSouthRound: it.digit = o.LastRound > 0 ? 1 : 0; break;
    case kWestNorthRounds: it.digit = o.LastRound > 1 ? 1 : 0; break;
    case kPreference: {
        const uint8_t* v = PreferenceOf(preferencesRecord, def);
        it.digit = v && *v ? 1 : 0;
        break;
    }
    case kField: {
        const OptionField* f = FieldOf(tab, index);
        if (f == nullptr) break;
        const int32_t v = GetOptionValue(o, *f);
        if (f->width == 1) {
            it.digit = v != 0 ? 1 : 0;
        } else {
            it.choiceCount = f->maxDigit + 1;
            it.digit = DigitOf(*f, v);
        }
        break;
    }
    }
    if (it.choiceCount == 0) {
        it.choices[0] = OptionChoice{kChoiceX0, it.y, "有"};
        it.choices[1] = OptionChoice{kSwitchOffX, it.y, "無"};
    } else {
        for (int k = 0; k < it.choiceCount && k < kOptionMaxChoices; ++k) {
            OptionChoice& c = it.choices[k];
            c.x = kChoiceX0 + kChoiceStep * k;
            c.y = it.y;
            std::snprintf(c.label, sizeof c.label, "%d", k);
        }
    }
}

// The choice box that shows an item's value: a switch's "有" when on.
int ChoiceOfValue(const OptionItem& it) {
    if (it.choiceCount == 0) return it.digit != 0 ? 0 : 1;
    return it.digit;
}

// Greys what a switched-off rule makes meaningless; run on the digits
// being edited, so the picture follows every change at once.
void UpdateDependencies() {
    const auto on = [](int tab, int item) { return Item(tab, item).digit != 0; };
    const auto enable = [](int tab, int item, bool e) { Item(tab, item).enabled = e ? 1 : 0; };
    enable(OPTION_TAB_RULES1, kKanUraDoraItem,
           on(OPTION_TAB_RULES1, kKanDoraItem) && on(OPTION_TAB_RULES1, kUraDoraItem));
    const bool south = on(OPTION_TAB_RULES1, kSouthItem);
    const bool westNorth = south && on(OPTION_TAB_RULES1, kWestNorthItem);
    enable(OPTION_TAB_RULES1, kNotenSouthItem, south);
    enable(OPTION_TAB_RULES1, kWestNorthItem, south);
    enable(OPTION_TAB_RULES1, kNotenWestItem, westNorth);
    enable(OPTION_TAB_RULES1, kNotenNorthItem, westNorth);
    enable(OPTION_TAB_RULES2, kSuuRenkouItem, on(OPTION_TAB_RULES2, kSanRenkouItem));
    const bool daisharin = on(OPTION_TAB_RULES2, kDaisharinItem);
    enable(OPTION_TAB_RULES2, kOtherRunsItem, daisharin);
    enable(OPTION_TAB_RULES2, kOtherSuitsItem, daisharin);
}

// The helps show at once, on the table behind the screen (hold C to look).
void PreviewPreferences() {
    for (int i = 0; i < kTabs[OPTION_TAB_HELPS].count; ++i)
        if (uint8_t* v = PreferenceOf(preferencesRecord, kHelps[i])) *v = Item(OPTION_TAB_HELPS, i).digit != 0 ? 1 : 0;
}

// The edited volumes are heard at once; only ＯＫ keeps them.
void PreviewVolumes() {
    const OptionItem* pref = optionsScreen.items[OPTION_TAB_PREFERENCES];
    plat::SetMusicVolume(28 * pref[kBgmItem].digit);
    SetEffectVolume(28 * pref[kSeItem].digit);
}

void Leave() {
    SwitchScene(static_cast<uint32_t>(appState.savedSceneNumber));
    displayLayers.layerOptions = 0;
}

// True when the screen has been left.
bool ActivateTab() {
    OptionsScreenState& s = optionsScreen;
    switch (s.tab) {
    case OPTION_TAB_OK:
        PlayEffect(assets.seDecide);
        CommitOptions();
        SaveOptions();
        SavePreferences();
        Leave();
        return true;
    case OPTION_TAB_CANCEL:
        PlayEffect(assets.seCancel);
        // The preview changed the volumes; the record still holds the saved ones.
        ApplyVolumes();
        preferencesRecord = preferencesAtOpening;
        Leave();
        return true;
    default:
        if (s.tabs[s.tab].active) {
            PlayEffect(assets.seCursor);
            s.row = 1;
        } else {
            PlayEffect(assets.seCancel);
        }
        return false;
    }
}

// The repeat rule, on the cursor speed being edited rather than the stored one.
bool DirectionHeld(uint32_t bit) {
    OptionsScreenState& s = optionsScreen;
    const int32_t speed = s.items[OPTION_TAB_PREFERENCES][kCursorSpeedItem].digit + 1;
    if (!CheckInput(INPUT_PAD, static_cast<int>(bit), false) || s.repeatCounter <= speed) return false;
    s.repeatCounter = 0;
    return true;
}

// Left or right on an item row: a switch flips, a number steps and wraps.
void StepItem(int delta) {
    OptionsScreenState& s = optionsScreen;
    OptionItem& it = Item(s.tab, s.row - 1);
    if (!it.enabled) {
        PlayEffect(assets.seCancel);
        return;
    }
    PlayEffect(assets.seCursor);
    if (it.choiceCount == 0)
        it.digit = it.digit != 0 ? 0 : 1;
    else
        it.digit = (it.digit + delta + it.choiceCount) % it.choiceCount;
}

void MoveTab(int delta) {
    OptionsScreenState& s = optionsScreen;
    PlayEffect(assets.seCursor);
    s.tab = (s.tab + delta + kOptionTabCount) % kOptionTabCount;
}

void MoveRow(int delta) {
    OptionsScreenState& s = optionsScreen;
    if (!s.tabs[s.tab].active) {
        PlayEffect(assets.seCancel);
        return;
    }
    PlayEffect(assets.seCursor);
    const int32_t rows = s.tabs[s.tab].itemCount + 1;
    s.row = (s.row + delta + rows) % rows;
}

// A click: a tab is selected and activated; a choice box sets its item.
// True when the screen has been left.
bool Click() {
    OptionsScreenState& s = optionsScreen;
    for (int t = 0; t < kOptionTabCount; ++t) {
        const OptionTab& tab = s.tabs[t];
        if (!PointerIn(tab.x, tab.y, kOptionTabW, kOptionTabH)) continue;
        s.tab = t;
        s.row = 0;
        return ActivateTab();
    }
    if (!s.tabs[s.tab].active) return false;
    for (int i = 0; i < s.tabs[s.tab].itemCount; ++i) {
        OptionItem& it = Item(s.tab, i);
        const int choices = it.choiceCount == 0 ? 2 : it.choiceCount;
        for (int k = 0; k < choices; ++k) {
            const OptionChoice& c = it.choices[k];
            if (!PointerIn(c.x, c.y, kOptionChoiceSize, kOptionChoiceSize)) continue;
            if (!it.enabled) {
                PlayEffect(assets.seCancel);
                return false;
            }
            PlayEffect(assets.seCursor);
            it.digit = it.choiceCount == 0 ? (k == 0 ? 1 : 0) : k;
            return false;
        }
    }
    return false;
}

// One frame's input; true when the screen has been left.
bool OptionsInput() {
    OptionsScreenState& s = optionsScreen;
    if (DirectionHeld(PAD_LEFT)) {
        if (s.row == 0) MoveTab(-1);
        else StepItem(-1);
    }
    if (DirectionHeld(PAD_RIGHT)) {
        if (s.row == 0) MoveTab(1);
        else StepItem(1);
    }
    if (DirectionHeld(PAD_UP)) MoveRow(-1);
    if (DirectionHeld(PAD_DOWN)) MoveRow(1);
    // Enter as well as Z, as confirm is everywhere else.
    const bool confirm = CheckInput(INPUT_PAD, PAD_Z, true) || CheckInput(INPUT_KEY, KEY_RETURN, true);
    if (confirm && s.row == 0 && ActivateTab()) return true;
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true) || CheckInput(INPUT_PAD, PAD_X, true)) {
        if (s.row != 0) {
            PlayEffect(assets.seCursor);
            s.row = 0;
        } else {
            s.tab = OPTION_TAB_CANCEL;
            return ActivateTab();
        }
    }
    if (CheckInput(INPUT_MOUSE, MOUSE_LEFT, true) && Click()) return true;
    return false;
}

}  // namespace

void OpenOptionsScreen() {
    OptionsScreenState& s = optionsScreen;
    s = OptionsScreenState{};
    const bool fromTitle = sceneNumber == SCENE_TITLE;
    for (int t = 0; t < kOptionTabCount; ++t) {
        OptionTab& tab = s.tabs[t];
        tab.x = kTabX0 + kTabStep * t;
        tab.y = kTabY;
        std::snprintf(tab.label, sizeof tab.label, "%s", kTabs[t].label);
        const bool rules = t >= OPTION_TAB_RULES1 && t <= OPTION_TAB_RULES3;
        tab.active = fromTitle || !rules ? 1 : 0;
        tab.itemCount = kTabs[t].count;
        for (int i = 0; i < tab.itemCount; ++i) BuildItem(t, i, optionRecord);
    }
    UpdateDependencies();
    preferencesAtOpening = preferencesRecord;
    appState.savedSceneNumber = static_cast<int32_t>(sceneNumber);
    displayLayers.layerOptions = 1;
    SwitchScene(SCENE_OPTIONS);
}

void OptionsScreenStep() {
    OptionsScreenState& s = optionsScreen;
    if (++s.repeatCounter > 1000) s.repeatCounter = 500;
    if (OptionsInput()) return;  // left: the volumes are the record's again
    UpdateDependencies();
    PreviewVolumes();
    PreviewPreferences();
}

void CommitOptions() {
    OptionRecord o = optionRecord;
    for (int t = 0; t < kOptionTabCount; ++t) {
        for (int i = 0; i < kTabs[t].count; ++i) {
            const OptionField* f = FieldOf(t, i);
            if (f == nullptr) continue;
            const OptionItem& it = Item(t, i);
            const int32_t v = f->width == 1 ? (it.digit != 0 ? 1 : 0) : f->base + f->step * it.digit;
            if (OptionValueValid(*f, v)) SetOptionValue(o, *f, v);
        }
    }
    // 2 is never stored: the two switches give East only, through South or all four.
    if (Item(OPTION_TAB_RULES1, kSouthItem).digit == 0)
        o.LastRound = 0;
    else
        o.LastRound = Item(OPTION_TAB_RULES1, kWestNorthItem).digit != 0 ? 3 : 1;
    // A round that is never played keeps no rule for it.
    for (int round = 1; round < 4; ++round)
        if (round > o.LastRound) o.NotenDealerLoses[round] = 0;
    ApplyOptionDependencies(o);
    optionRecord = o;
    ApplyVolumes();
    PreviewPreferences();
}

void DrawOptionsScreen() {
    const OptionsScreenState& s = optionsScreen;
    plat::DrawBox(40, 16, 760, 52, palette.darkGreen, true);
    DrawBorder(40, 16, 720, 36);
    plat::DrawBox(40, 52, 760, 532, palette.darkGreen, true);
    DrawBorder(40, 52, 720, 480);
    for (const OptionTab& tab : s.tabs) {
        plat::DrawBox(tab.x, tab.y, tab.x + kOptionTabW, tab.y + kOptionTabH, palette.black, true);
        DrawBorder(tab.x, tab.y, kOptionTabW, kOptionTabH);
        plat::DrawText(tab.x + 3, tab.y + 3, tab.label, tab.active ? palette.white : palette.grey);
    }
    const OptionTab& cur = s.tabs[s.tab];
    plat::DrawBox(cur.x, cur.y, cur.x + kOptionTabW, cur.y + kOptionTabH, palette.yellow, false);
    // The focus: a white ring two pixels wide, plain on the dark green.
    auto ring = [](int x, int y, int w, int h) {
        plat::DrawBox(x, y, x + w, y + h, palette.white, false);
        plat::DrawBox(x + 1, y + 1, x + w - 1, y + h - 1, palette.white, false);
    };
    if (s.row == 0) {
        ring(cur.x, cur.y, kOptionTabW, kOptionTabH);
    } else {
        const OptionItem& it = s.items[s.tab][s.row - 1];
        ring(it.x, it.y, kOptionLabelW, kOptionChoiceSize);
    }
    for (int i = 0; i < cur.itemCount; ++i) {
        const OptionItem& it = s.items[s.tab][i];
        plat::DrawText(it.x + 2, it.y + 2, it.label, cur.active ? palette.white : palette.grey);
        if (it.enabled) {
            const OptionChoice& c = it.choices[ChoiceOfValue(it)];
            plat::DrawBox(c.x, c.y, c.x + kOptionChoiceSize, c.y + kOptionChoiceSize, palette.white, false);
        }
        // Which end of a speed is fast: the digits alone do not say.
        if (s.tab == OPTION_TAB_PREFERENCES && i < 5 && i != 1)
            plat::DrawText(kChoiceX0 + kChoiceStep * 10 + 4, it.y + 2, i == 2 ? "0:短い 9:長い" : "0:速い 9:遅い",
                           cur.active ? palette.white : palette.grey);
        const int choices = it.choiceCount == 0 ? 2 : it.choiceCount;
        for (int k = 0; k < choices; ++k) {
            const OptionChoice& c = it.choices[k];
            plat::DrawText(c.x + 2, c.y + 2, c.label, it.enabled ? palette.white : palette.grey);
        }
    }
}
