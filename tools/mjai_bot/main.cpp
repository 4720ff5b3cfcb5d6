// mahjong-mjai-bot: the reference mjai bot over standard input and output.
// An event line answers with one line; a JSON array of events (the batched
// form) answers once, for the last of them.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cpu/mjai_bot.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: mahjong-mjai-bot\n"
                         "  reads mjai events from standard input, one a line (or a JSON array of\n"
                         "  events a line), and answers each line with one action on standard output\n";
            return 0;
        }
        std::cerr << "mahjong-mjai-bot: unknown option \"" << a << "\"\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    MjaiReferenceBot bot;
    std::vector<MjaiMessage> batch;
    std::string error;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        if (!ParseMjaiBatch(line, batch, &error)) {
            std::cerr << "mahjong-mjai-bot: " << error << "\n";
            std::cout << "{\"type\":\"none\"}\n" << std::flush;
            continue;
        }
        std::cout << bot.ReactAll(batch) << '\n' << std::flush;
    }
    return 0;
}
