#include "IoStoreInfo.h"

#include <cstdio>

namespace pakmole {

IoStoreInfo DescribeIoStore(const IoStoreToc& toc, const IoStoreDirectoryIndex* index) {
    IoStoreInfo info;
    info.tocVersion = toc.version;
    info.flags = toc.flags;
    static const char* const kFlagNames[] = {"Compressed", "Encrypted", "Signed", "Indexed", "OnDemand"};
    for (int bit = 0; bit < 8; ++bit) {
        if (!(toc.flags & (1u << bit))) continue;
        char unknown[8];
        std::snprintf(unknown, sizeof unknown, "0x%02x", 1u << bit);
        info.flagNames.emplace_back(bit < 5 ? kFlagNames[bit] : unknown);
    }
    info.encryption = toc.encryption == Cipher::AesEcb   ? "AES-256-ECB"
                      : toc.encryption == Cipher::AesCtr ? "AES-256-CTR"
                                                         : "none";
    for (const uint8_t byte : toc.keyGuid) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        info.keyGuid += hex;
    }
    info.partitions = toc.partitionCount;
    info.partitionSize = toc.partitionSize == UINT64_MAX ? 0 : toc.partitionSize;
    info.methods = toc.methodNames;
    info.blockSize = toc.blockSize;
    info.chunks = toc.chunkIds.size();
    info.blocks = toc.blocks.size();
    for (const IoStoreRange& range : toc.ranges) info.uncompressedBytes += range.length;
    if (index) {
        info.files = index->files.size();
        info.mountPoint = index->mountPoint;
    }
    return info;
}

}  // namespace pakmole
