// Preferences.ini: damaged files each keep what can be kept, known keys are
// rewritten in place and every other line survives the save; a file that
// cannot be read is never replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/preferences.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PreferencesOnDisk : public InTempDir {};

std::string ReadText(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteText(const char* path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Each file is loaded, one switch is turned off, and the file saved again.
TEST_F(PreferencesOnDisk, DamagedFilesKeepWhatTheyCan) {
    const std::string garbage =
        std::string("\x7f" "ELF\x01\x00\xff=\x02\x00\n", 11) + "MarkDiscards=0\n" + std::string("\xfe\xfe", 2);
    struct Case {
        const char* what;
        std::string text;
        uint8_t tableInfo, marks;  // as loaded
        int errorLines;            // on stderr while loading
        std::string saved;         // after ShowTableInfo is turned off and saved
    };
    const Case cases[] = {
        {"empty", "", 1, 1, 0, "ShowTableInfo=0\nMarkDiscards=1\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"both keys", "ShowTableInfo=1\nMarkDiscards=0\n", 1, 0, 0, "ShowTableInfo=0\nMarkDiscards=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"spaces and CRLF", " MarkDiscards = 0 \r\n", 1, 0, 0, "MarkDiscards=0\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"truncated in a value", "MarkDiscards=0\nShowTableInfo=", 1, 0, 1,
         "MarkDiscards=0\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"truncated in a key", "MarkDiscards=0\nShowTab", 1, 0, 0,
         "MarkDiscards=0\nShowTab\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"unknown keys and comments", "# mine\nVolume=7\nMarkDiscards=0\n\nFuture.Key=a=b\n", 1, 0, 0,
         "# mine\nVolume=7\nMarkDiscards=0\n\nFuture.Key=a=b\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"out of range", "ShowTableInfo=2\nMarkDiscards=-1\nOther=3\n", 1, 1, 2,
         "ShowTableInfo=0\nMarkDiscards=1\nOther=3\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"not a number", "MarkDiscards=yes\n", 1, 1, 1, "MarkDiscards=1\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
        {"garbage", garbage, 1, 0, 0, garbage + "\nShowTableInfo=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(kPreferencesFileName, c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(OptionFileState::Read, LoadPreferences());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.errorLines, Lines(err)) << err;
        if (c.errorLines > 0) {
            EXPECT_NE(std::string::npos, err.find("\"Preferences.ini\"")) << err;
        }
        EXPECT_EQ(c.tableInfo, preferencesRecord.ShowTableInfo);
        EXPECT_EQ(c.marks, preferencesRecord.MarkDiscards);
        preferencesRecord.ShowTableInfo = 0;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(SavePreferences());
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(c.saved, ReadText(kPreferencesFileName));
        // What was saved reads back without a complaint.
        testing::internal::CaptureStderr();
        LoadPreferences();
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(0, preferencesRecord.ShowTableInfo);
        EXPECT_EQ(1u, std::distance(fs::directory_iterator("."), fs::directory_iterator()));
    }
}

// A bad value is echoed with its control bytes escaped (never driving the
// terminal), and after a few bad lines only their number is said.
TEST_F(PreferencesOnDisk, BadLinesAreEchoedEscapedAndCountedPastAFew) {
    std::string text = "ShowWaits=\x1b[2J\x07\n";
    for (int i = 0; i < 9; ++i) text += "MarkDiscards=" + std::to_string(2 + i) + "\n";
    WriteText(kPreferencesFileName, text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(OptionFileState::Read, LoadPreferences());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(4, Lines(err)) << err;
    EXPECT_EQ(std::string::npos, err.find('\x1b')) << err;
    EXPECT_EQ(std::string::npos, err.find('\x07')) << err;
    EXPECT_NE(std::string::npos, err.find("not \"\\x1b[2J\\x07\"")) << err;
    EXPECT_NE(std::string::npos, err.find("7 more bad lines")) << err;
    EXPECT_EQ(1, preferencesRecord.ShowWaits);
    EXPECT_EQ(1, preferencesRecord.MarkDiscards);
}

// Anything that cannot be read (or is too long to be kept whole) gives the
// defaults, one line at the start and one at the save, and stays as it was,
// even once it could be read.
TEST_F(PreferencesOnDisk, UnreadableFilesAreNeverReplaced) {
    const std::string tooLong = "# " + std::string(kPreferencesFileMax, 'x') + "\nMarkDiscards=0\n";
    struct Case {
        const char* what;
        bool directory;
        std::string text;
        mode_t mode;
    };
    const Case cases[] = {
        {"a directory", true, "", 0},
        {"too long to keep", false, tooLong, 0644},
        {"mode 000", false, "MarkDiscards=0\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.directory && c.mode == 0 && geteuid() == 0) continue;  // root reads any mode
        fs::remove_all(kPreferencesFileName);
        if (c.directory) {
            fs::create_directory(kPreferencesFileName);
        } else {
            WriteText(kPreferencesFileName, c.text);
            ASSERT_EQ(0, chmod(kPreferencesFileName, c.mode));
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(OptionFileState::Unreadable, LoadPreferences());
        const std::string loadErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, Lines(loadErr)) << loadErr;
        EXPECT_EQ(1, preferencesRecord.MarkDiscards);
        if (!c.directory) {
            ASSERT_EQ(0, chmod(kPreferencesFileName, 0644));
        }
        preferencesRecord.MarkDiscards = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SavePreferences());
        const std::string saveErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, Lines(saveErr)) << saveErr;
        EXPECT_NE(std::string::npos, saveErr.find("\"Preferences.ini\"")) << saveErr;
        if (c.directory) {
            EXPECT_TRUE(fs::is_directory(kPreferencesFileName));
        } else {
            EXPECT_EQ(c.text, ReadText(kPreferencesFileName));
        }
    }
}

// A file nearly as long as can be kept, of key lines without a value, grows
// when each takes its default: the save still writes every line.
TEST_F(PreferencesOnDisk, ARewriteThatGrowsStillFits) {
    std::string text;
    while (text.size() + 11 <= kPreferencesFileMax) text += "ShowWaits=\n";
    const int lines = Lines(text);
    WriteText(kPreferencesFileName, text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(OptionFileState::Read, LoadPreferences());
    // Three bad lines named, the rest counted.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(4, Lines(err)) << err;
    EXPECT_NE(std::string::npos, err.find(std::to_string(lines - 3) + " more bad lines")) << err;
    EXPECT_TRUE(SavePreferences());
    std::string expected;
    for (int i = 0; i < lines; ++i) expected += "ShowWaits=1\n";
    expected += "ShowTableInfo=1\nMarkDiscards=1\nCpuStrength=0\nShowToggleButtons=1\n";
    EXPECT_EQ(expected, ReadText(kPreferencesFileName));
}

// A missing file is silent and created by the save with every key; a
// write-protected one is refused like Option.dat.
TEST_F(PreferencesOnDisk, MissingAndWriteProtected) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(OptionFileState::Missing, LoadPreferences());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    preferencesRecord.MarkDiscards = 0;
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ("ShowTableInfo=1\nMarkDiscards=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n", ReadText(kPreferencesFileName));
    ASSERT_EQ(0, chmod(kPreferencesFileName, 0444));
    LoadPreferences();
    preferencesRecord.MarkDiscards = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SavePreferences());
    EXPECT_EQ(1, Lines(testing::internal::GetCapturedStderr()));
    EXPECT_EQ("ShowTableInfo=1\nMarkDiscards=0\nShowWaits=1\nCpuStrength=0\nShowToggleButtons=1\n", ReadText(kPreferencesFileName));
}

// The regulars' strength goes to the file and back; a value it cannot hold
// leaves the default (標準).
TEST_F(PreferencesOnDisk, CpuStrengthRoundTrips) {
    WriteText(kPreferencesFileName, "CpuStrength=1\n");
    LoadPreferences();
    EXPECT_EQ(1, preferencesRecord.CpuStrength);
    preferencesRecord.CpuStrength = 0;
    ASSERT_TRUE(SavePreferences());
    LoadPreferences();
    EXPECT_EQ(0, preferencesRecord.CpuStrength);
    preferencesRecord.CpuStrength = 1;
    ASSERT_TRUE(SavePreferences());
    EXPECT_EQ("CpuStrength=1\nShowTableInfo=1\nMarkDiscards=1\nShowWaits=1\nShowToggleButtons=1\n", ReadText(kPreferencesFileName));
    WriteText(kPreferencesFileName, "CpuStrength=2\n");
    testing::internal::CaptureStderr();
    LoadPreferences();
    EXPECT_EQ(1, Lines(testing::internal::GetCapturedStderr()));
    EXPECT_EQ(0, preferencesRecord.CpuStrength);
}

}  // namespace

namespace {

// The simulator takes every key of Preferences.ini as a rule, as its usage
// says, the keys of a later version included once they are listed here.
TEST(PreferenceKeys, TheSimulatorTakesEveryKeyAsARule) {
    for (const PreferenceKey& k : kPreferenceKeys) {
        for (int value : {0, 1}) {
            const std::string command = std::string(MAHJONG_SIM) + " --games 1 --seed 1 --players random --rule LastRound=0" +
                                        " --rule NotenDealerLoses[0]=1 --rule " + k.name + "=" + std::to_string(value) +
                                        " > /dev/null 2>&1";
            EXPECT_EQ(0, std::system(command.c_str())) << k.name << "=" << value;
        }
    }
}

}  // namespace
