#pragma once
// Reads a piece's bytes from its file and turns them into decoded bytes:
// decrypted, cut to the bytes that count, and stored, inflated or decoded by
// the game's Oodle library.
#include <cstdint>
#include <string>

#include "BlockInflater.h"
#include "ExtractionItem.h"
#include "base/ByteBuffer.h"
#include "base/MemoryStream.h"
#include "base/Stream.h"

namespace pakmole {

class PakDecryptor;

// Appends exactly the piece's readLength bytes from file onto onto; on a
// failure onto is as it was.
void ReadPieceOnto(TStream& file, const Piece& piece, ByteBuffer& onto);

// Turns the piece's bytes as read (bytes, changed in place) into decoded
// bytes appended to output, no more than room of them. Damaged data raises
// "block N of <item> does not inflate: damaged data[ or a wrong key]".
void DecodePiece(const Piece& piece, const std::string& itemName, TMemoryStream& bytes, const PakDecryptor* key,
                 BlockInflater& inflater, int64_t room, TMemoryStream& output);

// The most decoded bytes a piece may give: what it records, else its skip
// and what is left of its item.
int64_t PieceRoom(const Piece& piece, int64_t itemSize);

}  // namespace pakmole
