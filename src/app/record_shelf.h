// The recorded games of logs/ as the 牌譜 and 成績 screens see them: read
// and summarised on a worker thread, handed to the frame in order, kept in
// memory while the screens come and go, and read again only from the title
// or when logs/ has changed. The frame copies finished summaries; it never
// waits for a file.
#pragma once
#include <cstdint>
#include <vector>

#include "table/record_library.h"

inline constexpr const char* kRecordFolder = "logs";

struct RecordShelf {
    std::vector<GameSummary> games;  // newest first, as far as read
    int32_t total;                   // files found; -1 while the folder is listed
    uint8_t complete;                // every file read, the statistics worked out
    int32_t damaged;                 // among the games read
    RecordStats stats;               // valid once complete
    uint32_t generation;             // counts the reloads (a screen's cursor belongs to one)
};

inline RecordShelf recordShelf{};

// Starts reading the folder anew (a reading under way is stopped first).
void ReloadRecords(const char* folder = kRecordFolder);
// Reloads when the folder has changed since the last reading began (a
// game written, a file removed), or when nothing has been read yet.
void ReloadRecordsIfChanged(const char* folder = kRecordFolder);
// The frame's share: summaries finished since the last call move onto the
// shelf (their names' glyphs rendered), and once the last is in the
// statistics are worked out. Allocates only in frames that take something.
void TakeLoadedRecords();
// Stops and joins the worker (at shutdown, and before a reload).
void StopRecordLoading();
