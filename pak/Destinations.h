#pragma once
// Where each wanted file of an archive goes under the output folder, its
// folders made: the same rule for a pak's entries and a container's files.
// A name that climbs, is absolute, or holds characters no file name takes is
// refused; so is a path that is one of the archive's own files, and one
// where an earlier file stands in place of a folder.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/FileHandle.h"

namespace pakmole {

// A name's path under the output folder: its real characters where the host
// takes them (wide, when the name was stored 16-bit), else the name
// narrowed to 8 bits.
std::string HostNameOf(std::string_view name, const std::u16string* wideName);

class Destinations {
public:
    Destinations(std::string outputFolder, std::vector<FileIdentity> archive)
        : outputFolder_(std::move(outputFolder)), archive_(std::move(archive)) {}

    // The host path of the file named name (backslash-separated, relative
    // to the mount point; hostName its host form); raises when the name
    // cannot be written.
    std::string Check(std::string_view name, const std::string& hostName) const;
    // Makes the path's folders and keeps it; raises when it is one of the
    // archive's files or a folder cannot be made.
    std::string Claim(const std::string& path);
    // Both, for a file that needs nothing else checked between them.
    std::string PathOf(std::string_view name, const std::string& hostName) { return Claim(Check(name, hostName)); }

private:
    std::unordered_set<std::string> files_;
    std::string outputFolder_;
    std::vector<FileIdentity> archive_;
};

}  // namespace pakmole
