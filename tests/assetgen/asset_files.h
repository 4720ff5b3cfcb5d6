// Readers of the generated files for the asset tests: BMP pictures, WAV
// sounds and Standard MIDI Files. Each reader fails the test that calls it
// when the file is not what the game can load, and returns what it read.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/catalogue/asset_catalogue.h"

namespace asset_files {

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ---- pictures ----

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xRRGGBB
    int bitsPerPixel = 0;      // as stored in the file
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    Picture Crop(int x0, int y0, int cw, int ch) const {
        Picture c;
        c.w = cw;
        c.h = ch;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) c.px.push_back(at(x0 + x, y0 + y));
        return c;
    }
};

inline Picture LoadPicture(const std::filesystem::path& file) {
    Picture out;
    SDL_Surface* s = SDL_LoadBMP(file.c_str());
    if (!s) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return out;
    }
    out.bitsPerPixel = s->format->BitsPerPixel;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    out.w = c->w;
    out.h = c->h;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            out.px.push_back(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] & 0xFFFFFF);
    SDL_FreeSurface(c);
    return out;
}

// Face `index` of a sheet, from the cell the catalogue stores it in.
inline Picture Cell(const Picture& sheet, const ImageEntry& e, int index) {
    const int cell = e.StoredCell(index);
    return sheet.Crop((cell % e.cols) * e.cellW, (cell / e.cols) * e.cellH, e.cellW, e.cellH);
}

// Pixels that differ clearly between two pictures of one size, leaving out
// a frame `rim` pixels wide.
inline int Differing(const Picture& a, const Picture& b, int rim = 0) {
    int n = 0;
    for (int y = rim; y < a.h - rim; ++y)
        for (int x = rim; x < a.w - rim; ++x) {
            uint32_t p = a.at(x, y), q = b.at(x, y);
            int d = std::abs(int(p >> 16) - int(q >> 16)) + std::abs(int((p >> 8) & 255) - int((q >> 8) & 255)) +
                    std::abs(int(p & 255) - int(q & 255));
            n += d > 90;
        }
    return n;
}

// ---- sounds ----

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> s;
};

// Plain PCM only, as the game's mixer expects; the samples read as 16-bit.
inline Wav ReadWav(const std::filesystem::path& file) {
    Wav w;
    std::vector<uint8_t> b = ReadAll(file);
    auto u32 = [&](size_t o) {
        return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
    };
    auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << file << " is not a WAV file";
        return w;
    }
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::string id(b.begin() + long(pos), b.begin() + long(pos) + 4);
        uint32_t len = u32(pos + 4);
        if (id == "fmt ") {
            EXPECT_EQ(u16(pos + 8), 1) << file << ": PCM";
            w.channels = u16(pos + 10);
            w.rate = int(u32(pos + 12));
            w.bits = u16(pos + 22);
        } else if (id == "data") {
            EXPECT_LE(pos + 8 + len, b.size());
            for (size_t i = pos + 8; i + 1 < pos + 8 + len && i + 1 < b.size(); i += 2)
                w.s.push_back(int16_t(u16(i)));
        }
        pos += 8 + len + (len & 1);
    }
    return w;
}

// ---- tunes ----

// A channel message (notes, controllers, programs ...).
struct MidiMessage {
    int track = 0;
    uint32_t tick = 0;
    int kind = 0, channel = 0;  // the status byte's halves
    int d1 = 0, d2 = 0;
};

struct MidiFile {
    // A file that fails to read keeps a usable ppq, so that measures of it
    // come out empty rather than dividing by zero.
    int format = -1, ppq = 480, tracks = 0, beatsPerBar = 4;
    uint32_t endTick = 0;  // the latest end of track
    double seconds = 0;    // up to endTick, through the tempo map
    std::vector<MidiMessage> messages;  // track by track, each in time order
};

// Reads every track to its end-of-track event, with running status.
inline MidiFile ReadMidi(const std::filesystem::path& file) {
    MidiFile f;
    std::vector<uint8_t> b = ReadAll(file);
    auto u32 = [&](size_t o) {
        return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3];
    };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        ADD_FAILURE() << file << " is not a MIDI file";
        return f;
    }
    f.format = b[8] << 8 | b[9];
    const int ntracks = b[10] << 8 | b[11];
    f.ppq = b[12] << 8 | b[13];
    size_t pos = 8 + u32(4);
    std::map<uint32_t, uint32_t> tempo{{0, 500000}};
    for (int tr = 0; tr < ntracks; ++tr) {
        if (pos + 8 > b.size() || std::string(b.begin() + long(pos), b.begin() + long(pos) + 4) != "MTrk") {
            ADD_FAILURE() << file << ": track " << tr << " missing";
            return f;
        }
        const size_t end = pos + 8 + u32(pos + 4);
        size_t p = pos + 8;
        if (end > b.size()) {
            ADD_FAILURE() << file << ": track " << tr << " truncated";
            return f;
        }
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        auto var = [&] {
            uint32_t v = 0;
            while (p < end) {
                uint8_t c = b[p++];
                v = v << 7 | (c & 0x7f);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end && !ended) {
            tick += var();
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                const uint8_t type = b[p++];
                const uint32_t len = var();
                if (type == 0x51) tempo[tick] = uint32_t(b[p]) << 16 | uint32_t(b[p + 1]) << 8 | b[p + 2];
                if (type == 0x58) f.beatsPerBar = b[p];
                if (type == 0x2F) {
                    ended = true;
                    f.endTick = std::max(f.endTick, tick);
                }
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                p += var();
            } else {
                const int kind = status & 0xF0, ch = status & 0x0F;
                const int d1 = b[p++], d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b[p++];
                f.messages.push_back({tr, tick, kind, ch, d1, d2});
            }
        }
        EXPECT_TRUE(ended) << file << ": track " << tr << " has no end";
        pos = end;
        ++f.tracks;
    }
    uint32_t last = 0, us = 500000;
    for (auto [tick, v] : tempo) {
        if (tick > f.endTick) break;
        f.seconds += double(tick - last) / f.ppq * us / 1e6;
        last = tick;
        us = v;
    }
    f.seconds += double(f.endTick - last) / f.ppq * us / 1e6;
    return f;
}

}  // namespace asset_files
