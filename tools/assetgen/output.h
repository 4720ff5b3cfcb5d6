// Where generated files go. Every generator writes through Output, which
// holds each file to its catalogue entry, keeps the images for the optional
// contact sheet, and at the end proves that the whole catalogue was written.
#pragma once

#include "image.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/catalogue/asset_catalogue.h"

namespace assetgen {

struct Output {
    std::filesystem::path root;
    bool keepImages = false;
    std::vector<std::pair<std::string, Image>> images;
    std::set<std::string> written;

    // Throws when the picture breaks its entry: another size, or pure black
    // (the transparent colour) in a picture drawn without transparency.
    void SaveImage(const ImageEntry& entry, const Image& img);
    void SaveBytes(const std::string& relative, const std::vector<uint8_t>& bytes);
    // Throws naming the first catalogue file that was not written.
    void CheckComplete() const;
};

void MakeTiles(Output& out);
void MakeArt(Output& out);
void MakePortraits(Output& out);
void MakeSounds(Output& out);
void MakeMusic(Output& out);

// Tile pictures at `scale` times the table size, for the title and the icon.
Image TileFace(int index, int scale);
Image TileTop(int scale);

// A PNG of every image, scaled up, with its name: for looking at the art.
void WriteContactSheet(const Output& out, const std::filesystem::path& png);

}  // namespace assetgen
