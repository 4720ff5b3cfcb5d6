// Option.dat: the 69-byte settings file in the working directory.
// LoadOptions runs at start-up, SaveOptions on every orderly exit. Also the
// start-up guard that keeps a quit signal from killing the game unsaved.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/option_record.h"

namespace plat {
struct Config;
}

inline constexpr std::size_t kOptionFileSize = 69;
inline constexpr const char* kOptionFileName = "Option.dat";

enum class OptionFileState {
    Read,        // the settings came from the file
    Missing,     // no file: the defaults stand, the save creates it
    Unreadable,  // a file is there but cannot be read: defaults, and the save leaves it alone
};

// Defaults, then every field that lies wholly inside the file (a value outside
// its range keeps its default), then the ties between rules. A missing file is
// silent; an unreadable one (no permission, a FIFO, a directory, a link loop)
// is reported on stderr.
OptionFileState LoadOptions(const char* path = kOptionFileName);
// Writes through symbolic links to their target, by a uniquely named temporary
// file renamed over the old one, so neither a failed save nor two games saving
// at once can destroy the settings. A target that exists but cannot be read,
// or is write-protected, is left as it is. Reports a failure on stderr and
// returns false.
bool SaveOptions(const char* path = kOptionFileName);

// What LoadOptions and SaveOptions do to Option.dat, for the other settings
// file. ReadSettingsFile reads up to capacity bytes (whole: a longer file is
// Unreadable, err EFBIG); on Unreadable err says why (SettingsFileError words
// it) and nothing is reported. ReplaceSettingsFile is SaveOptions' save of
// any bytes, with its refusals and its one line on stderr.
OptionFileState ReadSettingsFile(const char* path, uint8_t* data, std::size_t capacity, std::size_t& size,
                                 bool whole, int& err);
const char* SettingsFileError(int err);
bool ReplaceSettingsFile(const char* path, const uint8_t* data, std::size_t size);

// The file image of a record and back (exposed for tests). Decoding validates
// every field and applies the ties between rules.
void EncodeOptions(const OptionRecord& o, uint8_t out[kOptionFileSize]);
void DecodeOptions(const uint8_t* data, std::size_t size, OptionRecord& o);

// Called first thing in main(): until the platform is up, SIGTERM, SIGINT and
// SIGHUP are remembered instead of ending the process unsaved (one the
// program was started with ignored stays ignored).
void GuardQuitSignals();
// plat::Init, handing the quit signals over to the platform (which turns them
// into a closed window) without a moment in which one would kill the game; a
// signal remembered by the guard ends the frame loop at its first frame.
int InitPlatformTakingQuitSignals(const plat::Config& cfg);
// True once the guard has caught a quit signal.
bool QuitSignalRemembered();
