#pragma once
// What the extraction engine is given: items to write, each made of pieces
// of the container's files. Nothing here knows a container format; a
// planner (a pak's, say) turns its own records into items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Cipher.h"
#include "base/Aes256Ctr.h"

namespace pakmole {

class OodleLibrary;

// How a piece's bytes turn into the item's bytes, after decryption.
enum class PieceMethod { Stored, Zlib, Gzip, Oodle };

// One run of bytes in one of the container's files, turned into decoded
// bytes on its own (so that pieces can be decoded on several threads).
struct Piece {
    std::size_t source = 0;  // which of the job's files
    int64_t at = 0;          // where the bytes lie in it
    int64_t length = 0;      // the bytes that count
    int64_t readLength = 0;  // the bytes to read: length padded to the cipher's 16
    // How the bytes are encrypted; counter mode counts 16-byte blocks from
    // counter on with iv.
    Cipher cipher = Cipher::None;
    AesCtrIv iv{};
    uint64_t counter = 0;
    PieceMethod method = PieceMethod::Stored;
    const OodleLibrary* oodle = nullptr;  // Oodle pieces: the game's library
    // The bytes the piece decodes to, when the container records it (0:
    // not known; Oodle needs it).
    int64_t decodedLength = 0;
    // The window of the decoded bytes that belongs to the item: a piece may
    // start with bytes of another item (skip) and end with more (take; -1:
    // everything after skip).
    int64_t skip = 0;
    int64_t take = -1;
    int32_t number = 0;  // a compressed block's number from 1, for messages
};

struct ExtractionItem {
    std::string name;  // as people read it, for messages
    std::string path;  // where it goes (a host path); empty: not wanted, skipped
    int64_t size = 0;  // the bytes the item must come to, no more and no fewer
    std::vector<Piece> pieces;
};

// A container's items in the order they are written. Item is asked once per
// index, in order, on one thread; raising fails that item with the reason
// (a name that cannot be written, a codec that is missing, data outside the
// file) and the job goes on.
class ExtractionPlan {
public:
    virtual ~ExtractionPlan() = default;
    virtual std::size_t Count() const = 0;
    virtual ExtractionItem Item(std::size_t index) = 0;
};

}  // namespace pakmole
