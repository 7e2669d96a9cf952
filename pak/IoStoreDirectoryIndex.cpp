#include "IoStoreDirectoryIndex.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "IoStoreCursor.h"
#include "PakString.h"
#include "base/Utf8.h"

namespace pakmole {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

// A name, 8-bit or 16-bit as stored.
struct Text {
    std::string narrow;  // 16-bit units narrowed to their low bytes
    std::u16string wide;
    bool isWide = false;

    void Append(const Text& more) {
        if (more.isWide && !isWide) {
            for (const char c : narrow) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
            isWide = true;
        }
        narrow += more.narrow;
        if (!isWide) return;
        if (more.isWide) {
            wide += more.wide;
        } else {
            for (const char c : more.narrow) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
    }
};

// The engine's string: a signed length, 8-bit characters (positive) or
// 16-bit units (negative), a terminator last.
Text ReadText(IoStoreCursor& in) {
    const int32_t length = in.I32("a string's length");
    Text text;
    if (length == 0) return text;
    if (length > 0) {
        const unsigned char* at = in.Take(static_cast<uint32_t>(length), "a string");
        text.narrow.assign(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length) - 1);
        return text;
    }
    const uint64_t units = static_cast<uint64_t>(-static_cast<int64_t>(length));
    const unsigned char* at = in.TakeRecords(units, 2, "a string");
    text.isWide = true;
    for (uint64_t i = 0; i + 1 < units; ++i) {
        const auto unit = static_cast<char16_t>(LoadLittle(at + 2 * i, 2));
        text.wide += unit;
        text.narrow += static_cast<char>(unit & 0xFF);
    }
    return text;
}

uint32_t U32At(const unsigned char* at) { return static_cast<uint32_t>(LoadLittle(at, 4)); }

struct DirectoryEntry {
    uint32_t name, firstChild, nextSibling, firstFile;
};
struct FileEntry {
    uint32_t name, nextFile, userData;
};

}  // namespace

IoStoreDirectoryIndex ReadIoStoreDirectoryIndex(const unsigned char* data, std::size_t size, std::size_t chunkCount) {
    IoStoreCursor in(data, size, "directory index");
    IoStoreDirectoryIndex index;
    // Backslashes, as a pak's mount point and names have them, so that the
    // host's form comes from one rule.
    index.mountPoint = ReadText(in).narrow;
    ToBackslashes(index.mountPoint);

    const uint32_t directoryCount = in.U32("the directory count");
    const unsigned char* at = in.TakeRecords(directoryCount, 16, "the directories");
    std::vector<DirectoryEntry> directories(directoryCount);
    for (auto& d : directories) {
        d = {U32At(at), U32At(at + 4), U32At(at + 8), U32At(at + 12)};
        at += 16;
    }
    const uint32_t fileCount = in.U32("the file count");
    at = in.TakeRecords(fileCount, 12, "the files");
    std::vector<FileEntry> files(fileCount);
    for (auto& f : files) {
        f = {U32At(at), U32At(at + 4), U32At(at + 8)};
        at += 12;
    }
    const uint32_t stringCount = in.U32("the string count");
    // Every string takes at least its length's 4 bytes.
    in.NeedRecords(stringCount, 4, "the strings");
    std::vector<Text> strings(stringCount);
    for (auto& s : strings) s = ReadText(in);

    auto nameOf = [&](uint32_t name) -> const Text& {
        if (name >= strings.size()) in.Damaged("a name points past the strings");
        return strings[name];
    };
    // Each directory and file is met once; one met again means the links
    // loop, and the walk stops there.
    std::vector<bool> seenDirectory(directoryCount), seenFile(fileCount);
    std::vector<std::pair<uint32_t, Text>> pending;
    if (directoryCount > 0) pending.emplace_back(0, Text{});
    while (!pending.empty()) {
        auto [directory, path] = std::move(pending.back());
        pending.pop_back();
        for (uint32_t file = directories[directory].firstFile; file != kNone; file = files[file].nextFile) {
            if (file >= fileCount || seenFile[file]) in.Damaged("a file link points nowhere or loops");
            seenFile[file] = true;
            if (files[file].userData >= chunkCount) in.Damaged("a file names a chunk that does not exist");
            Text name = path;
            name.Append(nameOf(files[file].name));
            IoStoreFile& out = index.files.emplace_back();
            out.name = std::move(name.narrow);
            out.wideName = std::move(name.wide);
            out.hasWideName = name.isWide;
            out.chunk = files[file].userData;
        }
        // Subdirectories are walked in the order they are linked: pushed
        // last to first.
        const std::size_t firstPushed = pending.size();
        for (uint32_t child = directories[directory].firstChild; child != kNone;
             child = directories[child].nextSibling) {
            if (child >= directoryCount || seenDirectory[child] || child == 0)
                in.Damaged("a directory link points nowhere or loops");
            seenDirectory[child] = true;
            Text childPath = path;
            childPath.Append(nameOf(directories[child].name));
            childPath.Append(Text{"\\", u"\\", false});
            pending.emplace_back(child, std::move(childPath));
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstPushed), pending.end());
    }
    return index;
}

std::string ReadableName(const IoStoreFile& file) {
    std::string name = file.hasWideName ? Utf16ToUtf8(file.wideName) : Latin1ToUtf8(file.name);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

}  // namespace pakmole
