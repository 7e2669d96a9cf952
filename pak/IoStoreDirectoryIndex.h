#pragma once
// The names of a container's chunks: its directory index (decrypted) holds
// the mount point, a tree of directories and files, and the strings they
// are named by; a file's user data is the index of its chunk in the table of
// contents. Chunks no file names (the container header, script objects)
// have no name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pakmole {

struct IoStoreFile {
    // Backslash-separated, relative to the mount point, as pak entry names
    // are; 16-bit names are narrowed to their low bytes here and kept whole
    // in wideName.
    std::string name;
    std::u16string wideName;
    bool hasWideName = false;
    std::size_t chunk = 0;
};

struct IoStoreDirectoryIndex {
    std::string mountPoint;
    std::vector<IoStoreFile> files;  // in the tree's order
};

// Raises EIoStoreFormatError when the bytes do not parse: a record past the
// end, a name or chunk that does not exist, a tree that loops. A wrong key
// shows as such damage.
IoStoreDirectoryIndex ReadIoStoreDirectoryIndex(const unsigned char* data, std::size_t size, std::size_t chunkCount);

// The file's name as people read it, with slashes, in UTF-8.
std::string ReadableName(const IoStoreFile& file);

}  // namespace pakmole
