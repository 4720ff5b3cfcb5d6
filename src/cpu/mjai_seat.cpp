#include "cpu/mjai_seat.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "records/flow_state.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/reach.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"
#include "table/melds.h"

extern char** environ;

namespace {


std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// An answer echoed in a message: its start, on one line.
std::string Excerpt(const std::string& s) { return Quote(s.size() > 80 ? s.substr(0, 80) + "..." : s); }

}  // namespace

long MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool SplitCommand(const std::string& line, std::vector<std::string>& argv, std::string* error) {
    argv.clear();
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < line.size()) word += line[++i];
            else word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) argv.push_back(word), word.clear(), inWord = false;
        } else {
            inWord = true;
            if (c == '\'' || c == '"') quote = c;
            else if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else word += c;
        }
    }
    if (quote) {
        if (error) *error = "a quote is left open";
        return false;
    }
    if (inWord) argv.push_back(word);
    if (argv.empty()) {
        if (error) *error = "no command";
        return false;
    }
    return true;
}

// --- the process -------------------------------------------------------------

bool MjaiProcess::Start(const std::vector<std::string>& argv, std::string& error) {
    Stop();
    buffer_.clear();
    // A bot that closes its input must not end the game with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(in[0]), close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group: whatever the bot starts ends with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        error = "cannot start " + Quote(argv[0]) + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    toChild_ = in[1];
    fromChild_ = out[0];
    fcntl(toChild_, F_SETFL, fcntl(toChild_, F_GETFL) | O_NONBLOCK);
    fcntl(fromChild_, F_SETFL, fcntl(fromChild_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool MjaiProcess::Send(const std::string& text, long deadlineMs, std::string& error) {
    if (toChild_ < 0) {
        error = "the bot is not running";
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EPIPE) {
            error = "the bot closed its input";
            return false;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            error = std::string("cannot write to the bot: ") + std::strerror(errno);
            return false;
        }
        const long left = deadlineMs - MonotonicMs();
        if (left <= 0) {
            error = "the bot stopped reading its input";
            return false;
        }
        pollfd p{toChild_, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(left));
    }
    return true;
}

bool MjaiProcess::ReadLine(std::string& line, long deadlineMs, std::string& error) {
    for (;;) {
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line.assign(buffer_, 0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer_.erase(0, end + 1);
            return true;
        }
        if (buffer_.size() > kMaxLine) {
            error = "an answer longer than " + std::to_string(kMaxLine) + " bytes";
            return false;
        }
        if (fromChild_ < 0) {
            error = "the bot is not running";
            return false;
        }
        const long left = deadlineMs - MonotonicMs();
        if (left <= 0) {
            error = "no answer within the time limit";
            return false;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready <= 0) continue;
        char chunk[65536];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            error = "the bot closed its output (it ended?)";
            return false;
        } else if (errno != EAGAIN && errno != EINTR) {
            error = std::string("cannot read from the bot: ") + std::strerror(errno);
            return false;
        }
    }
}

void MjaiProcess::Stop(int graceMs) {
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
    if (pid_ > 0) {
        // Let it see the end of its input and leave, then make sure.
        bool gone = false;
        for (long until = MonotonicMs() + graceMs; !gone;) {
            const pid_t r = waitpid(pid_, nullptr, WNOHANG);
            gone = r == pid_ || (r < 0 && errno == ECHILD);
            if (gone || MonotonicMs() >= until) break;
            timespec nap{0, 5 * 1000 * 1000};
            nanosleep(&nap, nullptr);
        }
        if (!gone) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        } else {
            kill(-pid_, SIGKILL);  // anything the bot left behind
        }
    }
    pid_ = -1;
    if (fromChild_ >= 0) close(fromChild_);
    fromChild_ = -1;
    buffer_.clear();
}

// --- the seat ------------------------------------------------------------------

MjaiSeat::MjaiSeat(MjaiSeatOptions options, std::string label)
    : options_(std::move(options)), label_(std::move(label)) {}

MjaiSeat::~MjaiSeat() {
    if (listening_) RemoveDealListener(Hear, this);
    process_.Stop(200);
}

void MjaiSeat::Stop() { process_.Stop(200); }

void MjaiSeat::SetSeat(int seat) {
    seat_ = seat;
    base_.SetSeat(seat);
    writer_ = MjaiWriter(seat);
}

void MjaiSeat::BeginGame(int game) {
    game_ = game;
    fellBack_ = false;
    reason_.clear();
    pending_.clear();
    pendingLines_ = 0;
    tolerated_.clear();
    kakanEnd_ = drawAt_ = std::string::npos;
    heard_ = 0;
    answered_ = -1;
    replyUsed_ = true;
    dealStarted_ = false;
    lastType_ = "start_game";
    if (!listening_) listening_ = AddDealListener(Hear, this);
    std::string error;
    if (!process_.Running()) {
        if (process_.Start(options_.argv, error)) starting_ = true;
        else FallBack(error);
    }
}

void MjaiSeat::EndGame() {
    if (listening_) RemoveDealListener(Hear, this);
    listening_ = false;
    if (fellBack_ || pending_.empty()) return;
    MjaiMessage reply;
    Exchange("", reply);
}

void MjaiSeat::Hear(const DealEvent& e, void* self) { static_cast<MjaiSeat*>(self)->HearEvent(e); }

void MjaiSeat::DropReplacementDraw() {
    if (drawAt_ == std::string::npos || drawAt_ + drawLen_ > pending_.size()) return;
    pending_.erase(drawAt_, drawLen_);
    --pendingLines_;
    if (drawLine_ >= 0 && static_cast<size_t>(drawLine_) < tolerated_.size()) tolerated_.erase(tolerated_.begin() + drawLine_);
    drawAt_ = std::string::npos;
}

void MjaiSeat::HearEvent(const DealEvent& e) {
    if (fellBack_) return;
    // An answer that no question took: the table asked nothing of it. In
    // riichi the drawn tile goes without a question, as the bot said.
    if (answered_ == heard_ && !replyUsed_ && reply_.type != "none") {
        const bool riichiDiscard = reply_.type == "dahai" && e.kind == DealEventKind::Discard && e.seat == seat_ &&
                                   Kind(e.tile) == Kind(reply_.pai);
        if (!riichiDiscard) {
            FallBack("it answered " + reply_.type + ", which the table did not take");
            return;
        }
    }
    if (e.kind == DealEventKind::DealStart) {
        dealStarted_ = true;
        if (nameOfSeat) {
            std::string names[4];
            for (int s = 0; s < 4; ++s) names[s] = nameOfSeat(s);
            const char* byName[4] = {names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str()};
            writer_.SetNames(byName);
        }
    }
    const DealEvent v = SeatView(seat_, e);
    // A robbed kan's replacement draw never happened for the bot.
    if (e.kind == DealEventKind::Win && e.robbedKan) DropReplacementDraw();
    // The table turns a kan's indicator after the replacement draw; the seat
    // hears it before the draw, as the mjai logs have it, so that its own
    // draw stays the event it answers.
    if (e.kind == DealEventKind::NewDora && drawAt_ != std::string::npos && drawAt_ <= pending_.size()) {
        std::string dora;
        writer_.Write(v, dora);
        const int lines = static_cast<int>(std::count(dora.begin(), dora.end(), '\n'));
        pending_.insert(drawAt_, dora);
        pendingLines_ += lines;
        tolerated_.insert(tolerated_.begin() + std::min<size_t>(static_cast<size_t>(drawLine_), tolerated_.size()),
                          static_cast<size_t>(lines), 0);
        drawAt_ += dora.size();
        drawLine_ += lines;
        ++heard_;
        return;
    }
    const size_t before = pending_.size();
    const int linesBefore = pendingLines_;
    writer_.Write(v, pending_);
    for (size_t i = before; i < pending_.size(); ++i) {
        if (pending_[i] != '\n') continue;
        ++pendingLines_;
        // The bot's own draw is answered with its move even when the table
        // asks nothing: in riichi the drawn tile goes by itself.
        tolerated_.push_back(e.kind == DealEventKind::Draw && e.seat == seat_ ? 1 : 0);
    }
    if (pending_.size() > before) {
        const size_t start = pending_.find("\"type\":\"", pending_.rfind('{'));
        const size_t end = pending_.find('"', start + 8);
        if (start != std::string::npos && end != std::string::npos) lastType_ = pending_.substr(start + 8, end - start - 8);
    }
    if (e.kind == DealEventKind::Draw && e.replacement) {
        drawAt_ = before;
        drawLen_ = pending_.size() - before;
        drawLine_ = linesBefore;
    } else if (e.kind != DealEventKind::NewDora) {
        drawAt_ = std::string::npos;
    }
    if (e.kind == DealEventKind::AddedKan && e.seat != seat_) {
        kakanEnd_ = pending_.size();
        kakanLine_ = pendingLines_;
    } else if (e.kind != DealEventKind::NewDora && !(e.kind == DealEventKind::Draw && e.replacement)) {
        kakanEnd_ = std::string::npos;
    }
    ++heard_;
    if (e.kind == DealEventKind::Draw && e.seat == seat_) drawn_ = e.tile;
    if (e.kind == DealEventKind::Discard && e.seat == seat_) drawn_ = 0;
    if (e.kind == DealEventKind::GameEnd) {  // end_game is told at once and answered
        MjaiMessage reply;
        Exchange("", reply);
    }
}

void MjaiSeat::FallBack(const std::string& why) {
    if (fellBack_) return;
    fellBack_ = true;
    reason_ = why;
    static const char* const kWinds[4] = {"East", "South", "West", "North"};
    const TableState& t = tableState;
    char deal[64];
    if (dealStarted_)
        std::snprintf(deal, sizeof deal, "%s %d (repeat %d)", kWinds[t.roundIndex & 3], t.dealNumber, t.repeatCounter);
    else
        std::snprintf(deal, sizeof deal, "before its first deal");
    std::string command;
    for (const std::string& word : options_.argv) {
        const bool plain = !word.empty() && word.find_first_of(" \t\n'\"\\") == std::string::npos;
        command += (command.empty() ? "" : " ") + (plain ? word : "'" + word + "'");
    }
    const std::string message = "mjai " + label_ + " (" + Quote(command) + "): game " + std::to_string(game_) + ", " +
                                deal + ", event " + lastType_ + ": " + why +
                                "; the base player takes the seat for the rest of the game";
    std::fprintf(stderr, "%s\n", message.c_str());
    pending_.clear();
    pendingLines_ = 0;
    tolerated_.clear();
    kakanEnd_ = drawAt_ = std::string::npos;
    process_.Stop(0);
    if (onFallback) onFallback(message);
}

namespace {

// Every distinct choice of n tiles among the held ones (codes, red fives apart).
std::vector<std::vector<int32_t>> Choices(const std::vector<int32_t>& held, size_t n) {
    std::vector<std::vector<int32_t>> out;
    std::vector<int32_t> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    std::vector<bool> pick(sorted.size(), false);
    std::fill(pick.begin(), pick.begin() + static_cast<long>(std::min(n, sorted.size())), true);
    if (sorted.size() < n) return out;
    do {
        std::vector<int32_t> c;
        for (size_t i = 0; i < sorted.size(); ++i)
            if (pick[i]) c.push_back(sorted[i]);
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return out;
}

}  // namespace

std::string MjaiSeat::Offers(Question q) {
    offered_.clear();
    const int me = writer_.Player(seat_);
    std::string json;
    auto offer = [&](const char* type, int32_t pai, const int32_t* consumed, int n, int target = -1) {
        MjaiMessage m;
        m.type = type;
        m.actor = me;
        m.target = target;
        m.pai = pai;
        m.hasPai = pai != 0;
        json += json.empty() ? "" : ",";
        json += "{\"type\":\"" + m.type + "\"";
        if (m.type != "none") json += ",\"actor\":" + std::to_string(me);
        if (target >= 0) json += ",\"target\":" + std::to_string(target);
        if (pai) json += ",\"pai\":\"" + std::string(MjaiTileName(pai)) + "\"";
        if (n > 0) {
            json += ",\"consumed\":[";
            for (int i = 0; i < n; ++i) {
                m.consumed.push_back(consumed[i]);
                json += (i ? ",\"" : "\"") + std::string(MjaiTileName(consumed[i])) + "\"";
            }
            json += "]";
        }
        if (m.type == "ryukyoku") json += ",\"reason\":\"kyushukyuhai\"";
        json += "}";
        offered_.push_back(std::move(m));
    };
    auto held = [&](int32_t kind) {
        std::vector<int32_t> tiles;
        for (int32_t t : tehai[seat_].tile)
            if (t && Kind(t) == kind) tiles.push_back(t);
        return tiles;
    };
    const bool human = seat_ == 0;
    const ActionBar& bar = actionBar;
    const bool riichi = seatState[seat_].isRiichi != 0;
    const bool ownTurn = q == Question::WinTsumo || q == Question::NineTerminals || q == Question::Reach ||
                         q == Question::Kan || q == Question::Discard;
    if (ownTurn) {
        // Everything the turn allows in one offer, as the protocol's servers
        // make it: the table asks its questions one by one, and each takes
        // the same answer.
        RulesContext look{};
        const bool nine = human ? tableState.nineTerminalsOpen != 0
                                : !seatState[seat_].hasDiscarded && CheckKyuushuKyuuhai(look, seat_);
        if (human ? bar.enabled[kButtonWin] && !nine : q == Question::WinTsumo) offer("hora", drawn_, nullptr, 0, me);
        if (human ? nine && bar.enabled[kButtonWin] : nine) offer("ryukyoku", 0, nullptr, 0);
        bool reach = human ? bar.enabled[kButtonRiichi] != 0 : q == Question::Reach;
        if (!human && q == Question::WinTsumo && !riichi && !seatState[seat_].hasCalled && GetYamaRestCount() >= 4) {
            // A tsumo may be passed for riichi (the table then asks for it).
            SetTehaiCount(look, seat_, 0,
                          tableState.rinshanSource != ReplacementSource::None ? WinKind::Rinshan : WinKind::Tsumo);
            if (RiichiConditions(look.Question)) MakeReachSutehai(look);
            reach = look.ReachSutehaiCount > 0;
        }
        if (reach) offer("reach", 0, nullptr, 0);
        const bool kans = human ? bar.enabled[kButtonKan] != 0 : q != Question::Discard && FindKanCandidates(seat_) > 0;
        for (int i = 0; kans && i < turnLists.kanCount; ++i) {
            const int32_t k = Kind(turnLists.kanTile[i]);
            if (turnLists.kanRef[i] == kKanRefConcealed) {
                const std::vector<int32_t> four = held(k);
                if (four.size() == 4) offer("ankan", 0, four.data(), 4);
                continue;
            }
            // The pon's own three tiles, red fives as they lie.
            const FuuroView& f = fuuroView[seat_];
            const int32_t ref = turnLists.kanRef[i];
            int32_t pon[3] = {k, k, k};
            for (int j = 0, n = 0; ref >= 0 && ref < f.count && j < f.count && j < 64 && n < 3; ++j)
                if (f.meldNo[j] == f.meldNo[ref] && Kind(f.tile[j]) == k) pon[n++] = f.tile[j];
            offer("kakan", turnLists.kanTile[i], pon, 3);
        }
        if (riichi) {
            offer("dahai", drawn_, nullptr, 0);
            offer("none", 0, nullptr, 0);  // the drawn tile goes, as it does without a question
        } else {
            offer("dahai", 0, nullptr, 0);
        }
    } else {
        const ClaimState& c = claimState;
        const int target = writer_.Player(c.checkSeat);
        const int32_t tile = c.checkTile;
        const int32_t k = Kind(tile);
        const bool onDiscard = c.checkMode == WinKind::Ron;
        if (human ? bar.enabled[kButtonWin] != 0 : q == Question::WinRon) offer("hora", tile, nullptr, 0, target);
        if (onDiscard && !riichi) {
            const std::vector<int32_t> same = held(k);
            if (same.size() >= 3 && (human ? bar.enabled[kButtonKan] != 0 : CanMinkan(seat_, tile)))
                offer("daiminkan", tile, same.data(), 3, target);
            if (human ? bar.enabled[kButtonPon] != 0 : CanPon(seat_, tile))
                for (const std::vector<int32_t>& two : Choices(same, 2)) offer("pon", tile, two.data(), 2, target);
            const bool next = (c.checkSeat + 1) % 4 == seat_;
            if (next && (human ? bar.enabled[kButtonChi] != 0 : FindChiOptions(seat_, tile)))
                for (int i = 0; i < turnLists.chiCount; ++i) {
                    // A five held both red and plain is two choices.
                    const std::vector<std::vector<int32_t>> a = Choices(held(Kind(turnLists.chiOption[i][0])), 1);
                    const std::vector<std::vector<int32_t>> b = Choices(held(Kind(turnLists.chiOption[i][1])), 1);
                    for (const std::vector<int32_t>& x : a)
                        for (const std::vector<int32_t>& y : b) {
                            const int32_t two[2] = {x[0], y[0]};
                            offer("chi", tile, two, 2, target);
                        }
                }
        }
    }
    return json;
}

bool MjaiSeat::Exchange(const std::string& offers, MjaiMessage& reply) {
    if (!offers.empty() && pending_.size() >= 2) {
        pending_.erase(pending_.size() - 2);  // "}\n"
        pending_ += ",\"possible_actions\":[" + offers + "]}\n";
    }
    std::string text;
    if (options_.batched) {
        text = "[";
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i] != '\n') text += pending_[i];
            else if (i + 1 < pending_.size()) text += ',';
        }
        text += "]\n";
    } else {
        text = pending_;
    }
    const int lines = options_.batched ? 1 : pendingLines_;
    const std::vector<int32_t> tolerated = tolerated_;
    pending_.clear();
    pendingLines_ = 0;
    tolerated_.clear();
    kakanEnd_ = drawAt_ = std::string::npos;
    const long allowed = starting_ ? std::max(options_.timeoutMs, options_.startTimeoutMs) : options_.timeoutMs;
    starting_ = false;
    const long deadline = MonotonicMs() + allowed;
    ++exchanges_;
    std::string error;
    if (!process_.Send(text, deadline, error)) {
        FallBack(error);
        return false;
    }
    for (int i = 0; i < lines; ++i) {
        std::string line;
        if (!process_.ReadLine(line, deadline, error)) {
            FallBack(error);
            return false;
        }
        if (!ParseMjai(line, reply, &error)) {
            FallBack("a malformed answer " + Excerpt(line) + ": " + error);
            return false;
        }
        if (i + 1 == lines) break;
        // Events the seat could not act on answer none; its own draw, whatever it would do.
        const bool ownDraw = static_cast<size_t>(i) < tolerated.size() && tolerated[static_cast<size_t>(i)] != 0;
        if (reply.type != "none" && !ownDraw) {
            FallBack("it answered " + Excerpt(line) + " to an event the seat could not act on");
            return false;
        }
    }
    if (process_.HasBufferedInput()) {
        FallBack("it answered more than once");
        return false;
    }
    return true;
}

bool MjaiSeat::Legal(const MjaiMessage& reply, std::string& why) {
    named_[0] = named_[1] = 0;
    bool mustAct = false, mayPass = false;
    for (const MjaiMessage& o : offered_) {
        mustAct = mustAct || o.type == "dahai";
        mayPass = mayPass || o.type == "none";
    }
    if (reply.type == "none") {
        if (mustAct && !mayPass) why = "it answered none where it had to discard";
        return !mustAct || mayPass;
    }
    const int me = writer_.Player(seat_);
    if (reply.actor != me) {
        why = "it answered for actor " + std::to_string(reply.actor) + ", not its own " + std::to_string(me);
        return false;
    }
    auto sorted = [](std::vector<int32_t> v, bool kinds) {
        for (int32_t& t : v) t = kinds ? Kind(t) : t;
        std::sort(v.begin(), v.end());
        return v;
    };
    const MjaiMessage* byKind = nullptr;
    for (const MjaiMessage& o : offered_) {
        if (o.type != reply.type || o.type == "none") continue;
        if (o.type == "dahai") {
            if (o.hasPai ? Kind(reply.pai) == Kind(o.pai) : SlotOf(reply.pai, reply.tsumogiri) >= 0) return true;
            continue;
        }
        // The tile named must be the one offered (a win on the kan tile, not on its replacement).
        if (o.hasPai && reply.hasPai && Kind(reply.pai) != Kind(o.pai)) continue;
        if ((o.type == "chi" || o.type == "ankan") && sorted(o.consumed, true) != sorted(reply.consumed, true)) continue;
        if (o.type == "chi" || o.type == "pon" || o.type == "daiminkan" || o.type == "ankan") {
            // The tiles named exactly, red fives apart; else the table picks among those of the kind.
            if (sorted(o.consumed, false) != sorted(reply.consumed, false)) {
                if (!byKind) byKind = &o;
                continue;
            }
            if (o.consumed.size() == 2) named_[0] = o.consumed[0], named_[1] = o.consumed[1];
        }
        return true;
    }
    if (byKind) return true;
    why = "an action the table does not allow here: " + reply.type +
          (reply.hasPai ? std::string(" ") + MjaiTileName(reply.pai) : std::string());
    return false;
}

int MjaiSeat::SlotOf(int32_t tile, bool tsumogiri) const {
    const Tehai& h = tehai[seat_];
    int last = -1;
    for (int i = 0; i < 15; ++i)
        if (h.tile[i]) last = i;
    if (tsumogiri && last >= 0 && h.tile[last] == tile) return last;
    for (int i = 0; i < 15; ++i)
        if (h.tile[i] == tile) return i;
    for (int i = 0; i < 15; ++i)  // "5m" for a held red five, or the other way round
        if (h.tile[i] && Kind(h.tile[i]) == Kind(tile)) return i;
    return -1;
}

bool MjaiSeat::Answer(Question q) {
    if (fellBack_) return false;
    if (answered_ == heard_) return true;
    const std::string offers = Offers(q);
    // An added kan is robbed on the kakan itself, as the protocol's servers
    // offer it: its replacement draw and indicator wait for the answer.
    const bool robbing = q == Question::WinRon && claimState.checkMode == WinKind::Chankan &&
                         kakanEnd_ != std::string::npos && kakanEnd_ <= pending_.size();
    std::string held;
    int heldLines = 0;
    std::vector<int32_t> heldTolerated;
    const size_t kakanEnd = kakanEnd_, drawAt = drawAt_;
    const int kakanLine = kakanLine_, drawLine = drawLine_;
    if (robbing) {
        held = pending_.substr(kakanEnd);
        pending_.resize(kakanEnd);
        heldLines = pendingLines_ - kakanLine;
        pendingLines_ = kakanLine;
        const size_t keep = std::min(tolerated_.size(), static_cast<size_t>(kakanLine));
        heldTolerated.assign(tolerated_.begin() + static_cast<long>(keep), tolerated_.end());
        tolerated_.resize(keep);
        lastType_ = "kakan";
    }
    MjaiMessage reply;
    const bool exchanged = Exchange(offers, reply);
    if (robbing && !fellBack_) {
        pending_ = held;
        pendingLines_ = heldLines;
        tolerated_ = heldTolerated;
        if (drawAt != std::string::npos && drawAt >= kakanEnd) {
            drawAt_ = drawAt - kakanEnd;
            drawLine_ = drawLine - kakanLine;
        }
    }
    if (!exchanged) return false;
    std::string why;
    if (!Legal(reply, why)) {
        FallBack(why);
        return false;
    }
    reply_ = reply;
    replyUsed_ = false;
    answered_ = heard_;
    return true;
}

void MjaiSeat::StartDeal() { base_.StartDeal(); }

int MjaiSeat::SelectSutehai() {
    if (!Answer(Question::Discard)) return base_.SelectSutehai();
    if (reply_.type != "dahai") {
        FallBack("it answered " + reply_.type + " where the table asked for a discard");
        return base_.SelectSutehai();
    }
    replyUsed_ = true;
    return SlotOf(reply_.pai, reply_.tsumogiri);
}

bool MjaiSeat::DecideWin(bool tsumo) {
    if (!Answer(tsumo ? Question::WinTsumo : Question::WinRon)) return base_.DecideWin(tsumo);
    if (reply_.type != "hora") return false;
    replyUsed_ = true;
    return true;
}

bool MjaiSeat::DecideNineTerminals() {
    if (!Answer(Question::NineTerminals)) return base_.DecideNineTerminals();
    if (reply_.type != "ryukyoku") return false;
    replyUsed_ = true;
    return true;
}

bool MjaiSeat::CalledTiles(int32_t tiles[2]) {
    const bool named = !fellBack_ && (reply_.type == "pon" || reply_.type == "chi") && named_[0] && named_[1];
    tiles[0] = named ? named_[0] : 0;
    tiles[1] = named ? named_[1] : 0;
    return named;
}

bool MjaiSeat::DecideMinkan(int tile) {
    if (!Answer(Question::Minkan)) return base_.DecideMinkan(tile);
    if (reply_.type != "daiminkan") return false;
    replyUsed_ = true;
    return true;
}

bool MjaiSeat::DecidePon(int tile) {
    if (!Answer(Question::Pon)) return base_.DecidePon(tile);
    if (reply_.type != "pon") return false;
    replyUsed_ = true;
    return true;
}

bool MjaiSeat::DecideChi(int tile, int* option) {
    *option = 0;
    if (!Answer(Question::Chi)) return base_.DecideChi(tile, option);
    if (reply_.type != "chi") return false;
    for (int i = 0; i < turnLists.chiCount; ++i) {
        const int32_t a = Kind(turnLists.chiOption[i][0]), b = Kind(turnLists.chiOption[i][1]);
        if (reply_.consumed.size() == 2 && ((Kind(reply_.consumed[0]) == a && Kind(reply_.consumed[1]) == b) ||
                                            (Kind(reply_.consumed[0]) == b && Kind(reply_.consumed[1]) == a))) {
            *option = i;
            replyUsed_ = true;
            return true;
        }
    }
    return false;  // left unused: the next event names it
}

bool MjaiSeat::DecideKan(int* candidate) {
    *candidate = 0;
    if (!Answer(Question::Kan)) return base_.DecideKan(candidate);
    const bool concealed = reply_.type == "ankan";
    if (!concealed && reply_.type != "kakan") return false;
    const int32_t k = concealed ? (reply_.consumed.empty() ? 0 : Kind(reply_.consumed[0])) : Kind(reply_.pai);
    for (int i = 0; i < turnLists.kanCount; ++i)
        if (Kind(turnLists.kanTile[i]) == k && (turnLists.kanRef[i] == kKanRefConcealed) == concealed) {
            *candidate = i;
            replyUsed_ = true;
            return true;
        }
    return false;
}

bool MjaiSeat::DecideReach(int* candidate) {
    *candidate = 0;
    if (!Answer(Question::Reach)) return base_.DecideReach(candidate);
    if (reply_.type != "reach") return false;
    replyUsed_ = true;
    // The declaration told back to the bot, which then names its riichi tile.
    const int me = writer_.Player(seat_);
    pending_ += "{\"type\":\"reach\",\"actor\":" + std::to_string(me) + "}\n";
    ++pendingLines_;
    tolerated_.push_back(0);
    lastType_ = "reach";
    writer_.OwnReachTold();
    offered_.clear();
    std::string offers;
    const RulesContext& cx = dealContext;
    for (int i = 0; i < cx.ReachSutehaiCount; ++i) {
        MjaiMessage m;
        m.type = "dahai";
        m.actor = me;
        m.pai = Kind(cx.ReachSutehaiList[i]);
        m.hasPai = true;
        offers += (i ? "," : "") + std::string("{\"type\":\"dahai\",\"actor\":") + std::to_string(me) + ",\"pai\":\"" +
                  MjaiTileName(m.pai) + "\"}";
        offered_.push_back(m);
    }
    MjaiMessage reply;
    std::string why;
    if (!Exchange(offers, reply)) return base_.DecideReach(candidate);
    if (!Legal(reply, why) || reply.type != "dahai") {
        FallBack(why.empty() ? "it answered " + reply.type + " to its own riichi" : why);
        return base_.DecideReach(candidate);
    }
    for (int i = 0; i < cx.ReachSutehaiCount; ++i)
        if (Kind(cx.ReachSutehaiList[i]) == Kind(reply.pai)) *candidate = i;
    reply_ = reply;
    return true;
}
