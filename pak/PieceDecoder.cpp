#include "PieceDecoder.h"

#include <new>

#include "OodleLibrary.h"
#include "PakDecryptor.h"
#include "base/Exceptions.h"

namespace pakmole {

void ReadPieceOnto(TStream& file, const Piece& piece, ByteBuffer& onto) {
    const std::size_t start = onto.size();
    if (piece.readLength < 0 || static_cast<uint64_t>(piece.readLength) > onto.max_size() - start)
        throw std::bad_alloc();
    if (piece.readLength == 0) return;
    onto.resize(start + static_cast<std::size_t>(piece.readLength));
    try {
        file.SetPosition(piece.at);
        file.ReadBuffer(onto.data() + start, static_cast<std::size_t>(piece.readLength));
    } catch (...) {
        onto.resize(start);
        throw;
    }
}

int64_t PieceRoom(const Piece& piece, int64_t itemSize) {
    if (piece.decodedLength > 0) return piece.decodedLength;
    return piece.skip + (piece.take >= 0 ? piece.take : itemSize);
}

void DecodePiece(const Piece& piece, const std::string& itemName, TMemoryStream& bytes, const PakDecryptor* key,
                 BlockInflater& inflater, int64_t room, TMemoryStream& output) {
    auto& raw = bytes.MutableBytes();
    const bool encrypted = piece.cipher != Cipher::None;
    if (encrypted && !raw.empty()) {
        if (!key) throw Exception("the entry is encrypted; a key is needed");
        key->Decrypt(piece.cipher, piece.iv, piece.counter, raw.data(), raw.size());
    }
    raw.resize(static_cast<std::size_t>(piece.length));
    switch (piece.method) {
        case PieceMethod::Stored: output.WriteBuffer(raw.data(), raw.size()); return;
        case PieceMethod::Oodle: {
            if (piece.decodedLength > room) throw InflatesPastRecordedSize();
            if (!piece.oodle) throw Exception("no Oodle library was given to decode " + itemName);
            auto& out = output.MutableBytes();
            if (!raw.empty())
                piece.oodle->Decompress(raw.data(), raw.size(), static_cast<std::size_t>(piece.decodedLength), out);
            output.SetPosition(static_cast<int64_t>(out.size()));
            return;
        }
        case PieceMethod::Zlib:
        case PieceMethod::Gzip:
            try {
                inflater.InflateBlock(bytes, output,
                                      piece.method == PieceMethod::Gzip ? BlockFormat::Gzip : BlockFormat::Zlib, room);
            } catch (const EDecodeError&) {
                throw Exception("block " + std::to_string(piece.number) + " of " + itemName +
                                " does not inflate: damaged data" + (encrypted ? " or a wrong key" : ""));
            }
            return;
    }
}

}  // namespace pakmole
