#include "IoStoreKeyCheck.h"

#include <cstring>
#include <optional>

#include "IoStoreError.h"
#include "IoStoreVerify.h"

namespace pakmole {
namespace {

// The blocks of the chunk: all stored (1), all stored or zlib (2), or
// something that needs another decoder (0).
int Checkability(const IoStoreToc& toc, std::size_t chunk) {
    const IoStoreRange& range = toc.ranges[chunk];
    if (range.length == 0 || toc.blockSize == 0) return 0;
    const uint64_t first = range.offset / toc.blockSize;
    const uint64_t last = (range.offset + range.length - 1) / toc.blockSize;
    if (last >= toc.blocks.size()) return 0;
    int kind = 1;
    for (uint64_t at = first; at <= last; ++at) {
        if (toc.blocks[at].method == 0) continue;
        if (toc.blocks[at].method > toc.methodNames.size()) return 0;
        const std::string& name = toc.methodNames[toc.blocks[at].method - 1];
        if (name != "Zlib" && name != "zlib") return 0;
        kind = 2;
    }
    return kind;
}

}  // namespace

void CheckIoStoreKey(const IoStoreContainer& container) {
    const IoStoreToc& toc = container.toc;
    if (!IoStoreHashesCheckable(toc)) return;
    // The smallest chunk of the best kind costs the least to read.
    std::optional<std::size_t> best;
    int bestKind = 0;
    for (std::size_t chunk = 0; chunk < toc.ranges.size(); ++chunk) {
        const int kind = Checkability(toc, chunk);
        if (kind == 0) continue;
        if (!best || kind < bestKind || (kind == bestKind && toc.ranges[chunk].length < toc.ranges[*best].length)) {
            best = chunk;
            bestKind = kind;
        }
    }
    if (!best) return;
    IoStoreFile file;
    file.chunk = *best;
    file.name = "key check";
    bool matches = false;
    std::exception_ptr failure;
    HashIoStoreChunks(container, {file}, nullptr, 1,
                      [&](const IoStoreFile&, const IoStoreHash* hash, std::exception_ptr why) {
                          failure = why;
                          matches = hash && std::memcmp(hash->data(), toc.metas[*best].hash.data(), hash->size()) == 0;
                      });
    // A stored chunk that cannot be read says nothing of the key; a zlib one
    // that does not inflate does.
    if (failure && bestKind == 1) std::rethrow_exception(failure);
    if (!matches) throw EIoStoreKeyError(EIoStoreKeyError::Kind::Wrong);
}

}  // namespace pakmole
