#pragma once
// Checks each chunk of a container against the hash its meta records (table
// of contents version 8 and later: BLAKE3 of its uncompressed bytes); older
// metas hold a hash this program cannot check.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "IoStoreChunkHash.h"
#include "IoStoreContainer.h"
#include "PakPlan.h"

namespace pakmole {

// Reads and decodes each file's chunk (on as many threads as workers) and
// tells done its hash, or why it could not be read (hash null), in order.
void HashIoStoreChunks(const IoStoreContainer& container, const std::vector<IoStoreFile>& files,
                       const OodleSource* oodle, unsigned workers,
                       const std::function<void(const IoStoreFile&, const IoStoreHash*, std::exception_ptr)>& done);

// Whether the container's metas hold hashes Pakmole can check.
bool IoStoreHashesCheckable(const IoStoreToc& toc);

enum class ChunkVerdict {
    Matches,
    Differs,
    Unreadable,  // its data cannot be read or decoded (the reason goes with it)
};

struct IoStoreVerifySummary {
    bool checkable = false;  // false: the version's hashes cannot be checked, and nothing was read
    int matching = 0, differing = 0, unreadable = 0;
};

// Verifies every chunk, named by its file name where the directory index
// gives one and by its id and type otherwise (as IoStoreChunkFiles names
// them); each verdict is told as it is found, with why for Unreadable.
IoStoreVerifySummary VerifyIoStore(const IoStoreContainer& container, const OodleSource* oodle, unsigned workers,
                                   const std::function<void(const IoStoreFile&, ChunkVerdict, const std::string& why)>& told);

}  // namespace pakmole
