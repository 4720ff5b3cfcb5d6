// Where generated files go. Every generator writes through Output, which also
// keeps the images for the optional contact sheet.
#pragma once

#include "image.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Output {
    std::filesystem::path root;
    bool keepImages = false;
    std::vector<std::pair<std::string, Image>> images;

    void SaveImage(const std::string& relative, const Image& img);
    void SaveBytes(const std::string& relative, const std::vector<uint8_t>& bytes);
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
