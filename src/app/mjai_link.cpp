#include "app/mjai_link.h"

#include <cstdio>
#include <memory>

#include "app/balloon.h"
#include "cpu/mjai_seat.h"
#include "cpu/opponents.h"
#include "records/table_state.h"
#include "table/players.h"

namespace {

struct Request {
    int seat = 0;
    MjaiSeatOptions options;
};
std::unique_ptr<Request> request;
std::unique_ptr<MjaiSeat> bot;
int gamesStarted = 0;

// A regular whose decisions the bot makes while it sits at the requested
// seat; anywhere else, and for its lines, the regular itself.
class RegularWithBot : public DealPlayer {
public:
    explicit RegularWithBot(DealPlayer* regular) : regular_(regular) {}
    void SetSeat(int seat) override {
        regular_->SetSeat(seat);
        playing_ = seat == request->seat;
        if (!playing_) return;
        bot->EndGame();  // a game left before its end
        bot->SetSeat(seat);
        bot->BeginGame(gamesStarted++);
    }
    void Speak(int position, int event, int v1, int v2, int v3) override {
        regular_->Speak(position, event, v1, v2, v3);
    }
    void StartDeal() override {
        regular_->StartDeal();
        if (playing_) bot->StartDeal();
    }
    int SelectSutehai() override { return Player()->SelectSutehai(); }
    bool DecideChi(int tile, int* option) override { return Player()->DecideChi(tile, option); }
    bool DecidePon(int tile) override { return Player()->DecidePon(tile); }
    bool DecideMinkan(int tile) override { return Player()->DecideMinkan(tile); }
    bool DecideKan(int* candidate) override { return Player()->DecideKan(candidate); }
    bool DecideReach(int* candidate) override { return Player()->DecideReach(candidate); }
    bool DecideWin(bool tsumo) override { return Player()->DecideWin(tsumo); }
    bool DecideNineTerminals() override { return Player()->DecideNineTerminals(); }
    bool CalledTiles(int32_t tiles[2]) override { return Player()->CalledTiles(tiles); }

private:
    DealPlayer* Player() { return playing_ ? bot.get() : regular_; }
    DealPlayer* regular_;
    bool playing_ = false;
};

std::unique_ptr<RegularWithBot> wrappers[kOpponentCount];

}  // namespace

void RequestMjaiSeat(int seat, std::vector<std::string> argv, int timeoutMs, bool batched, int startTimeoutMs) {
    request = std::make_unique<Request>();
    request->seat = seat;
    request->options.argv = std::move(argv);
    request->options.timeoutMs = timeoutMs;
    request->options.startTimeoutMs = startTimeoutMs;
    request->options.batched = batched;
}

void LinkMjaiSeat() {
    if (!request) return;
    bot = std::make_unique<MjaiSeat>(request->options, "seat " + std::to_string(request->seat));
    bot->nameOfSeat = [](int seat) -> std::string {
        if (seat == 0) return "あなた";
        const int32_t i = seatState[seat].opponentIndex;
        return i >= 0 && i < kOpponentCount && opponentTable[i] ? opponentTable[i]->name : "";
    };
    bot->onFallback = [](const std::string&) {
        AddBalloon(request->seat - 1, "AIが応答しないので", "ここからは自分で打ちます", false, 0);
    };
    for (int i = 0; i < kOpponentCount && i < kPlayerSlots; ++i) {
        if (!opponentTable[i]) continue;
        wrappers[i] = std::make_unique<RegularWithBot>(opponentTable[i]);
        dealPlayers[i] = wrappers[i].get();
    }
}

const char* MjaiSeatRecordName(int seat, const char* regular) {
    if (!bot || !request || seat != request->seat) return nullptr;
    static char name[96];
    std::snprintf(name, sizeof name, "%s (%s)", regular ? regular : "", bot->FellBack() ? "mjai→base" : "mjai");
    return name;
}

bool MjaiSeatPlaying(int seat) { return bot && request && seat == request->seat && !bot->FellBack(); }

void EndMjaiSeat() {
    if (!bot) return;
    bot->EndGame();
    bot.reset();
    for (int i = 0; i < kOpponentCount && i < kPlayerSlots; ++i)
        if (wrappers[i]) dealPlayers[i] = opponentTable[i], wrappers[i].reset();
    request.reset();
}
