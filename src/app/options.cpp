// Reading and writing Option.dat. Integers are little-endian signed 32-bit,
// switches one byte; no header, no version.
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

enum class Kind { Int, Switch, Byte };

// How a stored value is checked: a switch is 0 or 1; a numbered option is
// base + step * d for d = 0..maxDigit.
struct Field {
    std::size_t offset;
    Kind kind;
    std::size_t member;  // offset in OptionRecord
    int32_t base, step, maxDigit;
};

#define INT_FIELD(off, name, base, step, maxd) \
    Field{off, Kind::Int, offsetof(OptionRecord, name), base, step, maxd}
#define SWITCH_FIELD(off, name) Field{off, Kind::Switch, offsetof(OptionRecord, name), 0, 1, 1}
#define BYTE_FIELD(off, member) Field{off, Kind::Switch, offsetof(OptionRecord, member), 0, 1, 1}

const Field kFields[] = {
    INT_FIELD(0, ComSpeed, 1, 2, 9),
    SWITCH_FIELD(4, AutoDiscardAfterRiichi),
    INT_FIELD(5, MessageTime, 1, 20, 9),
    INT_FIELD(9, CursorSpeed, 1, 1, 9),
    INT_FIELD(13, GameSpeed, 10, 5, 9),
    SWITCH_FIELD(17, HideExtraBalloons),
    SWITCH_FIELD(18, FullScreen),
    SWITCH_FIELD(19, MidiMode),
    SWITCH_FIELD(20, KanDora),
    SWITCH_FIELD(21, KanUraDora),
    SWITCH_FIELD(22, UraDora),
    SWITCH_FIELD(23, Kuitan),
    SWITCH_FIELD(24, Renhou),
    // Not on the options screen; any positive han value is meaningful.
    INT_FIELD(25, RenhouHan, 1, 1, 998),
    SWITCH_FIELD(29, SuuRenkou),
    SWITCH_FIELD(30, SanRenkou),
    SWITCH_FIELD(31, Daisharin),
    SWITCH_FIELD(32, DaisharinOtherRuns),
    SWITCH_FIELD(33, DaisharinOtherSuits),
    SWITCH_FIELD(34, ShiisanPuutaa),
    INT_FIELD(35, RedManCount, 0, 1, 4),
    INT_FIELD(39, RedPinCount, 0, 1, 4),
    INT_FIELD(43, RedSouCount, 0, 1, 4),
    SWITCH_FIELD(47, KazoeYakuman),
    SWITCH_FIELD(48, YakumanCombine),
    SWITCH_FIELD(49, Pao),
    SWITCH_FIELD(50, KanPao),
    SWITCH_FIELD(51, SuuKantsuPao),
    BYTE_FIELD(52, NotenDealerLoses[0]),
    BYTE_FIELD(53, NotenDealerLoses[1]),
    BYTE_FIELD(54, NotenDealerLoses[2]),
    BYTE_FIELD(55, NotenDealerLoses[3]),
    SWITCH_FIELD(56, ShowComHands),
    // 2 is never written by the options screen but is read as stored.
    INT_FIELD(57, LastRound, 0, 1, 3),
    INT_FIELD(61, BgmVolume, 0, 28, 9),
    INT_FIELD(65, SeVolume, 0, 28, 9),
};

#undef INT_FIELD
#undef SWITCH_FIELD
#undef BYTE_FIELD

std::size_t FieldSize(const Field& f) { return f.kind == Kind::Int ? 4 : 1; }

bool InRange(const Field& f, int32_t v) {
    if (v < f.base) return false;
    const int64_t d = (static_cast<int64_t>(v) - f.base);
    return d % f.step == 0 && d / f.step <= f.maxDigit;
}

int32_t ReadInt(const uint8_t* p) {
    const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                       uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

void WriteInt(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = u & 0xff;
    p[1] = (u >> 8) & 0xff;
    p[2] = (u >> 16) & 0xff;
    p[3] = (u >> 24) & 0xff;
}

}  // namespace

void DecodeOptions(const uint8_t* data, std::size_t size, OptionRecord& o) {
    SetDefaultOptions(o);
    auto* base = reinterpret_cast<uint8_t*>(&o);
    for (const Field& f : kFields) {
        if (f.offset + FieldSize(f) > size) break;  // a cut field keeps its default
        const int32_t v = f.kind == Kind::Int ? ReadInt(data + f.offset) : data[f.offset];
        if (!InRange(f, v)) continue;
        if (f.kind == Kind::Int)
            std::memcpy(base + f.member, &v, sizeof v);
        else
            base[f.member] = static_cast<uint8_t>(v);
    }
}

void EncodeOptions(const OptionRecord& o, uint8_t out[kOptionFileSize]) {
    const auto* base = reinterpret_cast<const uint8_t*>(&o);
    for (const Field& f : kFields) {
        if (f.kind == Kind::Int) {
            int32_t v;
            std::memcpy(&v, base + f.member, sizeof v);
            WriteInt(out + f.offset, v);
        } else {
            out[f.offset] = base[f.member];
        }
    }
}

void LoadOptions(const char* path) {
    uint8_t data[kOptionFileSize] = {};
    std::size_t size = 0;
    if (FILE* fp = std::fopen(path, "rb")) {
        size = std::fread(data, 1, sizeof data, fp);
        std::fclose(fp);
    }
    DecodeOptions(data, size, optionRecord);
}

bool SaveOptions(const char* path) {
    uint8_t data[kOptionFileSize];
    EncodeOptions(optionRecord, data);

    char tmp[1024];
    if (std::snprintf(tmp, sizeof tmp, "%s.tmp", path) >= static_cast<int>(sizeof tmp)) {
        std::fprintf(stderr, "settings not saved: path too long: %s\n", path);
        return false;
    }
    FILE* fp = std::fopen(tmp, "wb");
    if (!fp) {
        std::fprintf(stderr, "settings not saved: cannot write %s: %s\n", tmp, std::strerror(errno));
        return false;
    }
    // Flushed to the disk before the rename, so a crash leaves the old or the new file.
    const bool written = std::fwrite(data, 1, sizeof data, fp) == sizeof data &&
                         std::fflush(fp) == 0 && fsync(fileno(fp)) == 0;
    const bool closed = std::fclose(fp) == 0;
    if (!written || !closed || std::rename(tmp, path) != 0) {
        std::fprintf(stderr, "settings not saved: cannot write %s: %s\n", path, std::strerror(errno));
        std::remove(tmp);
        return false;
    }
    return true;
}
