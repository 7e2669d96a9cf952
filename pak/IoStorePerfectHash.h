#pragma once
// Finds a chunk by its id in a table of contents of version 4 or later: a
// seed picked by the id's hash places it at a slot, or sends it to the list
// of chunks the seeds could not place. Earlier versions are searched.
#include <cstddef>
#include <optional>

#include "IoStoreToc.h"

namespace pakmole {

// The chunk's index in the table of contents; none when it holds no such chunk.
std::optional<std::size_t> FindIoStoreChunk(const IoStoreToc& toc, const IoStoreChunkId& id);

}  // namespace pakmole
