#pragma once
// The table of contents of an IoStore container (X.utoc): its header, the
// chunks (ids, and where each lies in the container's uncompressed address
// space), the perfect hash that finds a chunk by id, the compression blocks
// that hold that address space in the .ucas files, the counter-mode IVs,
// the codecs' names, the directory index as stored (encrypted when the
// container is) and each chunk's meta (its hash). Versions 1 to 10.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Cipher.h"
#include "IoStoreChunkId.h"
#include "base/Aes256Ctr.h"
#include "base/Stream.h"

namespace pakmole {

constexpr int kIoStoreNewestVersion = 10;

enum IoStoreFlags : uint8_t {
    kIoStoreCompressed = 1,
    kIoStoreEncrypted = 2,
    kIoStoreSigned = 4,
    kIoStoreIndexed = 8,
    kIoStoreOnDemand = 16,
};

// A chunk's bytes in the uncompressed address space.
struct IoStoreRange {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// One compression block: where its bytes lie in the .ucas files taken one
// after another, how many there are stored and decoded, and its codec
// (0: stored, k: method name k - 1).
struct IoStoreBlock {
    uint64_t offset = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint8_t method = 0;
};

struct IoStoreMeta {
    std::array<uint8_t, 32> hash{};  // 20 bytes from version 8 on, 32 before
    uint8_t hashSize = 0;
    uint8_t flags = 0;
};

struct IoStoreToc {
    int version = 0;
    uint8_t flags = 0;  // IoStoreFlags; unknown bits are kept
    uint32_t blockSize = 0;
    uint32_t partitionCount = 1;
    uint64_t partitionSize = UINT64_MAX;  // UINT64_MAX: one unbounded partition
    uint64_t containerId = 0;
    std::array<uint8_t, 16> keyGuid{};
    Cipher encryption = Cipher::None;

    std::vector<IoStoreChunkId> chunkIds;
    std::vector<IoStoreRange> ranges;     // one per chunk
    std::vector<int32_t> hashSeeds;       // version 4 on
    std::vector<int32_t> unhashedChunks;  // version 5 on: chunks the seeds do not place
    std::vector<IoStoreBlock> blocks;
    std::vector<AesCtrIv> ivs;  // version 10, counter mode: one per block, the last one the directory index's
    std::vector<std::string> methodNames;
    std::vector<unsigned char> directoryIndex;  // as stored
    std::vector<IoStoreMeta> metas;             // one per chunk

    bool Has(IoStoreFlags flag) const { return (flags & flag) != 0; }
    // The bytes the chunk's blocks take in the .ucas files (what a file list
    // shows beside its size); 0 when its blocks lie past the block table.
    uint64_t StoredBytes(std::size_t chunk) const;
    // Whether any block names the Oodle codec (the game's library is then
    // looked for).
    bool UsesOodle() const;
    // The codec of a block: "" when stored, else its method's name; raises
    // EIoStoreFormatError when the number names no method.
    std::string MethodOf(const IoStoreBlock& block) const;
};

// Reads a whole table of contents held in memory. Raises EIoStoreFormatError
// for what is no table of contents or is damaged, and names a version above
// 10 ("IoStore version 11 is not supported").
IoStoreToc ReadIoStoreToc(const unsigned char* data, std::size_t size);
// The same for a file, read whole.
IoStoreToc ReadIoStoreToc(TStream& file);

}  // namespace pakmole
