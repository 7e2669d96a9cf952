#pragma once
// Turns one compression block (a zlib or gzip stream) into its inflated bytes.
#include <cstdint>

#include "base/Exceptions.h"
#include "base/MemoryStream.h"

namespace pakmole {

enum class BlockFormat { Zlib, Gzip };

// An entry's blocks may not give more than its recorded size: a hostile
// table can point many rows at one small stream of huge output.
inline Exception InflatesPastRecordedSize() {
    return Exception("The entry's data inflates past its recorded size.");
}

// Data a decoder refuses as damaged. Its message stays zlib's plain
// "Error"; the entry that holds the block says which block of which file.
class EDecodeError : public Exception {
public:
    using Exception::Exception;
};
inline EDecodeError DecodeError() { return EDecodeError("Error"); }

class BlockInflater {
public:
    virtual ~BlockInflater() = default;
    // Appends the inflated bytes of block to output, at most room of them
    // (more raise InflatesPastRecordedSize, as soon as they appear). A stream
    // cut short gives what could be inflated; corrupt data raises EDecodeError.
    virtual void InflateBlock(TMemoryStream& block, TMemoryStream& output, BlockFormat format, int64_t room) = 0;
};

}  // namespace pakmole
