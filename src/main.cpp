// The mahjong program: settings in ./Option.dat, assets beside the
// executable. --mjai SEAT=COMMAND seats an outside AI; --view-record FILE
// opens a game record in the viewer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/mjai_link.h"
#include "app/options.h"
#include "app/record_view.h"
#include "cpu/mjai_seat.h"

namespace {

const char kUsage[] =
    "usage: mahjong [--mjai SEAT=COMMAND [--mjai-batch] [--mjai-timeout MS] [--mjai-start-timeout MS]]\n"
    "  --mjai SEAT=COMMAND  an mjai bot plays the regular at seat 1 (right), 2 (opposite) or\n"
    "                       3 (left); COMMAND is split into words, never run by a shell\n"
    "  --mjai-batch         the events up to each decision as one JSON array, answered once\n"
    "  --mjai-timeout MS    the bot's time per decision (default 5000)\n"
    "  --mjai-start-timeout MS  the bot's time for its first answer, its start-up included\n"
    "                       (default 30000)\n"
    "  --view-record FILE   open a game record (tenhou.net/6 JSON) in the record viewer\n";

int Refuse(const std::string& why) {
    std::fprintf(stderr, "mahjong: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: a SIGTERM during start-up must still save on the way out.
    GuardQuitSignals();
    int seat = 0, timeoutMs = 5000, startTimeoutMs = 30000;
    bool batched = false;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--view-record" && i + 1 < argc) {
            const std::string path = argv[++i];
            if (path.empty() || path.size() >= sizeof recordViewRequest.path) return Refuse("--view-record takes a file");
            std::snprintf(recordViewRequest.path, sizeof recordViewRequest.path, "%s", path.c_str());
            recordViewRequest.deal = 0;
            recordViewAtStart = true;
        } else if (a == "--mjai-batch") {
            batched = true;
        } else if ((a == "--mjai" || a == "--mjai-timeout" || a == "--mjai-start-timeout") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a != "--mjai") {
                char* end = nullptr;
                const long ms = std::strtol(v.c_str(), &end, 10);
                if (v.empty() || *end || ms < 1 || ms > 3600000) return Refuse(a + " takes 1 to 3600000 ms");
                (a == "--mjai-timeout" ? timeoutMs : startTimeoutMs) = static_cast<int>(ms);
                continue;
            }
            std::string error;
            if (v.size() < 3 || v[0] < '1' || v[0] > '3' || v[1] != '=') return Refuse("--mjai takes SEAT=COMMAND, SEAT 1-3");
            if (!SplitCommand(v.substr(2), command, &error)) return Refuse("--mjai: " + error);
            seat = v[0] - '0';
        } else {
            return Refuse("unknown option \"" + a + "\" (--help lists them)");
        }
    }
    if (seat > 0) RequestMjaiSeat(seat, command, timeoutMs, batched, startTimeoutMs);
    return AppMain();
}
