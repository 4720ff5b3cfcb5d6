// Reference decomposition of one suit's counts. The lookup tables
// themselves are generated at build time (tools/suitgen), from these same
// functions for the cases a table cannot hold.
#include "rules/suit_table.h"

namespace suit_table {

bool SplitsIntoSets(int* c, int n) {
    int r = 0;
    while (r < n && c[r] == 0) ++r;
    if (r == n) return true;
    // The lowest tile opens either a triplet or a run starting at it.
    if (c[r] >= 3) {
        c[r] -= 3;
        bool ok = SplitsIntoSets(c, n);
        c[r] += 3;
        if (ok) return true;
    }
    if (r + 2 < n && c[r + 1] > 0 && c[r + 2] > 0) {
        --c[r]; --c[r + 1]; --c[r + 2];
        bool ok = SplitsIntoSets(c, n);
        ++c[r]; ++c[r + 1]; ++c[r + 2];
        if (ok) return true;
    }
    return false;
}

bool SplitsIntoSetsAndPair(int* c, int n) {
    for (int r = 0; r < n; ++r) {
        if (c[r] < 2) continue;
        c[r] -= 2;
        bool ok = SplitsIntoSets(c, n);
        c[r] += 2;
        if (ok) return true;
    }
    return false;
}

}  // namespace suit_table
