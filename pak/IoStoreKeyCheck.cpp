#include "IoStoreKeyCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "IoStoreError.h"
#include "IoStorePlan.h"
#include "IoStoreVerify.h"

namespace pakmole {
namespace {

// The chunk's blocks: all stored (1), some zlib or gzip (2), or some that
// need a decoder not at hand or cannot be planned at all (0).
int Checkability(const IoStoreContainer& container, std::size_t chunk) {
    if (container.toc.ranges[chunk].length == 0) return 0;
    try {
        const ExtractionItem item = PlanIoStoreChunk(container, chunk, nullptr);
        const bool stored = std::all_of(item.pieces.begin(), item.pieces.end(),
                                        [](const Piece& piece) { return piece.method == PieceMethod::Stored; });
        return stored ? 1 : 2;
    } catch (const Exception&) {
        return 0;
    }
}

}  // namespace

void CheckIoStoreKey(const IoStoreContainer& container) {
    const IoStoreToc& toc = container.toc;
    if (!IoStoreHashesCheckable(toc)) return;
    // The smallest chunk of the best kind costs the least to read.
    std::optional<std::size_t> best;
    int bestKind = 0;
    for (std::size_t chunk = 0; chunk < toc.ranges.size(); ++chunk) {
        const int kind = Checkability(container, chunk);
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
