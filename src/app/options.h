// Option.dat: the 69-byte settings file in the working directory.
// LoadOptions runs at start-up, SaveOptions on every orderly exit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/option_record.h"

inline constexpr std::size_t kOptionFileSize = 69;
inline constexpr const char* kOptionFileName = "Option.dat";

// Defaults, then every field that lies wholly inside the file; a field whose
// value is outside its range keeps its default. A missing file is silent.
void LoadOptions(const char* path = kOptionFileName);
// Writes through a temporary file renamed over the old one, so a failed save
// never destroys the settings. Reports a failure on stderr and returns false.
bool SaveOptions(const char* path = kOptionFileName);

// The file image of a record and back (exposed for tests).
void EncodeOptions(const OptionRecord& o, uint8_t out[kOptionFileSize]);
void DecodeOptions(const uint8_t* data, std::size_t size, OptionRecord& o);
