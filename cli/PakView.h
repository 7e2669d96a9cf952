#pragma once
// How the commands that look into a pak (info, list, verify) name its
// entries and their methods.
#include <string>

#include "pak/PakEntry.h"
#include "pak/PakFooter.h"

namespace pakmole::cli {

// The entry's name as UTF-8 with '/' between folders, its real characters
// where it was stored 16-bit.
std::string DisplayName(const PakEntry& entry);

// "stored", "Zlib", "Oodle", ... from the record's method.
std::string MethodName(const PakFooter& footer, const PakEntry& entry);

}  // namespace pakmole::cli
