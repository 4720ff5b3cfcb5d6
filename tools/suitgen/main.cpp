// suitgen: writes the per-suit lookup tables as a C++ source file, so that
// the rules library carries them as read-only data instead of building
// them in every process. Run by the build: suitgen OUTPUT.cpp
#include <cstdio>
#include <vector>

#include "rules/shapes.h"
#include "rules/suit_table.h"

namespace {

using namespace suit_table;

// Leftover of one greedy removal order on one suit, by the engine's own
// removal: the suit laid out as characters 1-9, every other kind empty.
int GreedyLeft(const int* counts, bool tripletsFirst) {
    int32_t x[44] = {};
    for (int r = 0; r < 9; ++r) x[1 + r] = counts[r];
    if (tripletsFirst) {
        shapes::RemoveTriplets(x, shapes::IgnoreSet);
        shapes::RemoveRuns(x, shapes::IgnoreSet);
    } else {
        shapes::RemoveRuns(x, shapes::IgnoreSet);
        shapes::RemoveTriplets(x, shapes::IgnoreSet);
    }
    int left = 0;
    for (int r = 0; r < 9; ++r) left += x[1 + r];
    return left;
}

// Steps c to the counts of the next key (base 5, rank 1 lowest).
void NextCounts(int* c) {
    int r = 0;
    while (c[r] == 4) c[r++] = 0;
    ++c[r];
}

int Sum(const int* c) {
    int s = 0;
    for (int r = 0; r < 9; ++r) s += c[r];
    return s;
}

// Entries of every key by key (zero past 14 tiles) and the whole bitmap.
void Compute(std::vector<uint32_t>& t, std::vector<uint64_t>& bits) {
    t.assign(kPow5[9], 0);
    bits.assign(layout::kWholeWords, 0);
    int c[9] = {};
    // Pass 1, keys ascending: every pattern a set or pair is removed from
    // has a smaller key, so its answer is already known.
    for (uint32_t key = 0; key < kPow5[9]; ++key) {
        if (key) NextCounts(c);
        const int sum = Sum(c);
        if (sum > layout::kMaxTiles) continue;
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
        if ((sum % 3 == 0 && (e & kSets)) || (sum % 3 == 2 && (e & kSetsPair)))
            bits[key >> 6] |= uint64_t{1} << (key & 63);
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
        if (key) NextCounts(c);
        if (Sum(c) > layout::kMaxTiles - 1) continue;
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
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: suitgen OUTPUT.cpp\n");
        return 2;
    }
    std::vector<uint32_t> byKey;
    std::vector<uint64_t> bits;
    Compute(byKey, bits);

    // Dense order; every slot must be filled exactly once.
    std::vector<uint32_t> dense(layout::kEntryCount + 1, 0);
    std::vector<bool> filled(layout::kEntryCount, false);
    int c[9] = {};
    for (uint32_t key = 0; key < kPow5[9]; ++key) {
        if (key) NextCounts(c);
        const uint32_t i = layout::Index(key);
        if ((Sum(c) <= layout::kMaxTiles) != (i < layout::kEntryCount) || (i < layout::kEntryCount && filled[i])) {
            std::fprintf(stderr, "suitgen: dense index broken at key %u\n", key);
            return 1;
        }
        if (i < layout::kEntryCount) {
            dense[i] = byKey[key];
            filled[i] = true;
        }
    }

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f, "// Generated by suitgen; do not edit.\n#include \"rules/suit_table.h\"\n\n");
    std::fprintf(f, "namespace suit_table {\n\nalignas(64) const uint32_t entries[layout::kEntryCount + 1] = {\n");
    for (size_t i = 0; i < dense.size(); ++i)
        std::fprintf(f, "%u,%s", dense[i], i % 16 == 15 ? "\n" : "");
    std::fprintf(f, "\n};\n\nalignas(64) const uint64_t whole[layout::kWholeWords] = {\n");
    for (size_t i = 0; i < bits.size(); ++i)
        std::fprintf(f, "%#llxu,%s", static_cast<unsigned long long>(bits[i]), i % 8 == 7 ? "\n" : "");
    std::fprintf(f, "\n};\n\n}  // namespace suit_table\n");
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
