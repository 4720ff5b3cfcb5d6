// mahjong-sim: whole games headless, with figures per player.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/option_fields.h"
#include "rules/yaku.h"
#include "cpu/mjai_seat.h"
#include "table/json.h"
#include "escape.h"
#include "sim.h"

namespace {

// Printed whole by main when "--help" or "-h" appears anywhere in the arguments, before any of
// them is parsed, so help works even beside arguments that would not parse; the exit status is
// then 0.
const char kUsage[] =
    "usage: mahjong-sim [--games N] [--seed S] [--players base|random|efficient|NAMES] [--rule Name=Value]...\n"
    "                   [--log DIR] [--mjai-log DIR] [--mjai-batch] [--mjai-timeout MS]\n"
    "                   [--mjai-start-timeout MS] [--json]\n"
    "                   [--jobs N] [--check] [--from G] [--record-date DATE|none]\n"
    "       mahjong-sim --merge FILE... [--json]\n"
    "  --players   base (the default), random or efficient in every seat, or four comma-separated\n"
    "              players: base, random, efficient, a character's family name (岡部, 柏木, 谷口,\n"
    "              森下) or class name, or mjai:COMMAND (an mjai bot, the command split into\n"
    "              words without a shell; quotes group words); the first sits in the human seat\n"
    "  --mjai-batch    send an mjai bot the events up to each decision as one JSON array, answered\n"
    "              once (default: one event a line, each answered)\n"
    "  --mjai-timeout MS  the time an mjai bot has per decision (default 5000); a bot that\n"
    "              misbehaves gives its seat to the base player for the rest of the game\n"
    "  --mjai-start-timeout MS  the time a bot has for its first answer after it starts, its\n"
    "              start-up included (default 30000, never less than --mjai-timeout)\n"
    "  --rule      a rule option by name, as in Option.dat, or a key of Preferences.ini\n"
    "              (CpuStrength=1: the regulars play strong) (repeatable)\n"
    "  --log DIR   write each game's record in tenhou.net/6 JSON as DIR/<game number>.json, the\n"
    "              games numbered from 0 (game N replays alone with the same seed and rules)\n"
    "  --mjai-log DIR  write each game as mjai events, one a line, as DIR/<game number>.mjson\n"
    "  --record-date DATE  the date the records give as their own, \"YYYY-MM-DD hh:mm\" (default:\n"
    "              the run's start); none: no date, so that a seed's records are the same bytes\n"
    "  --jobs N    play the games in N processes (the results do not depend on N)\n"
    "  --from G    start at game number G (0-based): --from 41 --games 1 replays game 41 alone\n"
    "  --check     check the table's invariants after every frame (always on in test builds)\n"
    "  --merge FILE...  the summary of the runs whose --json output the files hold, as one run\n"
    "              of all their games would give it (shards of one run: the same seed, players\n"
    "              and rules, games apart); its seconds are the runs' seconds added\n";

// Thrown by the parsers, by ReadTotals and MergeRuns and by main's directory step; main prints the
// message after "mahjong-sim: " on stderr and returns 2.
struct BadInput {
    std::string message;
};

// The system refused what a run needs (a process, a pipe): not the user's input.
struct SystemFailure {
    // main prints this the same way as BadInput but returns 1, the status of a failed game.
    std::string message;
};

// An argument echoed in a message, quoted.
std::string Quoted(const std::string& s) { return EscapeControls(s, true); }

// strtol would skip white space and take a plus sign before the digits.
long Number(const std::string& option, const std::string& text, long low, long high) {
    // errno is cleared first so that a value beyond the range of long, which strtol reports as
    // ERANGE, can be told from a real result.
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Index of the first character that must be a digit: 1 after a leading minus sign, else 0.
    // Requiring a digit there refuses "", "-", " 5" and "+5", all of which strtol alone would take
    // or treat as zero.
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool written = text.size() > digits && text[digits] >= '0' && text[digits] <= '9';
    // *end must be the terminator, so trailing text such as "5x" is refused; e.g. "--jobs 0" fails
    // the low bound of 1 and names the range 1 to 256 in the message.
    if (!written || *end != '\0' || errno != 0 || v < low || v > high)
        throw BadInput{option + " takes a number from " + std::to_string(low) + " to " + std::to_string(high) +
                       ", not " + Quoted(text)};
    return v;
}

// What ParseArgs returns: the game options, plus the choices that only main and Report use.
struct Run {
    SimOptions sim;
    bool json = false;
    int jobs = 1;
    // When false, ParseArgs sets sim.recordDate to Now() once, after every argument has been read.
    bool dated = false;  // --record-date given
    std::vector<std::string> merge;  // --merge: the files, no games played
    // Set by every option except --json and --merge, so ParseArgs can refuse any of them given
    // beside --merge.
    bool plays = false;              // an option that only a run of games takes
};

void ParsePlayers(const std::string& text, SimOptions& o) {
    PlayerKind one;
    // Only the three kind names fill all four seats; any other single name, a character's
    // included, falls through to the comma split and fails there for giving one player.
    if ((text == "base" || text == "random" || text == "efficient") && ParsePlayer(text, one)) {
        for (PlayerKind& k : o.players) k = one;
        return;
    }
    // Commas inside quotes belong to an mjai seat's command.
    std::vector<std::string> names(1);
    // The quote character now open, or 0 when outside quotes.
    char quote = 0;
    for (char c : text) {
        // Inside quotes only the same character closes them. The quote characters are still
        // appended below, so SplitCommand later sees the quotes and can group the words.
        if (quote) quote = c == quote ? 0 : quote;
        else if (c == '\'' || c == '"') quote = c;
        else if (c == ',') {
            // An unquoted comma begins the next name and is not kept in either name.
            names.emplace_back();
            continue;
        }
        names.back() += c;
    }
    // A trailing comma would give an empty fourth name and still a count of four, so it is refused
    // here. An empty text gives one name, so the count test stops before text.back() is reached.
    if (names.size() != 4 || text.back() == ',') throw BadInput{"--players needs four players, not " + Quoted(text)};
    for (int i = 0; i < 4; ++i) {
        if (names[i].rfind("mjai:", 0) == 0) {
            std::vector<std::string> argv;
            std::string error;
            // The command is split here only so that a bad command fails while the arguments are
            // parsed. The words are dropped; the text after "mjai:" is stored as written.
            if (!SplitCommand(names[i].substr(5), argv, &error))
                throw BadInput{"mjai seat " + Quoted(names[i]) + ": " + error};
            o.players[i] = PlayerKind::Mjai;
            o.mjaiCommand[i] = names[i].substr(5);
            continue;
        }
        if (!ParsePlayer(names[i], o.players[i])) throw BadInput{"unknown player " + Quoted(names[i])};
    }
}

// A name is tried first as a Preferences.ini key and then as an option field; a value always goes
// through Number, so "Name=" or "Name=x" is refused.
void ParseRule(const std::string& text, SimOptions& o) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) throw BadInput{"--rule takes Name=Value, not " + Quoted(text)};
    const std::string name = text.substr(0, eq);
    // Every key of Preferences.ini: only the characters' strength plays a
    // part headless; the helps at the table draw nothing here.
    static const char* const kPreferenceKeys[] = {"CpuStrength", "ShowTableInfo", "MarkDiscards", "ShowWaits",
                                                  "ShowToggleButtons"};
    // Preference keys take only 0 or 1. Only CpuStrength is stored; the other keys are accepted
    // and have no effect.
    if (std::find(std::begin(kPreferenceKeys), std::end(kPreferenceKeys), name) != std::end(kPreferenceKeys)) {
        const long v = Number("--rule " + name, text.substr(eq + 1), 0, 1);
        if (name == "CpuStrength") o.cpuStrength = static_cast<int>(v);
        return;
    }
    // A field that exists but is not marked as a rule is refused with the same message as a name
    // that does not exist.
    const OptionField* f = FindOptionField(name);
    if (!f || !f->rule) throw BadInput{"unknown rule " + Quoted(name)};
    // The wide bounds only keep the value within int32_t; OptionValueValid decides what the field
    // can actually hold.
    const long v = Number("--rule " + name, text.substr(eq + 1), -1000000, 1000000);
    if (!OptionValueValid(*f, static_cast<int32_t>(v)))
        throw BadInput{"--rule " + name + ": " + Quoted(text.substr(eq + 1)) + " is not a value it can hold"};
    // Appended in the order given, a repeated name included; InfoOf and MergeRuns keep this order.
    o.rules.push_back({name, static_cast<int32_t>(v)});
}

// "YYYY-MM-DD hh:mm", digits where digits go.
bool RecordDateValid(const std::string& d) {
    // Only the shape is checked: dashes at 4 and 7, a space at 10, a colon at 13, and digits
    // everywhere else.
    if (d.size() != 16) return false;
    for (size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        const bool fits = i == 4 || i == 7 ? c == '-' : i == 10 ? c == ' ' : i == 13 ? c == ':' : c >= '0' && c <= '9';
        if (!fits) return false;
    }
    return true;
}

// The run's start as the records' date.
std::string Now() {
    const time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    // If localtime_r fails, text stays empty and the records get no date, the same value that
    // --record-date none stores.
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Run ParseArgs(const std::vector<std::string>& args) {
    Run r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and advances i so the loop does not read it again as
        // an option; an option given last with no value throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw BadInput{a + " needs a value"};
            return args[++i];
        };
        // --merge takes every following argument up to the next one that begins with "--"; a
        // --merge followed directly by another option, or by nothing, takes no files and is
        // refused.
        if (a == "--merge") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) r.merge.push_back(args[++i]);
            if (r.merge.empty()) throw BadInput{"--merge needs the files to merge"};
            continue;
        }
        // Set before the option is checked, so a value option counts even when its value is bad;
        // that case throws anyway.
        if (a != "--json") r.plays = true;
        if (a == "--games") r.sim.games = static_cast<int>(Number(a, value(), 1, 100000000));
        else if (a == "--from") r.sim.firstGame = static_cast<int>(Number(a, value(), 0, 100000000));
        else if (a == "--seed") r.sim.seed = static_cast<uint64_t>(Number(a, value(), 0, 0x7fffffffffffffffL));
        else if (a == "--players") ParsePlayers(value(), r.sim);
        else if (a == "--rule") ParseRule(value(), r.sim);
        else if (a == "--log") {
            r.sim.logDir = value();
            if (r.sim.logDir.empty()) throw BadInput{"--log needs a directory, not \"\""};
        }
        else if (a == "--mjai-log") {
            r.sim.mjaiLogDir = value();
            if (r.sim.mjaiLogDir.empty()) throw BadInput{"--mjai-log needs a directory, not \"\""};
        }
        else if (a == "--record-date") {
            r.sim.recordDate = value();
            r.dated = true;
            // "none" is stored as the empty string, which means no date; anything else must pass
            // RecordDateValid.
            if (r.sim.recordDate == "none") r.sim.recordDate.clear();
            else if (!RecordDateValid(r.sim.recordDate))
                throw BadInput{"--record-date: " + Quoted(r.sim.recordDate) + " is not YYYY-MM-DD hh:mm or none"};
        }
        else if (a == "--mjai-batch") r.sim.mjaiBatched = true;
        else if (a == "--mjai-timeout") r.sim.mjaiTimeoutMs = static_cast<int>(Number(a, value(), 1, 3600000));
        else if (a == "--mjai-start-timeout")
            r.sim.mjaiStartTimeoutMs = static_cast<int>(Number(a, value(), 1, 3600000));
        else if (a == "--json") r.json = true;
        else if (a == "--check") r.sim.checkInvariants = true;
        else if (a == "--jobs") r.jobs = static_cast<int>(Number(a, value(), 1, 256));
        else throw BadInput{"unknown option " + Quoted(a)};
    }
    // Tested after the loop, so the order of --merge and the other options does not matter.
    if (!r.merge.empty() && r.plays) throw BadInput{"--merge plays no games: it takes only --json beside it"};
    // Read once here, so every game and every forked job (each of which gets a copy of r) uses the
    // same date.
    if (!r.dated) r.sim.recordDate = Now();
    return r;
}

// Sums over games; a child process sends its sums to the parent as numbers.
struct Totals {
    // Each four-long array is indexed by seat 0 to 3; endings has 8 and yaku has 50 slots, the
    // bounds that Add and Report loop over.
    long games = 0, finished = 0, deals = 0, frames = 0;
    long rank[4] = {}, score[4] = {}, wins[4] = {}, dealIns[4] = {}, riichis[4] = {}, calls[4] = {};
    long endings[8] = {}, yaku[50] = {}, fellBack[4] = {};
    long pons[4] = {}, chis[4] = {}, riichiFaced[4] = {}, dealInsToRiichi[4] = {};
    long toitoiWins[4] = {}, flushWins[4] = {}, yakulessTenpai[4] = {}, thrownWins[4] = {};
    // The first game that failed (by number; -1 a failure of no one game) and why.
    std::string failure;
    // -1 either means no failure (then failure is empty) or a failure that belongs to no single
    // game.
    long failedGame = -1;

    void Fail(long game, const std::string& why) {
        // The failure with the lowest game number wins, and a numbered failure replaces one with
        // -1. E.g. Fail(7, a) then Fail(3, b) keeps game 3; a later Fail(-1, c) is ignored because
        // a failure is already held.
        if (failure.empty() || (game >= 0 && (failedGame < 0 || game < failedGame))) {
            failure = why;
            failedGame = game;
        }
    }

    // Every sum by name, as the --json output's totals give them.
    template <class T, class F>
    static void EachSum(T& t, F f) {
        // This order fixes the key order of the --json totals and the pairing in Absorb. The third
        // argument is the number of longs at the pointer. Being a template lets the same list
        // serve both const and mutable Totals.
        f("games", &t.games, 1);
        f("finished", &t.finished, 1);
        f("deals", &t.deals, 1);
        f("frames", &t.frames, 1);
        f("rank", t.rank, 4);
        f("score", t.score, 4);
        f("wins", t.wins, 4);
        f("deal_ins", t.dealIns, 4);
        f("riichis", t.riichis, 4);
        f("calls", t.calls, 4);
        f("fell_back", t.fellBack, 4);
        f("pons", t.pons, 4);
        f("chis", t.chis, 4);
        f("riichi_faced", t.riichiFaced, 4);
        f("deal_ins_to_riichi", t.dealInsToRiichi, 4);
        f("toitoi_wins", t.toitoiWins, 4);
        f("flush_wins", t.flushWins, 4);
        f("yakuless_tenpai", t.yakulessTenpai, 4);
        f("thrown_wins", t.thrownWins, 4);
        f("endings", t.endings, 8);
        f("yaku", t.yaku, 50);
    }

    // Another share's sums added, its first failure kept if earlier.
    void Absorb(const Totals& o) {
        // Pointers to this object's sums are collected first, then o's sums are walked in the same
        // EachSum order; the i-th array of o is added to the i-th array here.
        std::vector<long*> mine;
        EachSum(*this, [&](const char*, long* v, int) { mine.push_back(v); });
        size_t i = 0;
        EachSum(o, [&](const char*, const long* v, int n) {
            for (int k = 0; k < n; ++k) mine[i][k] += v[k];
            ++i;
        });
        // Goes through Fail, so the earlier of the two failures stays.
        if (!o.failure.empty()) Fail(o.failedGame, o.failure);
    }

    // Games, frames and deals count even for a game that did not finish; every other sum takes
    // only finished games, and finished is the divisor Report uses for rank and score.
    void Add(const GameResult& g, int game) {
        ++games;
        frames += g.frames;
        deals += g.deals;
        if (!g.finished) {
            // A game result with no failure text is recorded as "unknown".
            Fail(game, g.failure ? g.failure : "unknown");
            return;
        }
        ++finished;
        for (int p = 0; p < 4; ++p) {
            rank[p] += g.rank[p];
            score[p] += g.score[p];
            wins[p] += g.wins[p];
            dealIns[p] += g.dealIns[p];
            riichis[p] += g.riichis[p];
            calls[p] += g.calls[p];
            fellBack[p] += g.fellBack[p];
            pons[p] += g.pons[p];
            chis[p] += g.chis[p];
            riichiFaced[p] += g.riichiFaced[p];
            dealInsToRiichi[p] += g.dealInsToRiichi[p];
            toitoiWins[p] += g.toitoiWins[p];
            flushWins[p] += g.flushWins[p];
            yakulessTenpai[p] += g.yakulessTenpai[p];
            thrownWins[p] += g.thrownWins[p];
        }
        for (int e = 0; e < 8; ++e) endings[e] += g.endings[e];
        for (int y = 0; y < 50; ++y) yaku[y] += g.yaku[y];
    }
    // One line of space-separated numbers: the four counts, fifteen four-seat arrays, 8 endings
    // and 50 yaku (122 in all), then failedGame, then "-" or "!" joined to the failure text. Merge
    // reads the same order, so both lists must change together.
    std::string Serialise() const {
        std::ostringstream out;
        out << games << ' ' << finished << ' ' << deals << ' ' << frames;
        for (const long* a : {rank, score, wins, dealIns, riichis, calls, fellBack, pons, chis, riichiFaced,
                              dealInsToRiichi, toitoiWins, flushWins, yakulessTenpai, thrownWins})
            for (int p = 0; p < 4; ++p) out << ' ' << a[p];
        for (long e : endings) out << ' ' << e;
        for (long y : yaku) out << ' ' << y;
        // The marker always leaves a word after failedGame, so an empty failure ("-") can be told
        // from a failure text.
        out << ' ' << failedGame << ' ' << (failure.empty() ? "-" : "!") << failure << '\n';
        return out.str();
    }
    // Adds to the sums already here rather than replacing them, so PlayAll can merge every child's
    // line into one Totals.
    void Merge(const std::string& text) {
        std::istringstream in(text);
        long v;
        in >> v; games += v; in >> v; finished += v; in >> v; deals += v; in >> v; frames += v;
        for (long* a : {rank, score, wins, dealIns, riichis, calls, fellBack, pons, chis, riichiFaced,
                        dealInsToRiichi, toitoiWins, flushWins, yakulessTenpai, thrownWins})
            for (int p = 0; p < 4; ++p) { in >> v; a[p] += v; }
        for (long& e : endings) { in >> v; e += v; }
        for (long& y : yaku) { in >> v; y += v; }
        // Stays -1 if the number cannot be read.
        long game = -1;
        in >> game;
        std::string rest;
        // std::ws skips the space before the marker; the rest of the line is the marker followed
        // by the failure text.
        std::getline(in >> std::ws, rest);
        if (!rest.empty() && rest[0] == '!') Fail(game, rest.substr(1));
    }
};

// Job j plays the indices j, j + jobs, j + 2*jobs and so on below games, each offset by firstGame.
// E.g. games 10, jobs 3, job 1 plays 1, 4 and 7, so the three jobs together play every game
// exactly once.
Totals PlayShare(const SimOptions& o, int job, int jobs) {
    Totals t;
    for (int g = job; g < o.games; g += jobs) t.Add(RunGame(o, o.firstGame + g), o.firstGame + g);
    // Called once, after the share's last game.
    EndMjaiSeats();
    return t;
}

Totals PlayAll(const SimOptions& o, int jobs) {
    // With one job the games run in this process, with no fork or pipe.
    if (jobs <= 1) return PlayShare(o, 0, 1);
    std::vector<int> pipes;
    std::vector<pid_t> children;
    // Jobs already started end with the run.
    auto refuse = [&](const char* what) {
        const std::string why = std::string("cannot start job ") + std::to_string(children.size() + 1) + " of " +
                                std::to_string(jobs) + ": " + what + ": " + std::strerror(errno);
        for (pid_t pid : children) kill(pid, SIGTERM);
        for (pid_t pid : children) waitpid(pid, nullptr, 0);
        for (int fd : pipes) close(fd);
        throw SystemFailure{why};
    };
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        if (pipe(fd) != 0) refuse("pipe");
        // Flushes every stdio stream before fork, so output still buffered in the parent is not
        // written a second time by the child.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            // errno is saved across the two close calls so that refuse reports fork's error.
            const int err = errno;
            close(fd[0]);
            close(fd[1]);
            errno = err;
            refuse("fork");
        }
        if (pid == 0) {
            close(fd[0]);
            // The child plays its share and sends one Serialise line. It never returns into main:
            // it leaves through _exit, which runs no destructors, atexit handlers or stdio
            // flushes.
            const std::string text = PlayShare(o, j, jobs).Serialise();
            size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = write(fd[1], text.data() + done, text.size() - done);
                // A failed or empty write ends the child with status 1; whatever it had already
                // written stays in the pipe.
                if (n <= 0) _exit(1);
                done += static_cast<size_t>(n);
            }
            _exit(0);
        }
        // The parent closes its write end so that read returns end of file once the child closes
        // its own.
        close(fd[1]);
        pipes.push_back(fd[0]);
        children.push_back(pid);
    }
    Totals t;
    // Each pipe is read to end of file in job order, and each child's line is added to t.
    for (int fd : pipes) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fd);
        // A child that wrote nothing, for instance one that was killed, counts as a failure with
        // no game number, because its games cannot be told.
        if (text.empty()) {
            t.Fail(-1, "a job ended without results");
        } else {
            t.Merge(text);
        }
    }
    // Exit statuses are not looked at here; the children are only reaped after all the results
    // have been read.
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    return t;
}

// What a run played, enough to tell the shards of one run apart from
// other runs: the seed, the games, the players and the rules.
struct RunInfo {
    // The fields that main and Report use, and that MergeRuns compares or combines.
    uint64_t seed = 0;
    long from = 0, count = 0;  // games from .. from + count - 1
    std::string names[4];
    // Also the order TotalsJson writes and MergeRuns compares as a whole list.
    std::vector<std::string> rules;  // Name=Value in the order given, CpuStrength last
    double seconds = 0;
};

RunInfo InfoOf(const Run& r, double seconds) {
    RunInfo info;
    info.seed = r.sim.seed;
    info.from = r.sim.firstGame;
    info.count = r.sim.games;
    for (int p = 0; p < 4; ++p) info.names[p] = PlayerName(r.sim.players[p]);
    for (const auto& [name, value] : r.sim.rules) info.rules.push_back(name + "=" + std::to_string(value));
    // CpuStrength is always appended, at its default value too, so every run's list ends with it.
    info.rules.push_back("CpuStrength=" + std::to_string(r.sim.cpuStrength));
    info.seconds = seconds;
    return info;
}

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The sums behind the summary's averages, last in the --json output, so
// that shards of a run merge into the summary of the whole (--merge).
// Integers and text only: the seconds as milliseconds.
std::string TotalsJson(const RunInfo& info, const Totals& t) {
    std::ostringstream out;
    // Seconds are written as rounded milliseconds, e.g. 2.5 s as 2500, keeping the totals to
    // integers and text.
    out << "{\"seed\": " << info.seed << ", \"from\": " << info.from << ", \"count\": " << info.count
        << ", \"players\": [";
    for (int p = 0; p < 4; ++p) out << (p ? ", " : "") << JsonText(info.names[p]);
    out << "], \"rules\": [";
    for (size_t i = 0; i < info.rules.size(); ++i) out << (i ? ", " : "") << JsonText(info.rules[i]);
    out << "], \"milliseconds\": " << std::llround(info.seconds * 1000);
    // Scalars are written as numbers and arrays as lists, under the same keys that ReadTotals
    // looks up.
    Totals::EachSum(t, [&](const char* name, const long* v, int n) {
        out << ", \"" << name << "\": ";
        if (n == 1) {
            out << *v;
            return;
        }
        out << '[';
        for (int i = 0; i < n; ++i) out << (i ? ", " : "") << v[i];
        out << ']';
    });
    // The failure is always present, as "" when there is none, because ReadTotals requires a
    // string.
    out << ", \"failed_game\": " << t.failedGame << ", \"failure\": " << JsonText(t.failure) << '}';
    return out.str();
}

// One file's totals: the object after the last "totals" key, read alone
// (the summary before it holds fractions, which the reader does not take).
void ReadTotals(const std::string& path, RunInfo& info, Totals& t) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadInput{"cannot read " + Quoted(path)};
    std::ostringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    const std::string key = "\"totals\": ";
    // The last occurrence of the key, since Report writes the totals last.
    const size_t at = text.rfind(key);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) text.pop_back();
    if (at == std::string::npos || text.empty() || text.back() != '}')
        throw BadInput{Quoted(path) + " holds no totals: not the --json output of mahjong-sim"};
    std::string error;
    // The text from just after the key up to, but not including, that final brace: the totals
    // object alone, without the outer close.
    const std::optional<Json> j = ParseJson(text.substr(at + key.size(), text.size() - 1 - at - key.size()), &error);
    const auto bad = [&](const std::string& why) { return BadInput{Quoted(path) + ": " + why}; };
    if (!j || j->type != Json::kObject)
        throw bad("the totals do not read: " + (error.empty() ? "not an object" : error));
    // Every field is required; a missing or non-number field throws with the file's name.
    const auto number = [&](const char* name) {
        const Json* v = j->Get(name);
        if (!v || !v->IsNumber()) throw bad(std::string("no number ") + name + " in the totals");
        return v->number;
    };
    const auto strings = [&](const char* name) {
        const Json* v = j->Get(name);
        if (!v || !v->IsArray()) throw bad(std::string("no list ") + name + " in the totals");
        std::vector<std::string> out;
        for (const Json& item : v->items) {
            if (!item.IsString()) throw bad(std::string("a list ") + name + " of other than text");
            out.push_back(item.text);
        }
        return out;
    };
    info.seed = static_cast<uint64_t>(number("seed"));
    info.from = static_cast<long>(number("from"));
    info.count = static_cast<long>(number("count"));
    const std::vector<std::string> names = strings("players");
    if (names.size() != 4) throw bad("not four players");
    for (int p = 0; p < 4; ++p) info.names[p] = names[p];
    info.rules = strings("rules");
    info.seconds = static_cast<double>(number("milliseconds")) / 1000;
    // A one-long sum goes through number(); an array must be a list of exactly n numbers, e.g. 50
    // for yaku.
    Totals::EachSum(t, [&](const char* name, long* v, int n) {
        const Json* x = j->Get(name);
        if (n == 1) {
            v[0] = static_cast<long>(number(name));
            return;
        }
        if (!x || !x->IsArray() || x->size() != static_cast<size_t>(n) ||
            std::any_of(x->items.begin(), x->items.end(), [](const Json& i) { return !i.IsNumber(); }))
            throw bad(std::string("no ") + std::to_string(n) + " numbers " + name + " in the totals");
        for (int i = 0; i < n; ++i) v[i] = static_cast<long>((*x)[static_cast<size_t>(i)].number);
    });
    const Json* failure = j->Get("failure");
    if (!failure || !failure->IsString()) throw bad("no failure in the totals");
    t.failure = failure->text;
    t.failedGame = static_cast<long>(number("failed_game"));
}

// The shards' sums added: the totals one run of all their games gives,
// as long as they are shards of one run that share no game.
void MergeRuns(const std::vector<std::string>& paths, RunInfo& info, Totals& t) {
    // One (from, count) pair per file, checked below for overlaps.
    std::vector<std::pair<long, long>> ranges;  // from, count
    long milliseconds = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        RunInfo one;
        Totals part;
        ReadTotals(paths[i], one, part);
        // The first file sets seed, players and rules; its from and count are replaced at the end
        // of the function.
        if (i == 0) {
            info = one;
        } else {
            // Only the seed, the rules list (order included, compared as a whole vector) and the
            // four names must match; from and count may differ.
            bool same = one.seed == info.seed && one.rules == info.rules;
            for (int p = 0; p < 4; ++p) same = same && one.names[p] == info.names[p];
            if (!same)
                throw BadInput{Quoted(paths[i]) + " is not of the same run as " + Quoted(paths[0]) +
                               ": another seed, other players or other rules"};
        }
        ranges.push_back({one.from, one.count});
        // Each file's seconds are rounded to milliseconds before they are added, as TotalsJson
        // wrote them.
        milliseconds += std::llround(one.seconds * 1000);
        t.Absorb(part);
    }
    // Sorted by from, then by count. Two neighbours share games when the first one's end passes
    // the next one's start: (0, 10) and (5, 10) gives 0 + 10 > 5, and game 5 is reported as played
    // twice.
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i - 1].first + ranges[i - 1].second > ranges[i].first)
            throw BadInput{"the runs share games: " + std::to_string(ranges[i].first) + " is played twice"};
    // ranges is never empty here, because ParseArgs refuses a --merge with no files.
    info.from = ranges.front().first;
    info.count = 0;
    for (const auto& r : ranges) info.count += r.second;
    info.seconds = static_cast<double>(milliseconds) / 1000;
}

// A zero divisor gives 0, e.g. a rank average when no game finished.
double Per(long a, long b) { return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0; }

void Report(const RunInfo& info, bool json, const Totals& t) {
    // Rank and score are averaged over finished games; the rates are per deal, and the riichi
    // deal-in rate is per riichi faced.
    const long g = t.finished, d = t.deals;
    const double seconds = info.seconds;
    char buf[640];
    if (json) {
        // The whole summary is one line of JSON. Its totals object comes last, which ReadTotals
        // depends on.
        std::cout << "{\"games\": " << t.games << ", \"deals\": " << d;
        std::snprintf(buf, sizeof buf, ", \"seconds\": %.3f, \"games_per_second\": %.1f", seconds,
                      seconds > 0 ? static_cast<double>(t.games) / seconds : 0.0);
        std::cout << buf << ", \"seats\": [";
        for (int p = 0; p < 4; ++p) {
            std::snprintf(buf, sizeof buf,
                          "%s{\"name\": \"%s\", \"average_rank\": %.3f, \"average_score\": %.1f, \"win_rate\": %.4f, "
                          "\"deal_in_rate\": %.4f, \"riichi_rate\": %.4f, \"call_rate\": %.4f, "
                          "\"pon_rate\": %.4f, \"chi_rate\": %.4f, \"deal_in_facing_riichi\": %.4f, "
                          "\"toitoi_wins\": %ld, \"flush_wins\": %ld, \"yakuless_open_tenpai\": %ld, "
                          "\"thrown_winning_draws\": %ld}",
                          p ? ", " : "", info.names[p].c_str(), Per(t.rank[p], g), Per(t.score[p], g),
                          Per(t.wins[p], d), Per(t.dealIns[p], d), Per(t.riichis[p], d), Per(t.calls[p], d),
                          Per(t.pons[p], d), Per(t.chis[p], d), Per(t.dealInsToRiichi[p], t.riichiFaced[p]),
                          t.toitoiWins[p], t.flushWins[p], t.yakulessTenpai[p], t.thrownWins[p]);
            std::cout << buf;
        }
        std::cout << "], \"mjai_fallbacks\": [";
        for (int p = 0; p < 4; ++p) std::cout << (p ? ", " : "") << t.fellBack[p];
        std::cout << "], \"endings\": {";
        for (int e = 0; e < 8; ++e) std::cout << (e ? ", " : "") << '"' << kEndingNames[e] << "\": " << t.endings[e];
        std::cout << "}, \"yaku\": {";
        bool first = true;
        for (int y = 0; y < 50; ++y) {
            // Yaku with a count of zero are left out of the summary; the totals still list all 50.
            if (!t.yaku[y]) continue;
            std::cout << (first ? "" : ", ") << '"' << YakuTable[y].name << "\": " << t.yaku[y];
            first = false;
        }
        std::cout << "}, \"totals\": " << TotalsJson(info, t) << "}\n";
        return;
    }
    // The text form: a run line, two tables of per-seat figures, the endings, and one line for
    // each mjai seat.
    std::snprintf(buf, sizeof buf, "%ld games, %ld deals in %.2f s (%.0f games/s)\n", t.games, d, seconds,
                  seconds > 0 ? static_cast<double>(t.games) / seconds : 0.0);
    std::cout << buf;
    std::cout << "player        rank   score    win  deal-in  riichi  call   (per deal)\n";
    for (int p = 0; p < 4; ++p) {
        std::snprintf(buf, sizeof buf, "%-10s  %5.2f  %6.0f  %5.3f  %5.3f    %5.3f   %5.3f\n", info.names[p].c_str(),
                      Per(t.rank[p], g), Per(t.score[p], g), Per(t.wins[p], d), Per(t.dealIns[p], d),
                      Per(t.riichis[p], d), Per(t.calls[p], d));
        std::cout << buf;
    }
    std::cout << "player        pon    chi    deal-in facing riichi  toitoi wins  flush wins  open tenpai no yaku  "
                 "winning draws thrown\n";
    for (int p = 0; p < 4; ++p) {
        std::snprintf(buf, sizeof buf, "%-10s  %5.3f  %5.3f  %5.3f                  %6ld       %6ld      %6ld               %6ld\n",
                      info.names[p].c_str(), Per(t.pons[p], d), Per(t.chis[p], d),
                      Per(t.dealInsToRiichi[p], t.riichiFaced[p]), t.toitoiWins[p], t.flushWins[p], t.yakulessTenpai[p],
                      t.thrownWins[p]);
        std::cout << buf;
    }
    std::cout << "endings:";
    for (int e = 0; e < 8; ++e) std::cout << ' ' << kEndingNames[e] << ' ' << t.endings[e];
    std::cout << '\n';
    // Shown only for seats whose player name is the mjai player's name.
    for (int p = 0; p < 4; ++p)
        if (info.names[p] == PlayerName(PlayerKind::Mjai))
            std::cout << "mjai at position " << p << ": the base player took over in " << t.fellBack[p] << " of "
                      << t.finished << " games\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is checked before parsing, so it wins over any other argument.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
    try {
        const Run r = ParseArgs(args);
        // Done for merges as well, since Report names the yaku through YakuTable.
        InitYakuTable(optionRecord);
        if (!r.merge.empty()) {
            RunInfo info;
            Totals t;
            MergeRuns(r.merge, info, t);
            Report(info, r.json, t);
            // A merged failure still prints the summary first, then the failure, and returns 1.
            if (!t.failure.empty()) {
                std::cerr << "mahjong-sim: ";
                if (t.failedGame >= 0) std::cerr << "game " << t.failedGame << " of seed " << info.seed << ": ";
                std::cerr << t.failure << "\n";
                return 1;
            }
            return 0;
        }
        // The log directories are made once, before any game and before any fork; an empty name
        // means the log was not asked for.
        for (const std::string& dir : {r.sim.logDir, r.sim.mjaiLogDir}) {
            if (dir.empty()) continue;
            std::error_code error;
            std::filesystem::create_directories(dir, error);
            if (error) throw BadInput{"cannot make the directory " + Quoted(dir) + ": " + error.message()};
        }
        // A steady clock, so a change to the wall clock does not alter the seconds reported.
        const auto start = std::chrono::steady_clock::now();
        const Totals t = PlayAll(r.sim, r.jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Report(InfoOf(r, seconds), r.json, t);
        if (!t.failure.empty()) {
            // A failed game replays alone: its number and the run's seed are all it takes.
            if (t.failedGame >= 0) {
                const std::string seed = std::to_string(r.sim.seed), game = std::to_string(t.failedGame);
                std::cerr << "mahjong-sim: game " << game << " of seed " << seed << ": " << t.failure << " (--seed "
                          << seed << " --from " << game << " --games 1 replays it alone)\n";
            } else {
                std::cerr << "mahjong-sim: " << t.failure << "\n";
            }
            return 1;
        }
        return 0;
    } catch (const BadInput& e) {
        std::cerr << "mahjong-sim: " << e.message << "\n";
        return 2;
    } catch (const SystemFailure& e) {
        std::cerr << "mahjong-sim: " << e.message << "\n";
        return 1;
    }
}
