#include "table/deal_events.h"

#include <cstdio>

namespace {

struct Slot {
    DealListener listener;
    void* context;
};
Slot listeners[kMaxDealListeners];
int listenerCount = 0;
bool mutedEvents = false;

}  // namespace

bool AddDealListener(DealListener listener, void* context) {
    if (!listener) return false;
    for (int i = 0; i < listenerCount; ++i)
        if (listeners[i].listener == listener && listeners[i].context == context) return true;
    if (listenerCount >= kMaxDealListeners) {
        static bool said = false;
        if (!said) std::fprintf(stderr, "mahjong: no room for another listener on the deal's events; it hears nothing\n");
        said = true;
        return false;
    }
    listeners[listenerCount++] = Slot{listener, context};
    return true;
}

void RemoveDealListener(DealListener listener, void* context) {
    for (int i = 0; i < listenerCount; ++i) {
        if (listeners[i].listener != listener || listeners[i].context != context) continue;
        for (int j = i + 1; j < listenerCount; ++j) listeners[j - 1] = listeners[j];
        --listenerCount;
        return;
    }
}

void MuteDealEvents(bool muted) { mutedEvents = muted; }

void EmitDealEvent(const DealEvent& e) {
    if (mutedEvents) return;
    // A listener may remove itself while it is called: walk a copy.
    Slot now[kMaxDealListeners];
    const int n = listenerCount;
    for (int i = 0; i < n; ++i) now[i] = listeners[i];
    for (int i = 0; i < n; ++i) now[i].listener(e, now[i].context);
}

DealEvent SeatView(int seat, const DealEvent& e) {
    DealEvent v = e;
    switch (e.kind) {
    case DealEventKind::DealStart:
        for (int s = 0; s < 4; ++s)
            if (s != seat)
                for (int32_t& t : v.hands[s]) t = 0;
        break;
    case DealEventKind::Draw:
        if (e.seat != seat) v.tile = 0;
        break;
    default:
        break;
    }
    return v;
}
