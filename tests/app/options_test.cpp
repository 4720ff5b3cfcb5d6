// Option.dat: defaults, the byte layout, short and damaged files, the ties
// between rules, what is found on the disk and the safe save; the quit
// signals around start-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "app/options.h"
#include "app/platform/platform.h"
#include "rules/option_fields.h"

namespace {

OptionRecord Defaults() {
    OptionRecord o;
    SetDefaultOptions(o);
    return o;
}

std::vector<uint8_t> DefaultFile() {
    std::vector<uint8_t> bytes(kOptionFileSize);
    EncodeOptions(Defaults(), bytes.data());
    return bytes;
}

void PutInt(std::vector<uint8_t>& b, size_t off, int32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST(OptionFile, DefaultsEncodeToTheDocumentedBytes) {
    // Offsets and values of every field at its default.
    const uint8_t expected[kOptionFileSize] = {
        11, 0, 0, 0,  1,  101, 0, 0, 0,  5, 0, 0, 0,  15, 0, 0, 0,
        0, 1, 1,  1, 1, 1, 1, 0,  5, 0, 0, 0,  0, 0, 0, 0, 0, 0,
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  1, 1, 1,  0, 0, 0, 0,  0,
        1, 0, 0, 0,  252, 0, 0, 0,  252, 0, 0, 0};
    std::vector<uint8_t> bytes = DefaultFile();
    EXPECT_EQ(0, std::memcmp(expected, bytes.data(), kOptionFileSize));
}

TEST(OptionFile, EveryFieldRoundTripsAtItsOffset) {
    OptionRecord o = Defaults();
    o.ComSpeed = 19; o.AutoDiscardAfterRiichi = 0; o.MessageTime = 181; o.CursorSpeed = 10;
    o.GameSpeed = 55; o.HideExtraBalloons = 1; o.FullScreen = 0; o.MidiMode = 0;
    o.KanDora = 0; o.KanUraDora = 0; o.UraDora = 0; o.Kuitan = 0; o.Renhou = 1;
    o.RenhouHan = 100; o.SuuRenkou = 1; o.SanRenkou = 1; o.Daisharin = 1;
    o.DaisharinOtherRuns = 1; o.DaisharinOtherSuits = 1; o.ShiisanPuutaa = 1;
    o.RedManCount = 1; o.RedPinCount = 2; o.RedSouCount = 4; o.KazoeYakuman = 1;
    o.YakumanCombine = 1; o.Pao = 0; o.KanPao = 0; o.SuuKantsuPao = 0;
    o.NotenDealerLoses[0] = 1; o.NotenDealerLoses[3] = 1; o.ShowComHands = 1;
    o.LastRound = 3; o.BgmVolume = 0; o.SeVolume = 28;
    uint8_t bytes[kOptionFileSize];
    EncodeOptions(o, bytes);
    EXPECT_EQ(100, bytes[25]);   // RenhouHan
    EXPECT_EQ(4, bytes[43]);     // RedSouCount
    EXPECT_EQ(1, bytes[55]);     // NotenDealerLoses[3]
    EXPECT_EQ(3, bytes[57]);     // LastRound
    EXPECT_EQ(28, bytes[65]);    // SeVolume
    OptionRecord back;
    DecodeOptions(bytes, sizeof bytes, back);
    EXPECT_EQ(0, std::memcmp(&o, &back, sizeof o));
}

// A short file sets exactly the fields that lie wholly inside it.
TEST(OptionFile, ShortFilesKeepDefaultsAfterTheirEnd) {
    std::vector<uint8_t> file = DefaultFile();
    PutInt(file, 0, 3);        // ComSpeed
    file[4] = 0;               // AutoDiscardAfterRiichi
    PutInt(file, 5, 41);       // MessageTime
    file[29] = 1;              // SuuRenkou
    file[30] = 1;              // SanRenkou
    PutInt(file, 65, 0);       // SeVolume

    struct Case { size_t size; int32_t com; uint8_t autoDiscard; int32_t message;
                  uint8_t suu, san; int32_t se; };
    const Case cases[] = {
        {0, 11, 1, 101, 0, 0, 252},
        {3, 11, 1, 101, 0, 0, 252},   // ComSpeed cut in two
        {4, 3, 1, 101, 0, 0, 252},
        {5, 3, 0, 101, 0, 0, 252},
        {8, 3, 0, 101, 0, 0, 252},    // MessageTime cut in two
        {9, 3, 0, 41, 0, 0, 252},
        // Through SuuRenkou: read, then dropped, because SanRenkou lies
        // past the end and its default is off.
        {30, 3, 0, 41, 0, 0, 252},
        {31, 3, 0, 41, 1, 1, 252},
        {68, 3, 0, 41, 1, 1, 252},    // SeVolume cut in two
        {69, 3, 0, 41, 1, 1, 0},
    };
    for (const Case& c : cases) {
        OptionRecord o;
        DecodeOptions(file.data(), c.size, o);
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.com, o.ComSpeed);
        EXPECT_EQ(c.autoDiscard, o.AutoDiscardAfterRiichi);
        EXPECT_EQ(c.message, o.MessageTime);
        EXPECT_EQ(c.suu, o.SuuRenkou);
        EXPECT_EQ(c.san, o.SanRenkou);
        EXPECT_EQ(c.se, o.SeVolume);
        EXPECT_EQ(1, o.LastRound);
    }
}

TEST(OptionFile, ValuesOutsideTheirRangeTakeTheDefault) {
    struct Case { const char* what; size_t offset; int width; int32_t value; };
    const Case cases[] = {
        {"even ComSpeed", 0, 4, 2},          {"ComSpeed past digit 9", 0, 4, 21},
        {"switch 2", 4, 1, 2},               {"MessageTime off grid", 5, 4, 100},
        {"CursorSpeed 0", 9, 4, 0},          {"CursorSpeed 11", 9, 4, 11},
        {"GameSpeed off grid", 13, 4, 12},   {"GameSpeed 60", 13, 4, 60},
        {"negative GameSpeed", 13, 4, -15},  {"FullScreen 255", 18, 1, 255},
        {"RenhouHan 0", 25, 4, 0},           {"five red fives", 35, 4, 5},
        {"negative red count", 39, 4, -1},   {"LastRound 4", 57, 4, 4},
        {"negative volume", 61, 4, -28},     {"volume off grid", 61, 4, 250},
        {"volume past 252", 65, 4, 280},
    };
    const OptionRecord def = Defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = DefaultFile();
        if (c.width == 4) PutInt(file, c.offset, c.value); else file[c.offset] = static_cast<uint8_t>(c.value);
        OptionRecord o;
        DecodeOptions(file.data(), file.size(), o);
        EXPECT_EQ(0, std::memcmp(&def, &o, sizeof o));
    }
    // LastRound 2 is never written by the screen, but it is read as stored.
    std::vector<uint8_t> file = DefaultFile();
    PutInt(file, 57, 2);
    OptionRecord o;
    DecodeOptions(file.data(), file.size(), o);
    EXPECT_EQ(2, o.LastRound);
}

// The field table shared with mahjong-score: its defaults are the record's
// reset, and every field reaches the file and comes back from its own bytes.
TEST(OptionFields, DefaultsMatchTheResetAndEveryFieldCrossesTheFile) {
    const OptionRecord def = Defaults();
    OptionRecord base = def;
    base.SanRenkou = 1;  // prerequisites on, so that no tie hides a field
    base.Daisharin = 1;
    std::size_t bytes = 0;
    for (const OptionField& f : OptionFields()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.defaultValue, GetOptionValue(def, f));
        EXPECT_TRUE(OptionValueValid(f, f.defaultValue));
        bytes += f.width;

        const int32_t other = f.defaultValue == f.base ? f.base + f.step : f.base;
        OptionRecord o = base;
        SetOptionValue(o, f, other);
        uint8_t file[kOptionFileSize];
        EncodeOptions(o, file);
        OptionRecord back;
        DecodeOptions(file, sizeof file, back);
        EXPECT_EQ(other, GetOptionValue(back, f));
    }
    EXPECT_EQ(kOptionFileSize, bytes);
}

// A rule kept on only with another is dropped when the file has it without.
TEST(OptionFile, RuleTiesAreAppliedOnLoad) {
    // Columns: KanDora UraDora KanUraDora, SanRenkou SuuRenkou, Daisharin
    // DaisharinOtherRuns DaisharinOtherSuits.
    const std::size_t offsets[8] = {20, 22, 21, 30, 29, 31, 32, 33};
    struct Case { const char* what; const char* in; const char* kept; };
    const Case cases[] = {
        {"everything on", "11111111", "11111111"},
        {"kan ura dora without kan dora", "01111111", "01011111"},
        {"kan ura dora without ura dora", "10111111", "10011111"},
        {"kan ura dora alone", "00100000", "00000000"},
        {"suu renkou without san renkou", "11101000", "11100000"},
        {"san renkou alone", "11110000", "11110000"},
        {"both variants without daisharin", "11100011", "11100000"},
        {"one variant with daisharin", "11100110", "11100110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = DefaultFile();
        for (int i = 0; i < 8; ++i) file[offsets[i]] = static_cast<uint8_t>(c.in[i] - '0');
        OptionRecord o;
        DecodeOptions(file.data(), file.size(), o);
        uint8_t again[kOptionFileSize];
        EncodeOptions(o, again);
        std::string kept;
        for (std::size_t off : offsets) kept += static_cast<char>('0' + again[off]);
        EXPECT_EQ(c.kept, kept);
    }
}

namespace fs = std::filesystem;

// Uid and gid of the player the permission cases run as when the tests run
// as root, who could read a file of any mode.
constexpr uid_t kPlayer = 65534;
constexpr int kCannotDropRoot = 77;

class OptionFileOnDisk : public InTempDir {
protected:
    // Names in a folder, sorted.
    static std::vector<std::string> Entries(const fs::path& dir = ".") {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::vector<uint8_t> ReadBytes(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs fn in a child process with stderr going to errPath, as the player
// (root drops to an unprivileged user first); returns its exit status.
int RunAsPlayer(const std::function<int()>& fn, const char* errPath) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(err, 2);
        if (geteuid() == 0 && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) _exit(kCannotDropRoot);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Hands a path made by the test to the player.
void GiveToPlayer(const char* path) {
    if (geteuid() == 0) {
        ASSERT_EQ(0, lchown(path, kPlayer, kPlayer));
    }
}

void MakePlayersFile(const char* path, const std::vector<uint8_t>& bytes, mode_t mode) {
    WriteBytes(path, bytes);
    GiveToPlayer(path);
    ASSERT_EQ(0, chmod(path, mode));
}

// What a run finds in Option.dat and what its exit does to it. Only a
// missing file starts from defaults silently; anything there that cannot be
// read is reported and left exactly as it was; a link is written through.
TEST_F(OptionFileOnDisk, FileModesAndKinds) {
    OptionRecord stored = Defaults();
    stored.GameSpeed = 55;
    stored.ShowComHands = 1;
    std::vector<uint8_t> image(kOptionFileSize);
    EncodeOptions(stored, image.data());

    // The FIFO holds a settings image and has a writer (us), so a loader that
    // took it for a file would read the image rather than block the test.
    int fifo = -1;
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> make;
        OptionFileState state;
        const char* savedTo;  // where the exit's save lands; nullptr: left alone
        Names after;          // the folder afterwards: nothing else, no temporary file
    };
    const Case cases[] = {
        {"missing", [] {}, OptionFileState::Missing, kOptionFileName, {kOptionFileName}},
        {"a plain file", [&] { MakePlayersFile(kOptionFileName, image, 0644); }, OptionFileState::Read,
         kOptionFileName, {kOptionFileName}},
        {"mode 000", [&] { MakePlayersFile(kOptionFileName, image, 0); }, OptionFileState::Unreadable,
         nullptr, {kOptionFileName}},
        {"mode 0200", [&] { MakePlayersFile(kOptionFileName, image, 0200); }, OptionFileState::Unreadable,
         nullptr, {kOptionFileName}},
        {"write-protected", [&] { MakePlayersFile(kOptionFileName, image, 0444); }, OptionFileState::Read,
         nullptr, {kOptionFileName}},
        {"a FIFO",
         [&] {
             ASSERT_EQ(0, mkfifo(kOptionFileName, 0666));
             fifo = open(kOptionFileName, O_RDWR);
             ASSERT_EQ(static_cast<ssize_t>(image.size()), write(fifo, image.data(), image.size()));
         },
         OptionFileState::Unreadable, nullptr, {kOptionFileName}},
        {"a directory", [] { fs::create_directory(kOptionFileName); }, OptionFileState::Unreadable, nullptr,
         {kOptionFileName}},
        {"a link to itself", [] { fs::create_symlink(kOptionFileName, kOptionFileName); },
         OptionFileState::Unreadable, nullptr, {kOptionFileName}},
        {"a link into another folder",
         [&] {
             fs::create_directory("keep");
             GiveToPlayer("keep");
             MakePlayersFile("keep/settings", image, 0644);
             fs::create_symlink("keep/settings", kOptionFileName);
         },
         OptionFileState::Read, "keep/settings", {kOptionFileName, "keep"}},
        {"a link to a file not made yet", [] { fs::create_symlink("first-run.dat", kOptionFileName); },
         OptionFileState::Missing, "first-run.dat", {kOptionFileName, "first-run.dat"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path caseDir = dir_ / std::to_string(n++);
        fs::create_directory(caseDir);
        GiveToPlayer(caseDir.c_str());
        fs::current_path(caseDir);
        c.make();
        const fs::file_type kind = fs::symlink_status(kOptionFileName).type();
        struct stat made {};
        const mode_t modeMade = lstat(kOptionFileName, &made) == 0 ? made.st_mode & 07777 : 0;

        // In the child: load, change a setting, save. Each fault is a bit.
        const int status = RunAsPlayer(
            [&] {
                int faults = 0;
                optionRecord.GameSpeed = 10;
                if (LoadOptions() != c.state) faults |= 1;
                const OptionRecord expected = c.state == OptionFileState::Read ? stored : Defaults();
                if (std::memcmp(&expected, &optionRecord, sizeof expected) != 0) faults |= 2;
                optionRecord.SeVolume = 56;
                if (SaveOptions() != (c.savedTo != nullptr)) faults |= 4;
                return faults;
            },
            "../stderr.txt");
        fs::current_path(dir_);
        if (status == kCannotDropRoot) GTEST_SKIP() << "running as root and cannot drop to an ordinary user";
        EXPECT_EQ(0, status) << "1 wrong state, 2 wrong settings, 4 wrong save result";

        const std::vector<uint8_t> err = ReadBytes("stderr.txt");
        const std::string message(err.begin(), err.end());
        const fs::path option = caseDir / kOptionFileName;
        EXPECT_EQ(kind == fs::file_type::not_found ? fs::file_type::regular : kind,
                  fs::symlink_status(option).type());
        if (c.savedTo) {
            EXPECT_EQ("", message);
            const std::vector<uint8_t> saved = ReadBytes((caseDir / c.savedTo).c_str());
            ASSERT_EQ(kOptionFileSize, saved.size());
            OptionRecord back;
            DecodeOptions(saved.data(), saved.size(), back);
            EXPECT_EQ(56, back.SeVolume);
        } else {
            // One line at the start for a file that cannot be read, one at
            // the exit, each naming the file; the file keeps its mode.
            const int lines = c.state == OptionFileState::Unreadable ? 2 : 1;
            EXPECT_EQ(lines, std::count(message.begin(), message.end(), '\n')) << message;
            EXPECT_NE(std::string::npos, message.find("\"Option.dat\"")) << message;
            if (kind == fs::file_type::regular) {
                struct stat st {};
                ASSERT_EQ(0, stat(option.c_str(), &st));
                EXPECT_EQ(modeMade, st.st_mode & 07777);
                ASSERT_EQ(0, chmod(option.c_str(), 0600));
                EXPECT_EQ(image, ReadBytes(option.c_str()));
            }
            if (kind == fs::file_type::fifo) {
                std::vector<uint8_t> left(image.size());
                ASSERT_EQ(static_cast<ssize_t>(left.size()), read(fifo, left.data(), left.size()));
                EXPECT_EQ(image, left);
                close(fifo);
            }
        }
        EXPECT_EQ(c.after, Entries(caseDir));
        if (fs::exists(caseDir / "keep")) {
            EXPECT_EQ(Names{"settings"}, Entries(caseDir / "keep"));
        }
    }
}

TEST_F(OptionFileOnDisk, MissingFileGivesDefaultsAndSaveWrites69Bytes) {
    optionRecord.GameSpeed = 55;
    testing::internal::CaptureStderr();
    EXPECT_EQ(OptionFileState::Missing, LoadOptions());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    const OptionRecord def = Defaults();
    EXPECT_EQ(0, std::memcmp(&def, &optionRecord, sizeof def));
    ASSERT_TRUE(SaveOptions());
    EXPECT_EQ(kOptionFileSize, fs::file_size(kOptionFileName));
    EXPECT_EQ(std::vector<std::string>{kOptionFileName}, Entries());
}

TEST_F(OptionFileOnDisk, SaveReplacesAndLoadReadsBack) {
    LoadOptions();
    optionRecord.BgmVolume = 84;
    optionRecord.LastRound = 0;
    ASSERT_TRUE(SaveOptions());
    optionRecord.BgmVolume = 252;
    ASSERT_TRUE(SaveOptions("other.dat"));  // unrelated file, must not disturb Option.dat
    EXPECT_EQ(OptionFileState::Read, LoadOptions());
    EXPECT_EQ(84, optionRecord.BgmVolume);
    EXPECT_EQ(0, optionRecord.LastRound);
}

TEST_F(OptionFileOnDisk, FailedSaveIsReportedAndKeepsTheOldFile) {
    LoadOptions();
    optionRecord.SeVolume = 56;
    ASSERT_TRUE(SaveOptions());
    // A file-size limit below 69 bytes makes the write fail, for root too.
    rlimit old;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    rlimit small = old;
    small.rlim_cur = 16;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    optionRecord.SeVolume = 112;
    // The message goes through a pipe, which the limit does not cut short.
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    const int savedStderr = dup(2);
    dup2(pipeEnds[1], 2);
    const bool saved = SaveOptions();
    dup2(savedStderr, 2);
    close(savedStderr);
    close(pipeEnds[1]);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    char text[512] = {};
    ASSERT_LE(0, read(pipeEnds[0], text, sizeof text - 1));
    close(pipeEnds[0]);
    const std::string err = text;
    EXPECT_FALSE(saved);
    EXPECT_NE(std::string::npos, err.find("Option.dat"));
    EXPECT_EQ(std::vector<std::string>{kOptionFileName}, Entries());
    LoadOptions();
    EXPECT_EQ(56, optionRecord.SeVolume);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveOptions("no-such-dir/Option.dat"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

// Two games quitting in one folder at once: every save succeeds, the file is
// one game's settings whole, and no temporary file is left. A leftover of a
// fixed temporary name must not get in the way either.
TEST_F(OptionFileOnDisk, TwoGamesSavingAtOnce) {
    fs::create_directory(std::string(kOptionFileName) + ".tmp");
    std::fflush(nullptr);
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
        games[g] = fork();
        if (games[g] == 0) {
            SetDefaultOptions(optionRecord);
            optionRecord.BgmVolume = g == 0 ? 28 : 56;
            int failures = 0;
            for (int i = 0; i < 300; ++i) failures += !SaveOptions();
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t pid : games) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    ASSERT_EQ(kOptionFileSize, fs::file_size(kOptionFileName));
    EXPECT_EQ(OptionFileState::Read, LoadOptions());
    EXPECT_TRUE(optionRecord.BgmVolume == 28 || optionRecord.BgmVolume == 56) << optionRecord.BgmVolume;
    EXPECT_EQ((std::vector<std::string>{kOptionFileName, std::string(kOptionFileName) + ".tmp"}), Entries());
}

// A quit signal before the platform is up is remembered and ends the first
// frame; after the hand-over the platform's own handling answers it. A
// closed terminal (SIGHUP) is a quit like the others, unless the game was
// started with it ignored (nohup). Each case runs in a child, since it
// changes the process's signal handlers.
TEST(QuitSignals, NeitherKillsTheGameAroundStartUp) {
    struct Case {
        const char* what;
        int signal;
        bool signalBeforeInit;
        bool ignoredAtStart;  // the game goes on
    };
    const Case cases[] = {
        {"SIGTERM before the platform is up", SIGTERM, true, false},
        {"SIGTERM once the platform is up", SIGTERM, false, false},
        {"SIGHUP before the platform is up", SIGHUP, true, false},
        {"SIGHUP once the platform is up", SIGHUP, false, false},
        {"SIGHUP ignored from the start", SIGHUP, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            if (c.ignoredAtStart) std::signal(c.signal, SIG_IGN);
            GuardQuitSignals();
            if (c.signalBeforeInit) {
                raise(c.signal);
                if (!QuitSignalRemembered()) _exit(3);
            }
            plat::Config cfg;
            cfg.paced = false;
            if (InitPlatformTakingQuitSignals(cfg) != 0) _exit(4);
            if (!c.signalBeforeInit) {
                if (!plat::ProcessMessages()) _exit(5);
                kill(getpid(), c.signal);
            }
            const bool quit = !plat::ProcessMessages();
            plat::Shutdown();
            _exit(quit == c.ignoredAtStart ? 6 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(0, WEXITSTATUS(status))
            << "3 not remembered, 4 no platform, 5 quit too early, 6 no quit (or a quit where it is ignored)";
    }
}

}  // namespace
