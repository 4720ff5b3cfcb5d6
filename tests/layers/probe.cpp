// Compiled once per layer with a header of a layer above it: each build must
// fail because the header is not on that layer's include path.
#include PROBE_HEADER

int main() { return 0; }
