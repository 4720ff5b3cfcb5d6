// Entry point of the mahjong-score command.
#include <iostream>

#include "score_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunScoreCommand(args, std::cout, std::cerr);
}
