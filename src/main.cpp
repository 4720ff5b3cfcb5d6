// The mahjong program: no arguments, settings in ./Option.dat, assets beside
// the executable.
#include "app/app.h"

int main() { return AppMain(); }
