#include "IoStorePlan.h"

#include <algorithm>

#include "IoStoreError.h"
#include "PakCompression.h"
#include "base/Exceptions.h"

namespace pakmole {
namespace {

// A chunk named twice is written twice; beyond this a block's reuse is damage.
constexpr uint8_t kMostUsesOfABlock = 4;

bool NamedAs(const std::string& name, const char* wanted) {
    if (name.size() != std::char_traits<char>::length(wanted)) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
    return true;
}

// How one block's bytes decode; raises for a codec there is no decoder for.
void SetMethod(Piece& piece, const std::string& name, const OodleSource* oodle) {
    if (name.empty()) {
        piece.method = PieceMethod::Stored;
    } else if (NamedAs(name, "zlib")) {
        piece.method = PieceMethod::Zlib;
    } else if (NamedAs(name, "gzip")) {
        piece.method = PieceMethod::Gzip;
    } else if (IsOodle({name, std::nullopt})) {
        if (!oodle || !oodle->library) {
            if (oodle && !oodle->unavailable.empty())
                throw Exception("compressed with " + name + ", which only the game's Oodle library decodes: " +
                                oodle->unavailable);
            throw Exception(CannotInflate({name, std::nullopt}));
        }
        piece.method = PieceMethod::Oodle;
        piece.oodle = oodle->library;
    } else {
        throw Exception(CannotInflate({name, std::nullopt}));
    }
}

}  // namespace

ExtractionItem PlanIoStoreChunk(const IoStoreContainer& container, std::size_t chunk, const OodleSource* oodle) {
    const IoStoreToc& toc = container.toc;
    if (chunk >= toc.ranges.size()) throw Exception("The chunk is not in the container.");
    const IoStoreRange range = toc.ranges[chunk];
    ExtractionItem item;
    item.size = static_cast<int64_t>(range.length);  // 40 bits at most
    if (range.length == 0) return item;
    const uint64_t blockSize = toc.blockSize;
    if (blockSize == 0) throw Exception("The container's blocks have no size.");
    // Both 40-bit fields: their sum cannot wrap.
    const uint64_t end = range.offset + range.length;
    const uint64_t first = range.offset / blockSize;
    const uint64_t last = (end - 1) / blockSize;
    if (last >= toc.blocks.size()) throw Exception("The chunk's data lies past the container's compression blocks.");
    const bool encrypted = toc.encryption != Cipher::None;
    if (encrypted && !container.decryptor) throw EIoStoreKeyError(EIoStoreKeyError::Kind::Missing);
    for (uint64_t at = first; at <= last; ++at) {
        const IoStoreBlock& block = toc.blocks[at];
        Piece& piece = item.pieces.emplace_back();
        piece.number = static_cast<int32_t>(at - first + 1);
        SetMethod(piece, toc.MethodOf(block), oodle);
        const uint64_t partition = block.offset / toc.partitionSize;
        const uint64_t position = block.offset % toc.partitionSize;
        if (partition >= container.partitions.size())
            throw Exception("Block " + std::to_string(piece.number) + " of the chunk lies in partition " +
                            std::to_string(partition) + ", which the container does not have.");
        const uint64_t stored = block.compressedSize;
        const uint64_t readLength = encrypted ? (stored + 15) / 16 * 16 : stored;
        if (readLength > toc.partitionSize - position)
            throw Exception("Block " + std::to_string(piece.number) + " of the chunk runs past its partition.");
        piece.source = static_cast<std::size_t>(partition);
        piece.at = static_cast<int64_t>(position);
        piece.readLength = static_cast<int64_t>(readLength);
        if (piece.method == PieceMethod::Stored) {
            // A stored block is its bytes: as many as it decodes to.
            if (block.uncompressedSize > stored)
                throw Exception("Block " + std::to_string(piece.number) + " of the chunk is stored but shorter than its data.");
            piece.length = block.uncompressedSize;
        } else {
            piece.length = static_cast<int64_t>(stored);
        }
        piece.decodedLength = block.uncompressedSize;
        if (encrypted) {
            piece.cipher = toc.encryption;
            // Counter mode: each block from counter 0 with an IV of its own.
            if (toc.encryption == Cipher::AesCtr) piece.iv = toc.ivs[at];
        }
        // Only the chunk's part of the block's address space is the item's.
        const uint64_t blockStart = at * blockSize;
        const uint64_t from = std::max(blockStart, range.offset);
        const uint64_t to = std::min(blockStart + blockSize, end);
        piece.skip = static_cast<int64_t>(from - blockStart);
        piece.take = static_cast<int64_t>(to - from);
    }
    return item;
}

std::vector<IoStoreFile> IoStoreChunkFiles(const IoStoreContainer& container) {
    const IoStoreToc& toc = container.toc;
    std::vector<IoStoreFile> files(toc.chunkIds.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].name = "chunks\\" + ChunkIdHex(toc.chunkIds[i]) + "." + ChunkTypeName(toc.chunkIds[i].Type(), toc.version);
        files[i].chunk = i;
    }
    return files;
}

ExtractionItem IoStorePlan::Item(std::size_t at) {
    const IoStoreFile& file = files_[at];
    std::optional<std::string> path = destination_(file);
    if (!path) return {ReadableName(file), {}, 0, {}};
    ExtractionItem item = PlanIoStoreChunk(container_, file.chunk, oodle_);
    item.name = ReadableName(file);
    if (!item.pieces.empty()) {
        const IoStoreRange& range = container_.toc.ranges[file.chunk];
        const uint64_t first = range.offset / container_.toc.blockSize;
        for (std::size_t block = first; block < first + item.pieces.size(); ++block)
            if (blockUses_[block] >= kMostUsesOfABlock)
                throw Exception("The container's chunks share their compression blocks too often.");
            else
                ++blockUses_[block];
    }
    item.path = std::move(*path);
    return item;
}

}  // namespace pakmole
