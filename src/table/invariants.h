// The table records' invariants, checked after every frame in test builds
// (the harness) and after every step of the simulator.
#pragma once

// nullptr when every invariant holds, else a description of the first
// one broken.
const char* CheckTableInvariants();
