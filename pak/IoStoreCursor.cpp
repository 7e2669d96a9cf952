#include "IoStoreCursor.h"

#include "IoStoreError.h"

namespace pakmole {

void IoStoreCursor::Damaged(const std::string& why) const {
    throw EIoStoreFormatError("The container's " + what_ + " is damaged: " + why + " (byte " + std::to_string(at_) +
                              ").");
}

const unsigned char* IoStoreCursor::Take(uint64_t count, const char* field) {
    if (count > Remaining()) Damaged(std::string(field) + " runs past its end");
    const unsigned char* at = data_ + at_;
    at_ += static_cast<std::size_t>(count);
    return at;
}

void IoStoreCursor::NeedRecords(uint64_t count, uint64_t size, const char* field) const {
    if (size != 0 && count > Remaining() / size) Damaged(std::string(field) + " run past its end");
}

const unsigned char* IoStoreCursor::TakeRecords(uint64_t count, uint64_t size, const char* field) {
    NeedRecords(count, size, field);
    return Take(count * size, field);
}

uint32_t IoStoreCursor::U32(const char* field) { return static_cast<uint32_t>(LoadLittle(Take(4, field), 4)); }

uint64_t IoStoreCursor::U64(const char* field) { return LoadLittle(Take(8, field), 8); }

uint64_t LoadLittle(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

uint64_t LoadBig(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace pakmole
