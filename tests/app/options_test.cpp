// Option.dat: defaults, the byte layout, short and damaged files, and the
// safe save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/options.h"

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
        {30, 3, 0, 41, 1, 0, 252},    // through SuuRenkou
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

class OptionFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "opt-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};

TEST_F(OptionFileOnDisk, MissingFileGivesDefaultsAndSaveWrites69Bytes) {
    optionRecord.GameSpeed = 55;
    LoadOptions();
    const OptionRecord def = Defaults();
    EXPECT_EQ(0, std::memcmp(&def, &optionRecord, sizeof def));
    ASSERT_TRUE(SaveOptions());
    EXPECT_EQ(kOptionFileSize, std::filesystem::file_size(kOptionFileName));
    EXPECT_FALSE(std::filesystem::exists(std::string(kOptionFileName) + ".tmp"));
}

TEST_F(OptionFileOnDisk, SaveReplacesAndLoadReadsBack) {
    LoadOptions();
    optionRecord.BgmVolume = 84;
    optionRecord.LastRound = 0;
    ASSERT_TRUE(SaveOptions());
    optionRecord.BgmVolume = 252;
    ASSERT_TRUE(SaveOptions("other.dat"));  // unrelated file, must not disturb Option.dat
    LoadOptions();
    EXPECT_EQ(84, optionRecord.BgmVolume);
    EXPECT_EQ(0, optionRecord.LastRound);
}

TEST_F(OptionFileOnDisk, FailedSaveIsReportedAndKeepsTheOldFile) {
    LoadOptions();
    optionRecord.SeVolume = 56;
    ASSERT_TRUE(SaveOptions());
    // A directory where the temporary file should go makes the write fail.
    std::filesystem::create_directory(std::string(kOptionFileName) + ".tmp");
    optionRecord.SeVolume = 112;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveOptions());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("Option.dat"));
    LoadOptions();
    EXPECT_EQ(56, optionRecord.SeVolume);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveOptions("no-such-dir/Option.dat"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
