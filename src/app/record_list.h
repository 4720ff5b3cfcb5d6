// 牌譜 (SCENE_RECORD_LIST): the recorded games, newest first, with date,
// opponents, place and final score; a damaged record is listed with its
// reason. A sound one opens in the record viewer, which comes back here to
// the same row.
#pragma once
#include <cstdint>

// Rows of the list on the screen.
inline constexpr int kRecordListX = 40, kRecordListW = 720;
inline constexpr int kRecordRowY0 = 84, kRecordRowH = 24, kRecordRows = 18;
inline constexpr int kRecordPageRows = kRecordRows - 1;  // what PageUp/PageDown move, keeping one row in view
inline constexpr int kRecordWheelRows = 3;
// Columns.
inline constexpr int kRecordDateX = 52, kRecordNamesX = 200, kRecordPlaceX = 560, kRecordScoreX = 640;

struct RecordListState {
    int32_t state;          // a ScreenPhase: kScreenLeaving fades out to the viewer
    int32_t cursor;         // a row of the shelf's games
    int32_t top;            // the first row shown
    int32_t repeatCounter;
    uint32_t generation;    // the shelf's reading the cursor belongs to
};

inline RecordListState recordList{};

// Entry of SCENE_RECORD_LIST (from the title, or back from the viewer).
void InitRecordList();
void RecordListStep();
// layerRecordList.
void DrawRecordList();
// The row under the pointer, or -1.
int32_t RecordRowAt(int x, int y);
