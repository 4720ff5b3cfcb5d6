// The record viewer's request: which recorded game (and which of its deals)
// SCENE_RECORD_VIEW opens. The list of recorded games fills it.
#pragma once
#include <cstdint>

struct RecordViewRequest {
    char path[1024];  // the record's file
    int32_t deal;     // the deal to open at, 0 for the first
};

inline RecordViewRequest recordViewRequest{};

// Set by the command line's --view-record: the program opens the viewer on
// the request instead of the title.
inline bool recordViewAtStart = false;
