// Preferences.ini: the settings that go beyond the 69 bytes of Option.dat,
// beside it, as key=value lines. The record is the app's own; the table and
// the rules never read it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "app/options.h"

inline constexpr const char* kPreferencesFileName = "Preferences.ini";
// A longer file is left as it is rather than cut on the save.
inline constexpr std::size_t kPreferencesFileMax = 16384;

// The helps at the table and the regulars' strength, each stored 0 or 1.
struct PreferencesRecord {
    uint8_t ShowTableInfo;   // scores, winds, round, deposits and repeats around the centre
    uint8_t MarkDiscards;    // draws discarded straight away darker, the last discard marked
    uint8_t ShowWaits;       // the player's waits with the tiles unseen, フリテン, 役なし
    uint8_t CpuStrength;     // the regulars' play: 0 標準 (their own), 1 強い (their style with more sense)
    uint8_t ShowToggleButtons;  // the buttons of 自動和了, 鳴きなし and ツモ切り beside the bar
};

inline PreferencesRecord preferencesRecord{};

struct PreferenceKey {
    const char* name;   // the key in the file
    uint8_t PreferencesRecord::*field;
    uint8_t defaultValue;
};
inline constexpr PreferenceKey kPreferenceKeys[] = {
    {"ShowTableInfo", &PreferencesRecord::ShowTableInfo, 1},
    {"MarkDiscards", &PreferencesRecord::MarkDiscards, 1},
    {"ShowWaits", &PreferencesRecord::ShowWaits, 1},
    {"CpuStrength", &PreferencesRecord::CpuStrength, 0},
    {"ShowToggleButtons", &PreferencesRecord::ShowToggleButtons, 1},
};

void SetDefaultPreferences(PreferencesRecord& p);

// Defaults, then every known key of the file. A bad value keeps its default
// with one line on stderr; lines it does not know (other keys, comments,
// anything else) are kept for the save. An unreadable file is reported and
// never saved over during this run.
OptionFileState LoadPreferences(const char* path = kPreferencesFileName);
// The kept lines in their order, each known key's line with the record's
// value, the keys the file lacked at the end; replaced atomically like
// Option.dat. False, with one line on stderr, when nothing was written.
bool SavePreferences(const char* path = kPreferencesFileName);

// The file image without the disk (exposed for tests): Parse fills the
// record and keeps the text for Compose; Compose writes the new image into
// out and returns its size (0 when it does not fit).
void ParsePreferences(const char* text, std::size_t size, PreferencesRecord& p, const char* path);
std::size_t ComposePreferences(const PreferencesRecord& p, char* out, std::size_t capacity);
