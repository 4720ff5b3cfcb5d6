// assetgen: writes every image, sound and tune of the game into 001/ and
// GameData/ under the given directory. Run by the build (target `assets`).
//   assetgen <output dir> [--contact-sheet file.png]
#include "output.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace assetgen {

void Output::SaveImage(const std::string& relative, const Image& img) {
    WriteBmp(root / relative, img);
    if (keepImages) images.emplace_back(relative, img);
}

void Output::SaveBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + p.string());
    size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (std::fclose(f) != 0 || n != bytes.size()) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace assetgen

int main(int argc, char** argv) {
    using namespace assetgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <output dir> [--contact-sheet file.png]\n");
        return 2;
    }
    Output out;
    out.root = argv[1];
    std::string sheet;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--contact-sheet") sheet = argv[i + 1];
    out.keepImages = !sheet.empty();
    auto t0 = std::chrono::steady_clock::now();
    try {
        InitFonts();
        MakeTiles(out);
        MakeArt(out);
        MakePortraits(out);
        MakeSounds(out);
        MakeMusic(out);
        if (!sheet.empty()) WriteContactSheet(out, sheet);
        DoneFonts();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: assets written to %s in %.0f ms\n", out.root.c_str(), ms);
    return 0;
}
