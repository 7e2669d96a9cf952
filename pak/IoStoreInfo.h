#pragma once
// What a front end shows of a container: its table of contents' version and
// flags, encryption, partitions, codecs, and its chunk and file counts.
#include <cstdint>
#include <string>
#include <vector>

#include "IoStoreContainer.h"

namespace pakmole {

struct IoStoreInfo {
    int tocVersion = 0;
    uint8_t flags = 0;
    std::vector<std::string> flagNames;  // "Compressed", "Encrypted", "Signed", "Indexed", "OnDemand", "0x40"...
    std::string encryption;              // "none", "AES-256-ECB", "AES-256-CTR"
    std::string keyGuid;                 // 32 hex digits; all zero: the game's default key
    uint32_t partitions = 1;
    uint64_t partitionSize = 0;          // 0: unpartitioned
    std::vector<std::string> methods;    // the codec names the blocks may use
    uint32_t blockSize = 0;
    std::size_t chunks = 0, files = 0, blocks = 0;
    uint64_t uncompressedBytes = 0;      // the chunks' lengths added up
    std::string mountPoint;
};

// From the table of contents alone (the directory index unread: no files, no
// mount point) when index is null.
IoStoreInfo DescribeIoStore(const IoStoreToc& toc, const IoStoreDirectoryIndex* index);
inline IoStoreInfo DescribeIoStore(const IoStoreContainer& container) {
    return DescribeIoStore(container.toc, &container.index);
}

}  // namespace pakmole
