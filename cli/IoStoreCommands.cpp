#include "IoStoreCommands.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "Listing.h"
#include "base/FileStream.h"
#include "pak/IoStoreContainer.h"
#include "pak/IoStoreError.h"
#include "pak/IoStoreInfo.h"
#include "pak/IoStorePlan.h"
#include "pak/IoStoreVerify.h"
#include "pak/OodleSearch.h"

namespace pakmole::cli {
namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator, const char* none) {
    if (parts.empty()) return none;
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

void PrintInfo(const std::string& path, const IoStoreInfo& info, bool indexRead) {
    std::printf("file:               %s\n", path.c_str());
    std::printf("container:          IoStore, table of contents version %d\n", info.tocVersion);
    std::printf("flags:              %s\n", Joined(info.flagNames, ", ", "none").c_str());
    std::printf("encryption:         %s\n", info.encryption.c_str());
    if (info.encryption != "none") std::printf("key GUID:           %s\n", info.keyGuid.c_str());
    std::printf("partitions:         %u\n", info.partitions);
    std::printf("compression:        %s (blocks of %u bytes)\n", Joined(info.methods, ", ", "none").c_str(),
                info.blockSize);
    std::printf("chunks:             %zu (%llu bytes)\n", info.chunks,
                static_cast<unsigned long long>(info.uncompressedBytes));
    if (!indexRead) return;
    std::printf("files:              %zu\n", info.files);
    std::printf("mount point:        %s\n", Slashed(info.mountPoint).c_str());
}

// Runs body on the container the options name; one that cannot be read or
// opened with the key given ends with status 2 and a message.
template <typename Body>
int WithContainer(const Options& options, Body body) {
    try {
        const std::unique_ptr<IoStoreContainer> container = OpenIoStore(options.pak, options.key);
        return body(*container);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kUnreadable;
    }
}

// The codecs of the chunk's blocks ("stored", "Zlib", "Oodle+stored"...).
std::string MethodsOf(const IoStoreContainer& container, const IoStoreFile& file) {
    const IoStoreToc& toc = container.toc;
    std::vector<std::string> names;
    const uint64_t blockSize = std::max<uint32_t>(toc.blockSize, 1);
    const IoStoreRange& range = toc.ranges[file.chunk];
    const uint64_t first = range.offset / blockSize;
    const uint64_t last = (range.offset + range.length + blockSize - 1) / blockSize;
    for (uint64_t block = first; block < last && block < toc.blocks.size(); ++block) {
        std::string name;
        try {
            name = toc.MethodOf(toc.blocks[block]);
        } catch (const std::exception&) {
            name = "unknown";
        }
        if (name.empty()) name = "stored";
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return Joined(names, "+", "stored");
}

}  // namespace

int RunIoStoreInfo(const Options& options) {
    try {
        const std::unique_ptr<IoStoreContainer> container = OpenIoStore(options.pak, options.key);
        PrintInfo(options.pak, DescribeIoStore(*container), true);
        return kAllExtracted;
    } catch (const EIoStoreKeyError& e) {
        // What the table of contents tells without the key, then why no more.
        TFileStream file(options.pak, FileMode::OpenRead);
        PrintInfo(options.pak, DescribeIoStore(ReadIoStoreToc(file), nullptr), false);
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kUnreadable;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kUnreadable;
    }
}

int RunIoStoreList(const Options& options) {
    return WithContainer(options, [&](const IoStoreContainer& container) {
        const IoStoreToc& toc = container.toc;
        const bool encrypted = toc.encryption != Cipher::None;
        // Listed by chunk, a chunk the directory index names says which file it is.
        std::vector<std::string> fileOfChunk(options.chunks ? toc.chunkIds.size() : 0);
        for (const IoStoreFile& file : container.index.files)
            if (file.chunk < fileOfChunk.size()) fileOfChunk[file.chunk] = Slashed(ReadableName(file));
        std::vector<ListRow> rows;
        for (const IoStoreFile& file : options.chunks ? IoStoreChunkFiles(container) : container.index.files)
            rows.push_back({Slashed(ReadableName(file)), static_cast<int64_t>(toc.ranges[file.chunk].length),
                            static_cast<int64_t>(toc.StoredBytes(file.chunk)), MethodsOf(container, file), encrypted,
                            options.chunks ? fileOfChunk[file.chunk] : ""});
        PrintListing(rows, options.json);
        return kAllExtracted;
    });
}

int RunIoStoreVerify(const Options& options) {
    return WithContainer(options, [&](const IoStoreContainer& container) {
        OodleSearch oodleSearch;
        OodleSource oodle;
        if (container.toc.UsesOodle()) {
            oodleSearch = FindOodleLibrary(options.pak, options.oodle);
            oodle = {oodleSearch.library.get(), oodleSearch.unavailable};
        }
        const IoStoreVerifySummary summary = VerifyIoStore(
            container, &oodle, WorkersOrCores(0), [](const IoStoreFile& file, ChunkVerdict verdict, const std::string& why) {
                const std::string name = Slashed(ReadableName(file));
                if (verdict == ChunkVerdict::Differs) std::fprintf(stderr, "pakmole: differs: %s\n", name.c_str());
                if (verdict == ChunkVerdict::Unreadable)
                    std::fprintf(stderr, "pakmole: cannot verify %s: %s\n", name.c_str(), why.c_str());
            });
        if (!summary.checkable) {
            std::printf("the hashes of a version %d container cannot be checked\n", container.toc.version);
            return kAllExtracted;
        }
        std::printf("%d of %d chunks match their BLAKE3 hash\n", summary.matching,
                    summary.matching + summary.differing + summary.unreadable);
        return summary.differing || summary.unreadable ? kSomeFailed : kAllExtracted;
    });
}

}  // namespace pakmole::cli
