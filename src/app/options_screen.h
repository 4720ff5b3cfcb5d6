// The options screen (SCENE_OPTIONS): seven tabs over the settings record and
// the preferences, opened from the title (every tab) or from the player's
// prompts in a deal (all but the rules), returning to the scene it came from.
// Its widgets are rebuilt from the records at every opening and written back
// only by ＯＫ; the helps at the table show their switches at once.
#pragma once
#include <cstdint>

inline constexpr int kOptionTabCount = 7;
inline constexpr int kOptionMaxItems = 16;
inline constexpr int kOptionMaxChoices = 10;
inline constexpr int kOptionTabW = 96, kOptionTabH = 24;
inline constexpr int kOptionChoiceSize = 24;
inline constexpr int kOptionLabelW = 210;  // an item's label area, for the row cursor

// Tabs by index.
enum OptionTabIndex {
    OPTION_TAB_PREFERENCES = 0,
    OPTION_TAB_RULES1 = 1,
    OPTION_TAB_RULES2 = 2,
    OPTION_TAB_RULES3 = 3,
    OPTION_TAB_HELPS = 4,
    OPTION_TAB_OK = 5,
    OPTION_TAB_CANCEL = 6,
};

// Labels are UTF-8: room for the longest (11 full-width characters).
struct OptionTab {
    int32_t x, y;
    char label[48];
    uint8_t active;      // its items can be edited; rule tabs are not during a game
    int32_t itemCount;
};

struct OptionChoice {
    int32_t x, y;
    char label[12];
};

struct OptionItem {
    int32_t x, y;
    char label[48];
    uint8_t enabled;     // greyed while a rule it depends on is off
    int32_t choiceCount; // 0: a switch ("有" / "無"), else the digits 0 .. n - 1
    int32_t digit;       // a switch: 1 on, 0 off
    OptionChoice choices[kOptionMaxChoices];
};

struct OptionsScreenState {
    OptionTab tabs[kOptionTabCount];
    OptionItem items[kOptionTabCount][kOptionMaxItems];
    int32_t tab;            // 0-6
    int32_t row;            // 0 the tab row, 1 .. itemCount an item of the tab
    int32_t repeatCounter;
};

inline OptionsScreenState optionsScreen{};

// Called by the title menu and the prompts' Option button, after their decide
// sound: builds the widgets from the settings, remembers the scene to return
// to and enters the screen directly (no fade).
void OpenOptionsScreen();
// Step of SCENE_OPTIONS: input only; previews the edited volumes every frame.
void OptionsScreenStep();
// ＯＫ's commit: the edited digits through the field table's checks and the
// rule ties into the settings record, then its volumes applied.
void CommitOptions();
// layerOptions: reads the screen's state only.
void DrawOptionsScreen();
