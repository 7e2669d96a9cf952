#include "IoStorePerfectHash.h"

#include <algorithm>

namespace pakmole {
namespace {

std::optional<std::size_t> Confirmed(const IoStoreToc& toc, uint64_t slot, const IoStoreChunkId& id) {
    if (slot < toc.chunkIds.size() && toc.chunkIds[slot] == id) return static_cast<std::size_t>(slot);
    return std::nullopt;
}

}  // namespace

uint64_t IoStorePerfectHash(const IoStoreChunkId& id, uint64_t seed) {
    uint64_t hash = seed != 0 ? seed : 0xcbf29ce484222325ull;
    for (const uint8_t byte : id.bytes) {
        hash *= 0x100000001b3ull;
        hash ^= byte;
    }
    return hash;
}

std::optional<std::size_t> FindIoStoreChunk(const IoStoreToc& toc, const IoStoreChunkId& id) {
    if (toc.chunkIds.empty()) return std::nullopt;
    if (toc.hashSeeds.empty()) {
        const auto found = std::find(toc.chunkIds.begin(), toc.chunkIds.end(), id);
        if (found == toc.chunkIds.end()) return std::nullopt;
        return static_cast<std::size_t>(found - toc.chunkIds.begin());
    }
    const int32_t seed = toc.hashSeeds[IoStorePerfectHash(id, 0) % toc.hashSeeds.size()];
    if (seed == 0) return std::nullopt;
    if (seed > 0) return Confirmed(toc, IoStorePerfectHash(id, static_cast<uint32_t>(seed)) % toc.chunkIds.size(), id);
    // A negative seed names the slot itself, or (past the slots) says the
    // chunk is among those the seeds could not place.
    const uint64_t slot = static_cast<uint64_t>(-static_cast<int64_t>(seed) - 1);
    if (slot < toc.chunkIds.size()) return Confirmed(toc, slot, id);
    for (const int32_t unhashed : toc.unhashedChunks)
        if (unhashed >= 0)
            if (auto found = Confirmed(toc, static_cast<uint64_t>(unhashed), id)) return found;
    return std::nullopt;
}

}  // namespace pakmole
