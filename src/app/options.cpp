// Reading and writing Option.dat. Integers are little-endian signed 32-bit,
// switches one byte; no header, no version. What each field may hold is the
// rules layer's field table; this file only knows where the bytes lie.
#include "app/options.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/platform/platform.h"
#include "rules/option_fields.h"

namespace {

struct Slot {
    std::size_t offset;
    const char* name;  // in the field table
};

const Slot kLayout[] = {
    {0, "ComSpeed"},          {4, "AutoDiscardAfterRiichi"}, {5, "MessageTime"},
    {9, "CursorSpeed"},       {13, "GameSpeed"},             {17, "HideExtraBalloons"},
    {18, "FullScreen"},       {19, "MidiMode"},              {20, "KanDora"},
    {21, "KanUraDora"},       {22, "UraDora"},               {23, "Kuitan"},
    {24, "Renhou"},           {25, "RenhouHan"},             {29, "SuuRenkou"},
    {30, "SanRenkou"},        {31, "Daisharin"},             {32, "DaisharinOtherRuns"},
    {33, "DaisharinOtherSuits"}, {34, "ShiisanPuutaa"},      {35, "RedManCount"},
    {39, "RedPinCount"},      {43, "RedSouCount"},           {47, "KazoeYakuman"},
    {48, "YakumanCombine"},   {49, "Pao"},                   {50, "KanPao"},
    {51, "SuuKantsuPao"},     {52, "NotenDealerLoses[0]"},   {53, "NotenDealerLoses[1]"},
    {54, "NotenDealerLoses[2]"}, {55, "NotenDealerLoses[3]"}, {56, "ShowComHands"},
    {57, "LastRound"},        {61, "BgmVolume"},             {65, "SeVolume"},
};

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

constexpr std::size_t kPathMax = 4096;

enum class Found { Missing, Regular, Unreadable };

// Opens path for reading and sorts out what is there. Non-blocking, because
// a FIFO would otherwise wait for a writer for ever. On Regular the open
// descriptor is returned in fd and its mode in mode; on Unreadable errno
// tells why (EINVAL standing for "not a regular file").
Found OpenExisting(const char* path, int& fd, mode_t& mode) {
    fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Found::Missing : Found::Unreadable;
    struct stat st;
    const bool statted = fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int err = statted ? EINVAL : errno;
        close(fd);
        fd = -1;
        errno = err;
        return Found::Unreadable;
    }
    mode = st.st_mode & 07777;
    return Found::Regular;
}

const char* Why(int err) {
    if (err == EINVAL) return "not a regular file";
    if (err == EFBIG) return "too large";
    return std::strerror(err);
}

// The file a save replaces: path with its symbolic links followed, even to a
// target that does not exist yet, so that the save writes through the link
// instead of putting a plain file in its place. False with errno set on a
// link loop or an over-long path.
bool FollowLinks(const char* path, char (&out)[kPathMax]) {
    if (std::strlen(path) >= kPathMax) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::strcpy(out, path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[kPathMax];
        const ssize_t n = readlink(out, link, sizeof link - 1);
        if (n < 0) return false;
        link[n] = '\0';
        // A relative target is relative to the link's own directory.
        const char* slash = std::strrchr(out, '/');
        const std::size_t dirLength = link[0] == '/' || !slash ? 0 : slash - out + 1;
        if (dirLength + n >= kPathMax) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::memcpy(out + dirLength, link, n + 1);
    }
    errno = ELOOP;
    return false;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

volatile std::sig_atomic_t quitSignalled = 0;

void RememberQuit(int) { quitSignalled = 1; }

const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Moves each quit signal whose handler is `from` to `to` and returns the
// signals moved; a signal the program was started with ignored (a hang-up
// under nohup) stays ignored.
sigset_t MoveQuitHandlers(void (*from)(int), void (*to)(int)) {
    sigset_t moved;
    sigemptyset(&moved);
    for (int s : kQuitSignals) {
        struct sigaction current {};
        if (sigaction(s, nullptr, &current) != 0 || current.sa_handler != from) continue;
        struct sigaction sa {};
        sa.sa_handler = to;
        sigemptyset(&sa.sa_mask);
        if (sigaction(s, &sa, nullptr) == 0) sigaddset(&moved, s);
    }
    return moved;
}

}  // namespace

void DecodeOptions(const uint8_t* data, std::size_t size, OptionRecord& o) {
    SetDefaultOptions(o);
    for (const Slot& s : kLayout) {
        const OptionField* f = FindOptionField(s.name);
        if (s.offset + f->width > size) break;  // a cut field keeps its default
        const int32_t v = f->width == 4 ? ReadInt(data + s.offset) : data[s.offset];
        if (OptionValueValid(*f, v)) SetOptionValue(o, *f, v);
    }
    ApplyOptionDependencies(o);
}

void EncodeOptions(const OptionRecord& o, uint8_t out[kOptionFileSize]) {
    for (const Slot& s : kLayout) {
        const OptionField* f = FindOptionField(s.name);
        const int32_t v = GetOptionValue(o, *f);
        if (f->width == 4)
            WriteInt(out + s.offset, v);
        else
            out[s.offset] = static_cast<uint8_t>(v);
    }
}

OptionFileState ReadSettingsFile(const char* path, uint8_t* data, std::size_t capacity, std::size_t& size,
                                 bool whole, int& err) {
    size = 0;
    int fd;
    mode_t mode;
    Found found = OpenExisting(path, fd, mode);
    err = errno;
    if (found == Found::Regular) {
        for (;;) {
            uint8_t extra;
            const bool full = size == capacity;
            const ssize_t n = full ? read(fd, &extra, 1) : read(fd, data + size, capacity - size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err = errno;
                found = Found::Unreadable;
            }
            if (n <= 0) break;
            if (full) {
                // More than the caller can keep: partly read is unreadable
                // for a file whose every line must survive the save.
                if (whole) {
                    err = EFBIG;
                    found = Found::Unreadable;
                }
                break;
            }
            size += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    if (found == Found::Unreadable) {
        size = 0;
        return OptionFileState::Unreadable;
    }
    return found == Found::Missing ? OptionFileState::Missing : OptionFileState::Read;
}

const char* SettingsFileError(int err) { return Why(err); }

OptionFileState LoadOptions(const char* path) {
    uint8_t data[kOptionFileSize] = {};
    std::size_t size = 0;
    int err = 0;
    const OptionFileState state = ReadSettingsFile(path, data, sizeof data, size, false, err);
    if (state == OptionFileState::Unreadable)
        std::fprintf(stderr,
                     "mahjong: cannot read the settings in \"%s\" (%s): playing with the defaults, "
                     "the file is left as it is\n",
                     path, Why(err));
    DecodeOptions(data, size, optionRecord);
    return state;
}

bool SaveOptions(const char* path) {
    uint8_t data[kOptionFileSize];
    EncodeOptions(optionRecord, data);
    return ReplaceSettingsFile(path, data, sizeof data);
}

bool ReplaceSettingsFile(const char* path, const uint8_t* data, std::size_t size) {
    char target[kPathMax];
    if (!FollowLinks(path, target)) {
        std::fprintf(stderr, "settings not saved: \"%s\": %s\n", path, std::strerror(errno));
        return false;
    }
    int fd;
    mode_t mode;
    switch (OpenExisting(target, fd, mode)) {
    case Found::Unreadable:
        std::fprintf(stderr, "settings not saved: \"%s\" cannot be read (%s); it is left as it is\n",
                     target, Why(errno));
        return false;
    case Found::Regular: {
        // The player's write protection stands: the rename below would
        // otherwise replace a file that may not be written.
        struct stat st;
        const bool own = fstat(fd, &st) == 0 && st.st_uid == geteuid();
        close(fd);
        if (own ? (mode & S_IWUSR) == 0 : faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
            std::fprintf(stderr, "settings not saved: \"%s\" is write-protected; it is left as it is\n", target);
            return false;
        }
        break;
    }
    case Found::Missing: {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
        break;
    }
    }

    // A name of our own beside the target: two games quitting in one folder
    // must not write into each other's temporary file.
    char tmp[kPathMax + 8];
    std::snprintf(tmp, sizeof tmp, "%s.XXXXXX", target);
    fd = mkostemp(tmp, O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "settings not saved: cannot create a file beside \"%s\": %s\n", target,
                     std::strerror(errno));
        return false;
    }
    // On the disk before the rename, so a crash leaves the old or the new file.
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && fsync(fd) == 0;
    const int err = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(tmp, target) != 0) {
        std::fprintf(stderr, "settings not saved: cannot write \"%s\": %s\n", target,
                     std::strerror(written && closed ? errno : err));
        unlink(tmp);
        return false;
    }
    return true;
}

void GuardQuitSignals() { MoveQuitHandlers(SIG_DFL, RememberQuit); }

bool QuitSignalRemembered() { return quitSignalled != 0; }

int InitPlatformTakingQuitSignals(const plat::Config& cfg) {
    // The platform installs its own quit handler only where none is set, so
    // the guard steps aside first. Blocked meanwhile, a signal waits for the
    // platform's handler instead of meeting the default action.
    sigset_t quit, old;
    sigemptyset(&quit);
    for (int s : kQuitSignals) sigaddset(&quit, s);
    pthread_sigmask(SIG_BLOCK, &quit, &old);
    const sigset_t guarded = MoveQuitHandlers(RememberQuit, SIG_DFL);
    const int rc = plat::Init(cfg);
    if (rc == 0 && quitSignalled) plat::InjectQuit();
    if (rc != 0) {
        struct sigaction sa {};
        sa.sa_handler = RememberQuit;
        sigemptyset(&sa.sa_mask);
        for (int s : kQuitSignals)
            if (sigismember(&guarded, s)) sigaction(s, &sa, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return rc;
}
