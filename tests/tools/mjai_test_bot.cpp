// A bot that plays as the reference bot until its Nth decision, then
// misbehaves as its first argument says: illegal (a tile it does not hold),
// actor (answers for another player), malformed, silent, exit, flood,
// twice (answers two lines); decline passes every win and plays on; calls
// takes every pon and kan offered and plays on. Two plain modes: record
// FILE writes every line it is told to FILE; slow MS takes MS to start;
// prefer TYPE N [FILE] takes the Nth offer of TYPE (from 0) whenever it is
// offered, even over a win; misname names another tile in its wins.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cpu/mjai_bot.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int at = argc > 2 ? std::atoi(argv[2]) : 3;
    FILE* record = mode == "record" && argc > 2   ? std::fopen(argv[2], "w")
                   : mode == "prefer" && argc > 4 ? std::fopen(argv[4], "w")
                                                  : nullptr;
    const std::string preferred = mode == "prefer" && argc > 2 ? argv[2] : "";
    const size_t preferredAt = mode == "prefer" && argc > 3 ? static_cast<size_t>(std::atoi(argv[3])) : 0;
    if (mode == "slow") usleep(static_cast<useconds_t>(at) * 1000);
    MjaiReferenceBot bot;
    std::vector<MjaiMessage> batch;
    int decisions = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (record) std::fprintf(record, "%s\n", line.c_str()), std::fflush(record);
        std::string error;
        if (!ParseMjaiBatch(line, batch, &error)) return 9;
        std::string answer = bot.ReactAll(batch);
        const bool decision = !batch.empty() && !batch.back().possibleActions.empty();
        if (mode == "decline" && answer.find("\"hora\"") != std::string::npos) {
            const bool ownDraw = batch.back().type == "tsumo";
            answer = "{\"type\":\"none\"}";
            if (ownDraw) {  // a tsumo passed still discards: the drawn tile
                const int32_t drawn = bot.Known().drawn;
                answer = "{\"type\":\"dahai\",\"actor\":" + std::to_string(bot.Id()) + ",\"pai\":\"" +
                         MjaiTileName(drawn) + "\",\"tsumogiri\":true}";
            }
        }
        // The offer itself as the answer.
        auto take = [&](const MjaiMessage& a) {
            answer = "{\"type\":\"" + a.type + "\",\"actor\":" + std::to_string(bot.Id());
            if (a.target >= 0) answer += ",\"target\":" + std::to_string(a.target);
            if (a.hasPai) answer += ",\"pai\":\"" + std::string(MjaiTileName(a.pai)) + "\"";
            answer += ",\"consumed\":[";
            for (size_t i = 0; i < a.consumed.size(); ++i)
                answer += (i ? ",\"" : "\"") + std::string(MjaiTileName(a.consumed[i])) + "\"";
            answer += "]}";
        };
        if (mode == "calls" && decision && answer.find("\"hora\"") == std::string::npos)
            for (const MjaiMessage& a : batch.back().possibleActions) {
                if (a.type != "pon" && a.type != "daiminkan" && a.type != "ankan" && a.type != "kakan") continue;
                take(a);
                break;
            }
        if (mode == "misname" && answer.find("\"hora\"") != std::string::npos) {
            const size_t at = answer.find("\"pai\":\"");
            if (at != std::string::npos) answer.replace(at + 7, answer.find('"', at + 7) - at - 7, answer.compare(at + 7, 1, "E") ? "E" : "S");
        }
        if (decision && !preferred.empty()) {
            size_t seen = 0;
            for (const MjaiMessage& a : batch.back().possibleActions)
                if (a.type == preferred && seen++ == preferredAt) {
                    take(a);
                    break;
                }
        }
        if (decision && answer.find("\"dahai\"") != std::string::npos && ++decisions == at) {
            if (mode == "illegal") {
                KindCounts held;
                bot.Known().Counts(held);
                int32_t missing = 1;
                while (held[missing] || MjaiTileCode(MjaiTileName(missing)) != missing) ++missing;
                answer = "{\"type\":\"dahai\",\"actor\":" + std::to_string(bot.Id()) + ",\"pai\":\"" +
                         MjaiTileName(missing) + "\",\"tsumogiri\":false}";
            } else if (mode == "actor") {
                const std::string own = "\"actor\":" + std::to_string(bot.Id());
                answer.replace(answer.find(own), own.size(), "\"actor\":" + std::to_string((bot.Id() + 1) % 4));
            } else if (mode == "malformed") {
                answer = "{\"type\":\"dahai\",";
            } else if (mode == "silent") {
                sleep(3600);
            } else if (mode == "exit") {
                _exit(3);
            } else if (mode == "flood") {
                static char junk[65536];
                std::memset(junk, 'x', sizeof junk);
                for (;;)
                    if (write(1, junk, sizeof junk) < 0) return 0;
            } else if (mode == "twice") {
                std::cout << answer << '\n';
            }
        }
        std::cout << answer << '\n' << std::flush;
    }
    return 0;
}
