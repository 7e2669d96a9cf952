#include "IoStoreBuilder.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "base/Aes256Ctr.h"
#include "pak/IoStoreChunkHash.h"
#include "pak/IoStorePerfectHash.h"
#include "tests/support/OodleStandInPaks.h"
#include "tests/support/PakBuilder.h"
#include "tests/support/TestPaths.h"

namespace pakmole::test {
namespace {

void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}
void PutBig(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
}

AesCtrIv IvOf(std::size_t block) {
    AesCtrIv iv{};
    for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<uint8_t>(block * 7 + i * 13 + 1);
    return iv;
}

// The directory index: mount point, directories, files, strings.
std::string DirectoryIndex(const IoStoreBuilder& b) {
    std::vector<std::string> strings;
    std::map<std::string, uint32_t> stringIndex;
    auto stringOf = [&](const std::string& s) {
        auto [at, added] = stringIndex.emplace(s, static_cast<uint32_t>(strings.size()));
        if (added) strings.push_back(s);
        return at->second;
    };
    struct Dir {
        uint32_t name = 0xFFFFFFFF, firstChild = 0xFFFFFFFF, nextSibling = 0xFFFFFFFF, firstFile = 0xFFFFFFFF;
    };
    struct File {
        uint32_t name, nextFile, userData;
    };
    std::vector<Dir> dirs(1);
    std::vector<File> files;
    std::map<std::pair<uint32_t, std::string>, uint32_t> children;
    for (std::size_t c = 0; c < b.chunks.size(); ++c) {
        const std::string& path = b.chunks[c].name;
        if (path.empty()) continue;
        uint32_t dir = 0;
        std::size_t start = 0;
        for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
            const std::string part = path.substr(start, slash - start);
            auto found = children.find({dir, part});
            if (found == children.end()) {
                Dir d;
                d.name = stringOf(part);
                d.nextSibling = dirs[dir].firstChild;
                const auto added = static_cast<uint32_t>(dirs.size());
                dirs.push_back(d);
                dirs[dir].firstChild = added;
                found = children.emplace(std::make_pair(dir, part), added).first;
            }
            dir = found->second;
        }
        files.push_back({stringOf(path.substr(start)), dirs[dir].firstFile, static_cast<uint32_t>(c)});
        dirs[dir].firstFile = static_cast<uint32_t>(files.size() - 1);
    }
    ByteWriter out;
    out.Name(b.mountPoint);
    out.Int32(static_cast<int32_t>(dirs.size()));
    for (const Dir& d : dirs)
        out.Int32(static_cast<int32_t>(d.name))
            .Int32(static_cast<int32_t>(d.firstChild))
            .Int32(static_cast<int32_t>(d.nextSibling))
            .Int32(static_cast<int32_t>(d.firstFile));
    out.Int32(static_cast<int32_t>(files.size()));
    for (const File& f : files)
        out.Int32(static_cast<int32_t>(f.name)).Int32(static_cast<int32_t>(f.nextFile)).Int32(static_cast<int32_t>(f.userData));
    out.Int32(static_cast<int32_t>(strings.size()));
    for (const std::string& s : strings) out.Name(s);
    return out.Str();
}

}  // namespace

std::string Noise(std::size_t size, unsigned seed) {
    std::string out(size, '\0');
    std::mt19937 random(seed);
    for (auto& c : out) c = static_cast<char>(random() % 4 == 0 ? random() : 'k' + random() % 4);
    return out;
}

IoStoreChunkId ChunkIdOf(uint64_t id, uint8_t type) {
    IoStoreChunkId chunk;
    for (int i = 0; i < 8; ++i) chunk.bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(id >> (8 * i));
    chunk.bytes[11] = type;
    return chunk;
}

IoStoreBuilder::Files IoStoreBuilder::Build() const {
    Files out;
    const bool encrypted = cipher != Cipher::None;
    const Aes256Ctr ctr(key);
    std::vector<std::string> methodNames;
    auto methodIndex = [&](const std::string& name) -> uint8_t {
        if (name.empty()) return 0;
        auto found = std::find(methodNames.begin(), methodNames.end(), name);
        if (found == methodNames.end()) found = methodNames.insert(methodNames.end(), name);
        return static_cast<uint8_t>(found - methodNames.begin() + 1);
    };
    std::string ranges, blocks, metas;
    uint64_t address = 0;
    std::size_t blockCount = 0;
    auto partitionOf = [&](uint64_t partition) -> std::string& {
        while (out.partitions.size() <= partition) out.partitions.emplace_back();
        return out.partitions[static_cast<std::size_t>(partition)];
    };
    uint64_t partition = 0;
    for (const IoStoreBuilderChunk& chunk : chunks) {
        PutBig(ranges, address, 5);
        PutBig(ranges, chunk.data.size(), 5);
        for (std::size_t at = 0, n = 0; at < chunk.data.size(); at += blockSize, ++n) {
            const std::string raw = chunk.data.substr(at, blockSize);
            const std::string name = chunk.methods.empty() ? method : chunk.methods[std::min(n, chunk.methods.size() - 1)];
            std::string stored = name == "Zlib" ? ZlibCompress(raw) : name == "Oodle" ? OodleStandInEncode(raw) : raw;
            const std::size_t size = stored.size();
            if (encrypted) {
                stored.resize((size + 15) / 16 * 16, '\0');
                ctr.Apply(IvOf(blockCount), 0, reinterpret_cast<uint8_t*>(stored.data()), stored.size());
            }
            std::string* file = &partitionOf(partition);
            if (partitionSize != UINT64_MAX && file->size() + stored.size() > partitionSize)
                file = &partitionOf(++partition);
            const uint64_t offset = partition * (partitionSize == UINT64_MAX ? 0 : partitionSize) + file->size();
            *file += stored;
            file->resize((file->size() + 15) / 16 * 16, '\0');
            Put(blocks, offset, 5);
            Put(blocks, size, 3);
            Put(blocks, raw.size(), 3);
            blocks += static_cast<char>(methodIndex(name));
            ++blockCount;
        }
        address += (chunk.data.size() + blockSize - 1) / blockSize * blockSize;
        if (version >= 8) {
            const IoStoreHash hash = IoStoreChunkHash(chunk.data.data(), chunk.data.size());
            metas.append(reinterpret_cast<const char*>(hash.data()), hash.size());
            metas += std::string(1, '\0') + std::string(3, '\0');
        } else {
            metas += std::string(32, '\x5a') + std::string(1, '\0');
        }
    }
    partitionOf(0);
    const bool hasIndex = version >= 2 && indexed;
    std::string index = hasIndex ? DirectoryIndex(*this) : std::string();
    const std::size_t indexIv = blockCount;
    if (encrypted && !index.empty()) {
        index.resize((index.size() + 15) / 16 * 16, '\0');
        ctr.Apply(IvOf(indexIv), 0, reinterpret_cast<uint8_t*>(index.data()), index.size());
    }
    const std::size_t ivCount = encrypted ? blockCount + (index.empty() ? 0 : 1) : 0;

    // Seeds that place each chunk in its own slot directly: as many buckets
    // as it takes for no two chunks to share one.
    std::vector<int32_t> seeds;
    if (version >= 4 && !chunks.empty()) {
        for (std::size_t n = chunks.size();; ++n) {
            std::set<uint64_t> buckets;
            for (const auto& c : chunks) buckets.insert(IoStorePerfectHash(c.id, 0) % n);
            if (buckets.size() < chunks.size()) continue;
            seeds.assign(n, 0);
            for (std::size_t slot = 0; slot < chunks.size(); ++slot)
                seeds[IoStorePerfectHash(chunks[slot].id, 0) % n] = -static_cast<int32_t>(slot) - 1;
            break;
        }
    }

    std::string& toc = out.toc;
    toc = "-==--==--==--==-";
    toc += static_cast<char>(version);
    toc += std::string(3, '\0');
    Put(toc, 144, 4);
    Put(toc, chunks.size(), 4);
    Put(toc, blockCount, 4);
    Put(toc, 12, 4);
    Put(toc, methodNames.size(), 4);
    Put(toc, 32, 4);
    Put(toc, blockSize, 4);
    Put(toc, index.size(), 4);
    Put(toc, out.partitions.size(), 4);
    Put(toc, 0x1234, 8);
    toc += std::string(16, '\0');
    uint8_t flags = extraFlags;
    if (!methodNames.empty()) flags |= 1;
    if (encrypted) flags |= 2;
    if (withSignatures) flags |= 4;
    if (hasIndex) flags |= 8;
    if (onDemand) flags |= 16;
    toc += static_cast<char>(flags);
    toc += static_cast<char>(version >= 10 ? static_cast<uint8_t>(cipher) : 0);
    toc += std::string(2, '\0');
    Put(toc, seeds.size(), 4);
    Put(toc, partitionSize, 8);
    Put(toc, 0, 4);
    Put(toc, 0, 4);
    Put(toc, ivCount, 4);
    toc += std::string(36, '\0');
    for (const auto& c : chunks) toc.append(reinterpret_cast<const char*>(c.id.bytes.data()), 12);
    toc += ranges;
    for (const int32_t seed : seeds) Put(toc, static_cast<uint32_t>(seed), 4);
    toc += blocks;
    for (std::size_t i = 0; i < ivCount; ++i) {
        const AesCtrIv iv = IvOf(i);
        toc.append(reinterpret_cast<const char*>(iv.data()), iv.size());
    }
    for (const std::string& name : methodNames) {
        toc += name;
        toc += std::string(32 - name.size(), '\0');
    }
    if (withSignatures) {
        Put(toc, 16, 4);
        toc += std::string(32, '\x11');
        toc += std::string(20 * blockCount, '\x22');
    }
    toc += index;
    toc += metas;
    if (version == 6 && onDemand) toc += std::string(20 * (chunks.size() + blockCount), '\x33');
    return out;
}

std::string IoStoreBuilder::WriteTo(const std::string& folder, const std::string& base) const {
    const Files files = Build();
    for (std::size_t i = 0; i < files.partitions.size(); ++i)
        WriteWholeFile(folder + base + (i == 0 ? std::string(".ucas") : "_s" + std::to_string(i) + ".ucas"),
                       files.partitions[i]);
    WriteWholeFile(folder + base + ".utoc", files.toc);
    return folder + base + ".utoc";
}

}  // namespace pakmole::test
