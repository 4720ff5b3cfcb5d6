// Builds the per-suit tables: every count pattern of up to 14 tiles.
#include "rules/suit_table.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace suit_table {

const uint32_t* table = nullptr;
const uint64_t* whole = nullptr;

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

namespace {

// Leftover of one greedy removal order on one suit: runs repeated at each
// rank while they fit, triplets once per rank.
int GreedyLeft(const int* counts, bool tripletsFirst) {
    int x[11] = {};
    for (int r = 0; r < 9; ++r) x[r] = counts[r];
    auto runs = [&] {
        for (int r = 0; r < 7; ++r)
            while (x[r] >= 1 && x[r + 1] >= 1 && x[r + 2] >= 1) { --x[r]; --x[r + 1]; --x[r + 2]; }
    };
    auto triplets = [&] {
        for (int r = 0; r < 9; ++r)
            if (x[r] >= 3) x[r] -= 3;
    };
    if (tripletsFirst) { triplets(); runs(); } else { runs(); triplets(); }
    int left = 0;
    for (int r = 0; r < 9; ++r) left += x[r];
    return left;
}

// Zeroed storage that lives for the process, on huge pages where the
// kernel grants them: random keys would otherwise miss the TLB as well.
void* HugeZeroed(size_t bytes) {
    constexpr size_t kHuge = size_t{2} << 20;
    bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, bytes);
    if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    std::memset(p, 0, bytes);
    return p;
}

}  // namespace

void Build() {
    // The bitmap sits in the slack that rounding the entries up to whole
    // huge pages leaves.
    constexpr size_t kEntryBytes = (size_t{kPow5[9]} * sizeof(uint32_t) + 63) / 64 * 64;
    constexpr size_t kBitBytes = (size_t{kPow5[9]} + 63) / 64 * sizeof(uint64_t);
    static char* storage = static_cast<char*>(HugeZeroed(kEntryBytes + kBitBytes));
    uint32_t* t = reinterpret_cast<uint32_t*>(storage);
    uint64_t* bits = reinterpret_cast<uint64_t*>(storage + kEntryBytes);
    int c[9] = {};
    // Pass 1, keys ascending: every pattern a set or pair is removed from
    // has a smaller key, so its answer is already known.
    for (uint32_t key = 0; key < kPow5[9]; ++key) {
        if (key) {  // odometer step
            int r = 0;
            while (c[r] == 4) c[r++] = 0;
            ++c[r];
        }
        int sum = 0;
        for (int v : c) sum += v;
        if (sum > 14) continue;
        uint32_t e = 0;
        int low = 0;
        while (low < 9 && c[low] == 0) ++low;
        if (low == 9) {
            e |= kSets;
        } else {
            bool sets = (c[low] >= 3 && (t[key - 3 * kPow5[low]] & kSets)) ||
                        (low < 7 && c[low + 1] && c[low + 2] &&
                         (t[key - kPow5[low] - kPow5[low + 1] - kPow5[low + 2]] & kSets));
            if (sets) e |= kSets;
        }
        for (int r = 0; r < 9; ++r)
            if (c[r] >= 2 && (t[key - 2 * kPow5[r]] & kSets)) { e |= kSetsPair; break; }
        if ((sum % 3 == 0 && (e & kSets)) || (sum % 3 == 2 && (e & kSetsPair))) bits[key >> 6] |= uint64_t{1} << (key & 63);
        e |= static_cast<uint32_t>(GreedyLeft(c, false)) << kRunsFirstShift;
        e |= static_cast<uint32_t>(GreedyLeft(c, true)) << kTripletsFirstShift;
        bool decided = false;
        for (int r = 0; r < 9; ++r) {
            if (c[r] < 2) continue;
            uint32_t rest = t[key - 2 * kPow5[r]];
            bool runsClear = RunsFirstLeft(rest) == 0, tripletsClear = TripletsFirstLeft(rest) == 0;
            if (tripletsClear) e |= kPairTriplets;
            if (!decided && (runsClear || tripletsClear)) {
                decided = true;
                if (!runsClear) e |= kPairTripletsBeforeRuns;
            }
        }
        t[key] = e;
    }
    // Pass 2: the ranks that complete each pattern of up to 13 tiles.
    for (int& v : c) v = 0;
    for (uint32_t key = 0; key < kPow5[9]; ++key) {
        if (key) {
            int r = 0;
            while (c[r] == 4) c[r++] = 0;
            ++c[r];
        }
        int sum = 0;
        for (int v : c) sum += v;
        if (sum > 13) continue;
        uint32_t sets = 0, pair = 0;
        for (int r = 0; r < 9; ++r) {
            bool s, p;
            if (c[r] < 4) {
                uint32_t e = t[key + kPow5[r]];
                s = e & kSets;
                p = e & kSetsPair;
            } else {  // a fifth copy: hypothetical, but the waits count it
                int d[9];
                for (int i = 0; i < 9; ++i) d[i] = c[i];
                ++d[r];
                s = SplitsIntoSets(d, 9);
                p = SplitsIntoSetsAndPair(d, 9);
            }
            if (s) sets |= 1u << r;
            if (p) pair |= 1u << r;
        }
        t[key] |= (sets << kWaitSetsShift) | (pair << kWaitPairShift);
    }
    whole = bits;
    table = t;
}

}  // namespace suit_table
