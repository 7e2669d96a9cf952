#pragma once
// Writes small IoStore containers (table of contents of any version 1 to 10,
// and its .ucas partitions) for tests: chunks cut into blocks of a chosen
// size, each block stored, zlib, Oodle for the tests' stand-in library, or
// under another codec name; counter-mode encryption; partitions; the
// directory index; signatures and on-demand hashes to be skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "pak/Cipher.h"
#include "pak/IoStoreChunkId.h"
#include "base/AesKey.h"

namespace pakmole::test {

struct IoStoreBuilderChunk {
    std::string name;  // under the mount point, slashes; empty: no file names it
    IoStoreChunkId id;
    std::string data;
    // Codec of each block: "" stored, "Zlib", "Oodle" (the stand-in's
    // format), or any other name (its bytes stored as they are). Blocks past
    // the list take its last entry; an empty list: the builder's method.
    std::vector<std::string> methods;
};

// size bytes, half of them from a few letters (so that zlib has something
// to do), the same for the same seed.
std::string Noise(std::size_t size, unsigned seed);

// An id with a 64-bit value and a type.
IoStoreChunkId ChunkIdOf(uint64_t id, uint8_t type);

struct IoStoreBuilder {
    int version = 8;
    uint32_t blockSize = 64;
    std::string method;  // for chunks that name none
    Cipher cipher = Cipher::None;  // counter mode only (version 10)
    AesKey key;
    uint64_t partitionSize = UINT64_MAX;
    bool withSignatures = false;
    bool onDemand = false;
    uint8_t extraFlags = 0;
    bool indexed = true;
    std::string mountPoint = "../../../Game/Content/";
    std::vector<IoStoreBuilderChunk> chunks;

    struct Files {
        std::string toc;
        std::vector<std::string> partitions;
    };
    Files Build() const;
    // Writes folder + base + ".utoc" and its partitions; returns the .utoc's path.
    std::string WriteTo(const std::string& folder, const std::string& base) const;
};

}  // namespace pakmole::test
