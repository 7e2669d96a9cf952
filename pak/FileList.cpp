#include "FileList.h"

namespace pakmole {

void AppendFileListRow(std::string& list, int32_t number, const PakEntry& entry) {
    AppendFileListRow(list, number, entry.name, entry.offset, entry.size, entry.uncompressedSize);
}

void AppendFileListRow(std::string& list, int32_t number, const std::string& name, int64_t offset, int64_t size,
                       int64_t uncompressedSize) {
    list += std::to_string(number);
    list += '\t';
    list += name;
    list += '\t';
    list += std::to_string(offset);
    list += '\t';
    list += std::to_string(size);
    list += '\t';
    list += std::to_string(uncompressedSize);
    list += "\r\n";
}

}  // namespace pakmole
