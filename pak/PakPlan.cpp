#include "PakPlan.h"

#include <algorithm>

#include "PakCompression.h"
#include "base/Exceptions.h"

namespace pakmole {
namespace {

// The oldest layout: the block count sits behind the fixed part of the data
// header, stored data one byte further.
constexpr int64_t kOldHeaderFixed = 48;
// Stored data goes through in pieces of this size (a multiple of 16, for
// encrypted data).
constexpr int64_t kStoredChunk = 1 << 20;

Exception BlocksOutsideData() { return Exception("The entry's compression blocks lie outside its data."); }
Exception BlocksOverlap() { return Exception("The entry's compression blocks overlap or run backwards."); }

PieceMethod MethodOfBlocks(const CompressionMethod& method) {
    if (IsOodle(method)) return PieceMethod::Oodle;
    return method.format == BlockFormat::Gzip ? PieceMethod::Gzip : PieceMethod::Zlib;
}

}  // namespace

EntryData LocateEntryData(TStream& pak, const PakFooter& footer, const PakEntry& entry) {
    EntryData data;
    if (footer.version == 3 || footer.version == 4) {
        if (entry.offset < 0 || entry.offset > pak.Size() - kOldHeaderFixed - 4)
            throw Exception("The entry's data lies outside the file.");
        pak.SetPosition(entry.offset + kOldHeaderFixed);
        const int32_t count = pak.ReadInt32();
        if (count == 0) {
            data.dataStart = entry.offset + kOldHeaderFixed + 5;
            return data;
        }
        data.stored = false;
        if (count > 0) {
            if (static_cast<int64_t>(count) * 16 > pak.Remaining())
                throw Exception("The entry's block table runs past the end of the file.");
            data.blocks.resize(static_cast<std::size_t>(count));
            for (auto& block : data.blocks) {
                block.start = pak.ReadInt64();
                block.end = pak.ReadInt64();
            }
        }
        data.dataStart = pak.Position();
        return data;
    }
    if (entry.offset < 0 || entry.headerSize > pak.Size() || entry.offset > pak.Size() - entry.headerSize)
        throw Exception("The entry's data lies outside the file.");
    data.dataStart = entry.offset + entry.headerSize;
    data.stored = entry.method == 0;
    if (footer.version < 3 && !data.stored)
        throw Exception("The entry is compressed, which paks of version " + std::to_string(footer.version) +
                        " cannot describe.");
    for (const auto& block : entry.blocks) {
        // Counted from the entry; bounds beyond the file fail when read.
        if (block.start > INT64_MAX - entry.offset || block.end > INT64_MAX - entry.offset) throw BlocksOutsideData();
        data.blocks.push_back({entry.offset + block.start, entry.offset + block.end});
    }
    return data;
}

void RequireKeyFor(const PakEntry& entry, bool haveKey) {
    if (entry.encrypted && !haveKey) throw Exception("the entry is encrypted; a key is needed");
}

ExtractionItem PlanPakEntry(TStream& pak, const PakFooter& footer, const PakEntry& entry, bool haveKey,
                            const OodleSource* oodle) {
    RequireKeyFor(entry, haveKey);
    const EntryData data = LocateEntryData(pak, footer, entry);
    ExtractionItem item;
    item.name = ReadableName(entry);
    // Every piece starts on a whole cipher block of the entry's data, which
    // counter mode counts from the data's start with the entry's IV.
    Piece shape;
    if (entry.encrypted) {
        if (footer.encryption != PakEncryption::AesEcb && footer.encryption != PakEncryption::AesCtr)
            throw Exception("The entry is encrypted with method " + std::to_string(static_cast<int>(footer.encryption)) +
                            ", which Pakmole does not know.");
        if (footer.encryption == PakEncryption::AesCtr && !entry.hasIv)
            throw Exception("The entry is encrypted in counter mode but carries no IV.");
        shape.cipher = footer.encryption;
        shape.iv = entry.iv;
    }
    auto add = [&](int64_t at, int64_t length, int64_t readLength) -> Piece& {
        Piece& piece = item.pieces.emplace_back(shape);
        piece.at = at;
        piece.length = length;
        piece.readLength = readLength;
        piece.counter = static_cast<uint64_t>(std::max<int64_t>(at - data.dataStart, 0)) / 16;
        return piece;
    };
    if (data.stored) {
        item.size = std::max<int64_t>(entry.size, 0);
        const int64_t stored = StoredLength(entry, item.size);
        if (data.dataStart > pak.Size() || stored > pak.Size() - data.dataStart) throw StreamReadError();
        for (int64_t done = 0; done < stored; done += kStoredChunk) {
            const int64_t piece = std::min(stored - done, kStoredChunk);
            add(data.dataStart + done, std::min(piece, item.size - done), piece);
        }
        return item;
    }
    const CompressionMethod method = MethodOf(footer, entry);
    const bool isOodle = IsOodle(method);
    const OodleLibrary* library = isOodle && oodle ? oodle->library : nullptr;
    if (!library && !method.format) {
        if (isOodle && oodle && !oodle->unavailable.empty())
            throw Exception("compressed with " + method.name + ", which only the game's Oodle library decodes: " +
                            oodle->unavailable);
        throw Exception(CannotInflate(method));
    }
    shape.method = MethodOfBlocks(method);
    shape.oodle = library;
    item.size = std::max<int64_t>(entry.uncompressedSize, 0);
    // Blocks follow one another behind the header. One that points in front
    // of the data belongs to another entry (or is counted from somewhere
    // else); rows that overlap or run backwards are damage, and would let a
    // small file inflate one stream many times.
    int64_t floor = data.dataStart;
    for (const auto& block : data.blocks) {
        if (block.end < block.start) throw BlocksOverlap();
        const auto number = static_cast<int32_t>(item.pieces.size() + 1);
        // A block that ends where it starts carries no data.
        if (block.end == block.start) {
            add(block.start, 0, 0).number = number;
            continue;
        }
        // Both bounds inside the file before anything is computed from them.
        if (block.start < data.dataStart) throw BlocksOutsideData();
        if (block.end > pak.Size()) throw StreamReadError();
        const int64_t length = block.end - block.start;
        const int64_t readLength = StoredLength(entry, length);
        if (block.start < floor) throw BlocksOverlap();
        if (readLength > pak.Size() - block.start) throw StreamReadError();
        floor = block.start + readLength;
        add(block.start, length, readLength).number = number;
    }
    // Oodle needs each block's exact size: all but the last one decode to the
    // block size, the last one to what is left.
    if (library) {
        const int64_t blockSize = entry.blockSize > 0 ? entry.blockSize : entry.uncompressedSize;
        int64_t left = entry.uncompressedSize;
        for (auto& piece : item.pieces) {
            piece.decodedLength = std::min(left, blockSize);
            if (piece.length > 0 && piece.decodedLength <= 0) throw Exception("The entry's blocks do not match its size.");
            left -= piece.decodedLength;
        }
        if (left != 0) throw Exception("The entry's blocks do not match its size.");
    }
    return item;
}

ExtractionItem PakPlan::Item(std::size_t at) {
    const PakEntry& entry = index_.entries[at];
    // A patch pak's delete record removes a file; there is nothing to write.
    if (entry.deleted) return {ReadableName(entry), {}, 0, {}};
    std::optional<std::string> path = destination_(entry);
    if (!path) return {ReadableName(entry), {}, 0, {}};
    ExtractionItem item = PlanPakEntry(pak_, index_.footer, entry, haveKey_, oodle_);
    item.path = std::move(*path);
    return item;
}

}  // namespace pakmole
