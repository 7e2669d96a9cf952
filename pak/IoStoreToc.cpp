#include "IoStoreToc.h"

#include <cstring>
#include <new>

#include "IoStoreCursor.h"
#include "IoStoreError.h"
#include "PakCompression.h"

namespace pakmole {
namespace {

constexpr char kMagic[] = "-==--==--==--==-";
constexpr uint32_t kHeaderSize = 144;
constexpr uint32_t kBlockEntrySize = 12;

// What each version adds.
constexpr int kDirectoryIndexVersion = 2;
constexpr int kPartitionVersion = 3;
constexpr int kPerfectHashVersion = 4;
constexpr int kOverflowVersion = 5;
constexpr int kOnDemandVersion = 6;
constexpr int kShortHashVersion = 8;
constexpr int kEncryptionMethodVersion = 10;

IoStoreBlock BlockAt(const unsigned char* at) {
    return {LoadLittle(at, 5), static_cast<uint32_t>(LoadLittle(at + 5, 3)),
            static_cast<uint32_t>(LoadLittle(at + 8, 3)), at[11]};
}

}  // namespace

std::string IoStoreToc::MethodOf(const IoStoreBlock& block) const {
    if (block.method == 0) return {};
    if (block.method > methodNames.size())
        throw EIoStoreFormatError("A compression block names method " + std::to_string(block.method) +
                                  ", which the container's table of contents does not list.");
    return methodNames[block.method - 1];
}

uint64_t IoStoreToc::StoredBytes(std::size_t chunk) const {
    if (chunk >= ranges.size() || ranges[chunk].length == 0 || blockSize == 0) return 0;
    const uint64_t first = ranges[chunk].offset / blockSize;
    const uint64_t last = (ranges[chunk].offset + ranges[chunk].length - 1) / blockSize;
    if (last >= blocks.size()) return 0;
    uint64_t bytes = 0;
    for (uint64_t at = first; at <= last; ++at) bytes += blocks[at].compressedSize;
    return bytes;
}

bool IoStoreToc::UsesOodle() const {
    for (const std::string& name : methodNames)
        if (IsOodle({name, std::nullopt})) return true;
    return false;
}

IoStoreToc ReadIoStoreToc(const unsigned char* data, std::size_t size) {
    IoStoreCursor in(data, size, "table of contents");
    IoStoreToc toc;
    if (size < sizeof kMagic - 1 || std::memcmp(data, kMagic, sizeof kMagic - 1) != 0)
        throw EIoStoreFormatError("The file is not the table of contents of an IoStore container.");
    const unsigned char* header = in.Take(kHeaderSize, "the header");
    toc.version = header[16];
    if (toc.version > kIoStoreNewestVersion)
        throw EIoStoreFormatError("IoStore version " + std::to_string(toc.version) + " is not supported");
    if (toc.version == 0) in.Damaged("its version is 0");
    auto u32 = [&](int at) { return static_cast<uint32_t>(LoadLittle(header + at, 4)); };
    if (u32(20) != kHeaderSize) in.Damaged("its header size is " + std::to_string(u32(20)));
    const uint32_t chunkCount = u32(24);
    const uint32_t blockCount = u32(28);
    if (u32(32) != kBlockEntrySize) in.Damaged("its block entries are " + std::to_string(u32(32)) + " bytes");
    const uint32_t methodCount = u32(36);
    const uint32_t methodNameLength = u32(40);
    toc.blockSize = u32(44);
    const uint32_t directoryIndexSize = u32(48);
    toc.containerId = LoadLittle(header + 56, 8);
    std::memcpy(toc.keyGuid.data(), header + 64, toc.keyGuid.size());
    toc.flags = header[80];
    if (toc.version >= kPartitionVersion) {
        toc.partitionCount = u32(52);
        toc.partitionSize = LoadLittle(header + 88, 8);
        if (toc.partitionCount == 0) toc.partitionCount = 1;
        if (toc.partitionSize == 0) in.Damaged("its partition size is 0");
    }
    const uint32_t seedCount = toc.version >= kPerfectHashVersion ? u32(84) : 0;
    const uint32_t unhashedCount = toc.version >= kOverflowVersion ? u32(96) : 0;
    uint32_t ivCount = 0;
    if (toc.version >= kEncryptionMethodVersion) {
        switch (header[81]) {
            case 0: break;
            case 1: toc.encryption = Cipher::AesEcb; break;
            case 2: toc.encryption = Cipher::AesCtr; break;
            default:
                throw EIoStoreFormatError("The container is encrypted with method " + std::to_string(header[81]) +
                                          ", which Pakmole does not know.");
        }
        ivCount = u32(104);
    }
    // Before the method byte, and beside it when it says none, the flag
    // alone tells: ECB.
    if (toc.Has(kIoStoreEncrypted) && toc.encryption == Cipher::None) toc.encryption = Cipher::AesEcb;
    if (!toc.Has(kIoStoreEncrypted)) toc.encryption = Cipher::None;
    if (toc.blockSize == 0 && blockCount > 0) in.Damaged("its compression block size is 0");

    const unsigned char* ids = in.TakeRecords(chunkCount, 12, "the chunk ids");
    const unsigned char* ranges = in.TakeRecords(chunkCount, 10, "the chunk offsets");
    toc.chunkIds.resize(chunkCount);
    toc.ranges.resize(chunkCount);
    for (uint32_t i = 0; i < chunkCount; ++i) {
        std::memcpy(toc.chunkIds[i].bytes.data(), ids + 12 * i, 12);
        toc.ranges[i] = {LoadBig(ranges + 10 * i, 5), LoadBig(ranges + 10 * i + 5, 5)};
    }
    auto readInts = [&](uint32_t count, const char* field, std::vector<int32_t>& into) {
        const unsigned char* at = in.TakeRecords(count, 4, field);
        into.resize(count);
        for (uint32_t i = 0; i < count; ++i) into[i] = static_cast<int32_t>(LoadLittle(at + 4 * i, 4));
    };
    readInts(seedCount, "the perfect hash seeds", toc.hashSeeds);
    readInts(unhashedCount, "the chunks without a perfect hash", toc.unhashedChunks);
    const unsigned char* blocks = in.TakeRecords(blockCount, kBlockEntrySize, "the compression blocks");
    toc.blocks.resize(blockCount);
    for (uint32_t i = 0; i < blockCount; ++i) toc.blocks[i] = BlockAt(blocks + kBlockEntrySize * i);
    const unsigned char* ivs = in.TakeRecords(ivCount, 12, "the encryption IVs");
    toc.ivs.resize(ivCount);
    for (uint32_t i = 0; i < ivCount; ++i) std::memcpy(toc.ivs[i].data(), ivs + 12 * i, 12);
    if (methodCount > 0 && methodNameLength == 0) in.Damaged("its method names have no length");
    const unsigned char* names = in.TakeRecords(methodCount, methodNameLength, "the compression method names");
    toc.methodNames.reserve(methodCount);
    for (uint32_t i = 0; i < methodCount; ++i) {
        const char* name = reinterpret_cast<const char*>(names) + static_cast<std::size_t>(methodNameLength) * i;
        toc.methodNames.emplace_back(name, strnlen(name, methodNameLength));
    }
    if (toc.Has(kIoStoreSigned)) {
        const int32_t hashSize = in.I32("the signature size");
        if (hashSize < 0) in.Damaged("its signature size is negative");
        in.TakeRecords(2, static_cast<uint32_t>(hashSize), "the signatures");
        in.TakeRecords(blockCount, 20, "the block hashes");
    }
    if (toc.version >= kDirectoryIndexVersion && toc.Has(kIoStoreIndexed) && directoryIndexSize > 0) {
        const unsigned char* index = in.Take(directoryIndexSize, "the directory index");
        toc.directoryIndex.assign(index, index + directoryIndexSize);
    }
    const bool shortHash = toc.version >= kShortHashVersion;
    const uint32_t metaSize = shortHash ? 24 : 33;
    const unsigned char* metas = in.TakeRecords(chunkCount, metaSize, "the chunk metas");
    toc.metas.resize(chunkCount);
    for (uint32_t i = 0; i < chunkCount; ++i) {
        const unsigned char* at = metas + static_cast<std::size_t>(metaSize) * i;
        IoStoreMeta& meta = toc.metas[i];
        meta.hashSize = shortHash ? 20 : 32;
        std::memcpy(meta.hash.data(), at, meta.hashSize);
        meta.flags = at[meta.hashSize];
    }
    // Version 6 adds hashes for on-demand delivery; nothing here needs them.
    if (toc.version == kOnDemandVersion && toc.Has(kIoStoreOnDemand)) {
        in.TakeRecords(chunkCount, 20, "the on-demand chunk hashes");
        in.TakeRecords(blockCount, 20, "the on-demand block hashes");
    }
    if (toc.encryption == Cipher::AesCtr && toc.ivs.size() < toc.blocks.size() + (toc.directoryIndex.empty() ? 0 : 1))
        throw EIoStoreFormatError("The container is encrypted in counter mode but lacks IVs for its blocks.");
    return toc;
}

IoStoreToc ReadIoStoreToc(TStream& file) {
    const int64_t size = file.Size();
    if (size < 0 || static_cast<uint64_t>(size) > SIZE_MAX) throw std::bad_alloc();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.SetPosition(0);
    file.ReadBuffer(bytes.data(), bytes.size());
    return ReadIoStoreToc(bytes.data(), bytes.size());
}

}  // namespace pakmole
