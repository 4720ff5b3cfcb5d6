// 牌譜: one recorded game shown on the table, action by action (SCENE_RECORD_VIEW).
// The request (record_view.h) names the file and the deal to open at.
#pragma once

void RecordViewEntry();
void RecordViewStep();
// The viewer's caption, buttons and deal list over the table.
void DrawRecordView();

// On-screen buttons, left to right along the bottom edge.
enum RecordViewButton : int {
    kViewPrevDeal, kViewPrev, kViewNext, kViewNextDeal, kViewHands, kViewDeals, kViewPlay, kViewBack, kViewButtonCount
};
struct ViewButtonBox {
    int x, y, w, h;
};
ViewButtonBox RecordViewButtonBox(int button);
// Whether ここから打つ takes the picture on show: the player's turn in a
// game against three regulars.
bool RecordViewCanPlay();
// The caption under the player's hand, or why the record did not open.
const char* RecordViewCaption();
