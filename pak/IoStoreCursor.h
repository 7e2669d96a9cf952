#pragma once
// Reads the fields of a container's table of contents (or of its directory
// index) from a buffer in memory. Every read, and every run of records
// before it is allocated, is checked against what is left, so no count read
// from the file reaches past it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pakmole {

class IoStoreCursor {
public:
    // what names the buffer in messages ("table of contents").
    IoStoreCursor(const unsigned char* data, std::size_t size, std::string what)
        : data_(data), size_(size), what_(std::move(what)) {}

    std::size_t Position() const { return at_; }
    std::size_t Remaining() const { return size_ - at_; }

    // count bytes, which must be left; the cursor moves past them.
    const unsigned char* Take(uint64_t count, const char* field);
    // count records of size bytes each, all of which must be left; raises
    // before the caller allocates anything for them.
    const unsigned char* TakeRecords(uint64_t count, uint64_t size, const char* field);
    // Raises unless count records of at least size bytes each are left.
    void NeedRecords(uint64_t count, uint64_t size, const char* field) const;
    uint8_t U8(const char* field) { return *Take(1, field); }
    uint32_t U32(const char* field);
    int32_t I32(const char* field) { return static_cast<int32_t>(U32(field)); }
    uint64_t U64(const char* field);

    // EIoStoreFormatError: "The container's <what> is damaged: <why> (byte N)."
    [[noreturn]] void Damaged(const std::string& why) const;

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::string what_;
};

// Unsigned integers of 1 to 8 bytes as the format stores them.
uint64_t LoadLittle(const unsigned char* bytes, int count);
uint64_t LoadBig(const unsigned char* bytes, int count);

}  // namespace pakmole
