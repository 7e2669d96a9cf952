#include "Listing.h"

#include <cstdio>

namespace pakmole::cli {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void PrintListing(const std::vector<ListRow>& rows, bool json) {
    if (json) std::printf("[");
    const char* separator = "\n";
    for (const ListRow& row : rows) {
        if (json) {
            const std::string file = row.file.empty() ? "" : ", \"file\": " + JsonString(row.file);
            std::printf("%s  {\"name\": %s, \"size\": %lld, \"storedSize\": %lld, \"method\": %s, \"encrypted\": %s%s}",
                        separator, JsonString(row.name).c_str(), static_cast<long long>(row.size),
                        static_cast<long long>(row.storedSize), JsonString(row.method).c_str(),
                        row.encrypted ? "true" : "false", file.c_str());
            separator = ",\n";
        } else {
            std::printf("%s\t%lld\t%lld\t%s\t%s%s%s\n", row.name.c_str(), static_cast<long long>(row.size),
                        static_cast<long long>(row.storedSize), row.method.c_str(), row.encrypted ? "encrypted" : "-",
                        row.file.empty() ? "" : "\t", row.file.c_str());
        }
    }
    if (json) std::printf("%s]\n", rows.empty() ? "" : "\n");
}

}  // namespace pakmole::cli
