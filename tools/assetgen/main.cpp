// assetgen: writes every image, sound and tune of the game into 001/ and
// GameData/ under the given directory. Run by the build (target `assets`).
//   assetgen <output dir> [--contact-sheet file.png]
#include "output.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace assetgen {

// A nonzero entry.w demands the exact size, while zero accepts any size. Unless the entry is
// keyed, a single pixel of value 0 fails the image. The name is then recorded for CheckComplete
// and, when a contact sheet is wanted, a copy is kept.
void Output::SaveImage(const ImageEntry& entry, const Image& img) {
    const std::string name = entry.file;
    if (entry.w && (img.w != entry.w || img.h != entry.h))
        throw std::runtime_error(name + ": " + std::to_string(img.w) + " x " + std::to_string(img.h) +
                                 " instead of " + std::to_string(entry.w) + " x " + std::to_string(entry.h));
    if (!entry.keyed)
        for (uint32_t p : img.px)
            if (p == 0) throw std::runtime_error(name + ": pure black would draw as a hole");
    WriteBmp(root / name, img);
    written.insert(name);
    if (keepImages) images.emplace_back(name, img);
}

// Missing parent directories are created first. A failed open, a short write or a failed close
// each throw, and only a complete write records `relative` as written.
void Output::SaveBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + p.string());
    size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (std::fclose(f) != 0 || n != bytes.size()) throw std::runtime_error("cannot write " + p.string());
    written.insert(relative);
}

// Every file named in the image, icon, tune, effect and voice tables must have been saved; the
// first one not in `written` aborts the run.
void Output::CheckComplete() const {
    auto need = [this](const char* file) {
        if (!written.count(file)) throw std::runtime_error(std::string("not generated: ") + file);
    };
    for (const ImageEntry& e : kImages) need(e.file);
    need(kIconImage.file);
    for (const TuneEntry& t : kTunes) need(t.file);
    for (const char* f : kEffectFiles) need(f);
    for (const auto& call : kVoiceFiles)
        for (const char* f : call) need(f);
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
    // Only option/value pairs are scanned, so a trailing --contact-sheet with no file is ignored,
    // and the last pair given wins.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--contact-sheet") sheet = argv[i + 1];
    out.keepImages = !sheet.empty();
    auto t0 = std::chrono::steady_clock::now();
    // Fonts load before any generator draws text, and completeness is checked before the sheet is
    // written; any exception ends the run with status 1, distinct from the usage error's 2.
    try {
        InitFonts();
        MakeTiles(out);
        MakeArt(out);
        MakePortraits(out);
        MakeSounds(out);
        MakeMusic(out);
        out.CheckComplete();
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
