#pragma once
// The tab-separated list of a pak's entries: a header line, then one row per
// entry (number, name without the mount point, offset, stored size, uncompressed
// size), every
// line ending with CR LF.
#include <cstdint>
#include <string>

#include "PakEntry.h"

namespace pakmole {

inline constexpr const char* kFileListHeader = "#\tFileName\tOffset\tSize\tZSize\r\n";
inline constexpr const char* kFileListSuffix = "_filelist.txt";

void AppendFileListRow(std::string& list, int32_t number, const PakEntry& entry);
// A row of any archive's file: its name as stored (backslashes), where its
// data starts, and its sizes.
void AppendFileListRow(std::string& list, int32_t number, const std::string& name, int64_t offset, int64_t size,
                       int64_t uncompressedSize);

}  // namespace pakmole
