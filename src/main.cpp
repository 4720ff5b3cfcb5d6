// The mahjong program: no arguments, settings in ./Option.dat, assets beside
// the executable.
#include "app/app.h"
#include "app/options.h"

int main() {
    // Before anything else: a SIGTERM during start-up must still save on the way out.
    GuardQuitSignals();
    return AppMain();
}
