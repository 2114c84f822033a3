#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/movie/MovieData.h"

namespace vp::movie {

// File layout (".vsm"), all integers little-endian:
//   "VELMOVIE"  u32 version  u32 entryCount
//   entryCount x { u32 nameLength, name bytes, u32 dataLength, data bytes }
// The first entry is "manifest.json" (the symbols, see MovieFile.cpp); the others
// are PNG bitmaps and WAV/OGG samples the manifest refers to by entry name.
inline constexpr char kMagic[8] = {'V', 'E', 'L', 'M', 'O', 'V', 'I', 'E'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr const char* kManifestEntry = "manifest.json";

// Caps on everything a file can make the loader allocate or walk.
struct Limits {
    std::size_t maxFileBytes = 64u << 20;
    std::size_t maxManifestBytes = 8u << 20;
    std::uint32_t maxEntries = 4096;
    std::size_t maxSymbols = 20000;
    int maxFrames = 10000;
    std::size_t maxPlacements = 2'000'000;  // children over all frames of all clips
    std::size_t maxInstanceTree = 200'000;  // display objects one symbol instantiates
    int maxBitmapSide = 4096;
    std::size_t maxShapeItems = 20000;
    std::size_t maxTextLength = 4096;
    int maxJsonDepth = 32;
};

struct ParseResult {
    MovieDataPtr movie;  // set on success
    std::string error;   // set on failure: why the file was refused
    explicit operator bool() const { return movie != nullptr; }
};

// Checks every byte: sizes, counts, references, cycles. Never throws; a refused
// file is logged (with `source` naming it) and returned as an error.
ParseResult parseMovie(const std::uint8_t* data, std::size_t size, const std::string& source = "movie",
                       const Limits& limits = {});
inline ParseResult parseMovie(const std::vector<std::uint8_t>& bytes, const std::string& source = "movie",
                              const Limits& limits = {}) {
    return parseMovie(bytes.data(), bytes.size(), source, limits);
}

// The manifest of `movie` plus its files, in file layout. Clips are written as runs
// of unchanged placements, so long timelines stay small.
std::vector<std::uint8_t> writeMovie(const MovieData& movie);
std::string writeManifest(const MovieData& movie);

// Lower-level archive access (tests build damaged files with these).
struct ArchiveEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};
std::vector<std::uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries, std::uint32_t version = kVersion);

}  // namespace vp::movie
