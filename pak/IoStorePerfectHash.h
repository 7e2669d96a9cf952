#pragma once
// Finds a chunk by its id in a table of contents of version 4 or later: a
// seed picked by the id's hash places it at a slot, or sends it to the list
// of chunks the seeds could not place. Earlier versions are searched.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "IoStoreToc.h"

namespace pakmole {

// The hash that picks a seed (seed 0) and then a slot: 64-bit FNV-1a over
// the id's 12 bytes, started from the seed.
uint64_t IoStorePerfectHash(const IoStoreChunkId& id, uint64_t seed);

// The chunk's index in the table of contents; none when it holds no such chunk.
std::optional<std::size_t> FindIoStoreChunk(const IoStoreToc& toc, const IoStoreChunkId& id);

}  // namespace pakmole
