// A seat played by an outside AI that speaks mjai over a child process's
// standard input and output. The seat tells the bot what the seat may see
// (its view of the deal's events) and asks whenever the flow asks the seat:
// the event the seat may act on carries "possible_actions", the answers the
// table accepts. A bot that answers wrongly, late or not at all, or whose
// process ends, is dropped for the rest of the game: the base player takes
// the seat, and one line on standard error says why.
#pragma once
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cpu/cpu_mastar.h"
#include "table/mjai.h"
#include "table/players.h"

struct MjaiSeatOptions {
    std::vector<std::string> argv;  // the bot's command, never passed to a shell
    bool batched = false;           // the events up to a decision as one JSON array, one answer
    int timeoutMs = 5000;           // per decision
    // The first exchange after the bot starts, which covers its start-up
    // (loading a model, say): never less than timeoutMs.
    int startTimeoutMs = 30000;
};

// Splits a command line into words: blanks separate, single and double
// quotes group, a backslash escapes the next character. No shell is run, so
// nothing in the line is expanded. False (with the reason) on an open quote
// or an empty command.
bool SplitCommand(const std::string& line, std::vector<std::string>& argv, std::string* error = nullptr);

// The bot's process: started once, kept across games, ended by Stop() or
// the destructor (the child is always reaped).
class MjaiProcess {
public:
    ~MjaiProcess() { Stop(); }
    // False with the reason when the command cannot be started.
    bool Start(const std::vector<std::string>& argv, std::string& error);
    bool Running() const { return pid_ > 0; }
    // False with the reason: the pipe closed, the deadline passed.
    bool Send(const std::string& text, long deadlineMs, std::string& error);
    // One line without its end; false with the reason: the process ended,
    // the deadline passed, a line beyond kMaxLine bytes.
    bool ReadLine(std::string& line, long deadlineMs, std::string& error);
    bool HasBufferedInput() const { return !buffer_.empty(); }
    // Closes the pipes and reaps the child: it has `graceMs` to end by
    // itself after its input closes, then it is killed.
    void Stop(int graceMs = 0);

    static constexpr size_t kMaxLine = 1 << 20;

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffer_;
};

long MonotonicMs();

class MjaiSeat : public DealPlayer {
public:
    // label names the seat in messages ("position 1", "seat 2").
    MjaiSeat(MjaiSeatOptions options, std::string label);
    ~MjaiSeat() override;

    // Starts the bot when it is not running and listens to the deal's events.
    void BeginGame(int game);
    // Tells the bot the rest of the game (end_game) and stops listening.
    void EndGame();
    // Ends the bot's process (after the run).
    void Stop();

    bool FellBack() const { return fellBack_; }
    // Round trips with the bot since it started (each decision asked, each flush).
    long Exchanges() const { return exchanges_; }
    const std::string& FallbackReason() const { return reason_; }
    // Called once when the seat falls back, with the message's text.
    std::function<void(const std::string&)> onFallback;
    // The players' names by seat for start_game, asked as the first deal starts.
    std::function<std::string(int seat)> nameOfSeat;

    void SetSeat(int seat) override;
    void Speak(int, int, int, int, int) override {}
    void StartDeal() override;
    int SelectSutehai() override;
    bool DecideChi(int tile, int* option) override;
    bool DecidePon(int tile) override;
    bool DecideMinkan(int tile) override;
    bool DecideKan(int* candidate) override;
    bool DecideReach(int* candidate) override;
    bool DecideWin(bool tsumo) override;
    bool DecideNineTerminals() override;
    bool CalledTiles(int32_t tiles[2]) override;

private:
    enum class Question { WinTsumo, NineTerminals, Reach, Kan, Discard, WinRon, Minkan, Pon, Chi };
    static void Hear(const DealEvent& e, void* self);
    void HearEvent(const DealEvent& e);
    // The bot's answer to the latest event, asked once per event; false
    // when the seat has fallen back.
    bool Answer(Question q);
    std::string Offers(Question q);
    bool Exchange(const std::string& offers, MjaiMessage& reply);
    bool Legal(const MjaiMessage& reply, std::string& why);
    void FallBack(const std::string& why);
    int SlotOf(int32_t tile, bool tsumogiri) const;
    // The pending replacement draw taken out (a kan robbed: it never happened for the bot).
    void DropReplacementDraw();

    MjaiSeatOptions options_;
    std::string label_;
    MjaiProcess process_;
    CPU_MASTAR base_;
    MjaiWriter writer_;
    int seat_ = 0;
    int game_ = 0;
    bool listening_ = false;
    bool fellBack_ = false;
    std::string reason_;

    std::string pending_;        // lines not yet sent
    int pendingLines_ = 0;
    long heard_ = 0;             // events heard this game
    long exchanges_ = 0;
    long answered_ = -1;         // the event the reply answers
    std::vector<int32_t> tolerated_;  // by pending line: 1 the seat's own draw, answered as it likes
    std::string lastType_;       // the last mjai event told (for messages)
    MjaiMessage reply_;
    std::vector<MjaiMessage> offered_;
    bool replyUsed_ = false;
    bool starting_ = false;      // the next exchange is the first since the bot started
    bool dealStarted_ = false;   // this game
    int32_t named_[2] = {};      // the tiles of the offered chi or pon the reply chose, 0 when by kind only
    // Where pending_ holds another seat's added kan (its end) and a kan's
    // replacement draw (its line): a robbing ron is offered on the kan
    // itself, and a robbed kan's draw is taken back. npos when none.
    size_t kakanEnd_ = std::string::npos;
    int kakanLine_ = 0;
    size_t drawAt_ = std::string::npos, drawLen_ = 0;
    int drawLine_ = 0;
    int32_t drawn_ = 0;
};
