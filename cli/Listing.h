#pragma once
// The list command's output for any archive: one tab-separated line per
// file, or one JSON array of objects for scripts.
#include <cstdint>
#include <string>
#include <vector>

namespace pakmole::cli {

struct ListRow {
    std::string name;  // UTF-8, '/' between folders
    int64_t size = 0;
    int64_t storedSize = 0;
    std::string method;
    bool encrypted = false;
    std::string file;  // a chunk listed by its id: the file it is, if any
};

std::string JsonString(const std::string& text);
void PrintListing(const std::vector<ListRow>& rows, bool json);

}  // namespace pakmole::cli
