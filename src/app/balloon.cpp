// Balloon queue, its per-frame tick and its drawing.
#include "app/balloon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/assets.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/paint.h"
#include "app/platform/platform.h"
#include "records/option_record.h"

namespace {

// As wide as the longer line, within the band the balloons keep to; the
// left seat's at the band's left, the right seat's at its right, the
// opposite seat's and the player's in its middle.
void PlaceBox(Balloon& b) {
    const BalloonBand& band = kBalloonBand;
    int w = 2 * kBalloonPad + std::max(plat::GetTextWidth(b.line1), plat::GetTextWidth(b.line2));
    w = std::clamp(w, kBalloonMinWidth, band.w);
    b.width = w;
    b.height = band.h;
    b.y = band.y;
    switch (b.speaker) {
    case 0: b.x = band.x + band.w - w; break;
    case 2: b.x = band.x; break;
    default: b.x = band.x + (band.w - w) / 2; break;
    }
}

int Head() { return currentBalloon >= 0 && currentBalloon < kBalloonCount ? currentBalloon : 0; }
int RingIndex(int fromHead) { return (Head() + fromHead) % kBalloonCount; }

// The first free record after the queue, searched round the ring from the
// head. Jumping back to record 0 while records are still queued would leave
// those behind the head unshown and active for ever.
int FindFreeBalloon() {
    for (int k = 0; k < kBalloonCount; ++k)
        if (!balloons[RingIndex(k)].active) return RingIndex(k);
    return -1;
}

// Frames an untouched balloon stays after its first: MessageTime, and for
// a declaration no fewer than kDeclarationFrames.
int32_t ShownFrames(const Balloon& b) {
    const int32_t t = optionRecord.MessageTime;
    return b.hasSound && t < kDeclarationFrames ? kDeclarationFrames : t;
}

}  // namespace

void ResetBalloons() {
    std::memset(balloons, 0, sizeof balloons);
    currentBalloon = 0;
    shownBalloon = -1;
}

void AddBalloon(int speaker, const char* line1, const char* line2, bool hasSound, int sound) {
    const int i = FindFreeBalloon();
    if (i < 0) return;
    Balloon& b = balloons[i];
    b.speaker = speaker;
    std::snprintf(b.line1, sizeof b.line1, "%s", line1 ? line1 : "");
    std::snprintf(b.line2, sizeof b.line2, "%s", line2 ? line2 : "");
    b.active = 1;
    b.frames = 0;
    PlaceBox(b);
    b.hasSound = hasSound ? 1 : 0;
    b.sound = hasSound ? sound : 0;
}

bool AnyBalloonActive() {
    for (const Balloon& b : balloons)
        if (b.active) return true;
    return false;
}

void TickBalloons() {
    shownBalloon = -1;
    if (currentBalloon < 0 || currentBalloon >= kBalloonCount || !balloons[currentBalloon].active) {
        currentBalloon = 0;  // the queue has run dry
        return;
    }
    Balloon& b = balloons[currentBalloon];
    shownBalloon = currentBalloon;
    if (b.hasSound && b.frames == 0) PlayEffect(b.sound);
    b.frames += 1;
    if (b.speaker >= 0 && b.speaker <= 2) portraitSlots[b.speaker].speaking = 1;
    // An input in the first frame does not count: it may belong to whatever
    // queued the balloon.
    if ((b.frames > 1 && ContinueOnAnyKey()) || b.frames > ShownFrames(b)) {
        b.active = 0;
        b.frames = 0;
        currentBalloon = (currentBalloon + 1) % kBalloonCount;
    }
}

void DrawBalloons() {
    if (shownBalloon < 0 || shownBalloon >= kBalloonCount) return;
    const Balloon& b = balloons[shownBalloon];
    plat::DrawBox(b.x, b.y, b.x + b.width, b.y + b.height, palette.white, true);
    DrawBorder(b.x, b.y, b.width, b.height);
    plat::DrawText(b.x + kBalloonPad, b.y + 5, b.line1, palette.black);
    plat::DrawText(b.x + kBalloonPad, b.y + 21, b.line2, palette.black);
}

const char* CheckBalloonInvariants() {
    if (currentBalloon < 0 || currentBalloon >= kBalloonCount) return "balloon head out of range";
    int queued = 0;
    while (queued < kBalloonCount && balloons[RingIndex(queued)].active) ++queued;
    for (int k = queued; k < kBalloonCount; ++k)
        if (balloons[RingIndex(k)].active) return "balloon queued behind a gap in the queue";
    for (const Balloon& b : balloons)
        if (b.active && (b.frames < 0 || b.frames > ShownFrames(b) + 1))
            return "balloon shown past its time";
    return nullptr;
}
