#include "Destinations.h"

#include <algorithm>

#include "OutputPath.h"
#include "base/Exceptions.h"
#include "base/FileSystem.h"

namespace pakmole {
namespace {

// A name that would cut the path short or that no file system takes: 16-bit
// characters above 255 narrow to such bytes (U+4E00 becomes a NUL).
std::string UnwritableName(const std::string& hostName) {
    for (const char c : hostName)
        if (static_cast<unsigned char>(c) < 0x20)
            return "The entry name holds a character that cannot be written in a file name.";
    return {};
}

}  // namespace

std::string HostNameOf(std::string_view name, const std::u16string* wideName) {
    if (wideName)
        if (std::optional<std::string> wide = ToHostPathWide(*wideName)) return *wide;
    return ToHostPath(name);
}

std::string Destinations::Check(std::string_view name, const std::string& hostName) const {
    if (const std::string why = RefusedEntryName(name); !why.empty()) throw Exception(why);
    if (const std::string why = UnwritableName(hostName); !why.empty()) throw Exception(why);
    return outputFolder_ + hostName;
}

std::string Destinations::Claim(const std::string& path) {
    // Found by identity, so that no spelling of the path (case, links, "."
    // segments) lets an entry truncate the archive being read.
    if (const auto identity = IdentityOfFile(path);
        identity && std::find(archive_.begin(), archive_.end(), *identity) != archive_.end())
        throw Exception("The entry's output path is the archive itself.");
    const std::string folder = ExtractFilePath(path);
    // An earlier entry's file stands where this one needs a folder: the
    // earlier one wins, as it would if they were written one by one (the
    // folders are made before earlier files are in place).
    for (std::string above = folder; above.size() > outputFolder_.size();) {
        above.pop_back();
        if (files_.count(above)) throw Exception("Cannot create the folder \"" + folder + "\".");
        above = ExtractFilePath(above);
    }
    if (!ForceDirectories(folder)) throw Exception("Cannot create the folder \"" + folder + "\".");
    files_.insert(path);
    return path;
}

}  // namespace pakmole
