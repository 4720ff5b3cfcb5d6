// A logs/ folder for the record screens: the simulator's recorded games
// (谷口 renamed as the player), one the player watched, copies to scroll
// through, and damaged files of every kind. Newest first, the rows are:
//   0-4   five games the player sat in (chars-0, chars-1, chars-2, v1-0, v2-0)
//   5     a game without the player (random-0)
//   6-8   a truncated record, garbage, a deal whose scores do not follow
//   9-28  twenty copies of a game without the player (random-1)
//   29    a directory named folder.json, 30 an empty broken.json
#pragma once
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace record_fixtures {

inline constexpr int kRows = 31, kPlayerGames = 5, kDamaged = 5, kWatched = 21;

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string Golden(const char* name) {
    std::string s = Read(std::filesystem::path(GOLDEN_DIR) / (std::string(name) + ".json"));
    for (size_t at = s.find("\"谷口\""); at != std::string::npos; at = s.find("\"谷口\"", at))
        s.replace(at, 8, "\"あなた\"");
    return s;
}

// Fills dir/logs.
inline void MakeLogs(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path logs = dir / "logs";
    fs::create_directories(logs);
    const char* played[] = {"chars-0", "chars-1", "chars-2", "v1-0", "v2-0"};
    for (int i = 0; i < 5; ++i) Write(logs / ("2026120" + std::to_string(5 - i) + "-100000.json"), Golden(played[i]));
    Write(logs / "20261130-100000.json", Golden("random-0"));
    const std::string chars0 = Golden("chars-0");
    Write(logs / "20261129-100000.json", chars0.substr(0, chars0.size() / 3));
    Write(logs / "20261128-100000.json", "\x7f" "ELF garbage \xff\xfe");
    std::string off = chars0;
    off.replace(off.find("[25000,25000,26300,23700]"), 25, "[25000,25000,26300,24700]");
    Write(logs / "20261127-100000.json", off);
    const std::string watched = Golden("random-1");
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "20260101-0000%02d.json", i);
        Write(logs / name, watched);
    }
    fs::create_directory(logs / "folder.json");
    Write(logs / "broken.json", "");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
    for (const char* f : {"folder.json", "broken.json"}) fs::last_write_time(logs / f, old);
}

}  // namespace record_fixtures
