// The engine-made containers under ../shared/realpaks/iostore: every named
// file of the plain ones as listed (size and SHA-1), the Oodle ones listed
// whole and refused per file naming the codec, the encrypted ones opened by
// their key only, the perfect hash and its overflow list, and each chunk's
// BLAKE3 against its meta.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "IoStoreReading.h"
#include "base/Sha1.h"
#include "base/FileSystem.h"
#include "pak/Destinations.h"
#include "pak/IoStoreError.h"
#include "pak/OutputPath.h"
#include "pak/IoStoreInfo.h"
#include "pak/IoStorePerfectHash.h"
#include "pak/IoStoreVerify.h"
#include "pak/OodleLibrary.h"
#include "tests/support/OodleStandInPaks.h"
#include "tests/support/RealPaks.h"
#include "tests/support/TestPaths.h"

namespace pakmole {
namespace {

const char kMinimal58[] = "5.8-uncompressed/CUE4ParseFixtures-Minimal-Uncompressed-Windows.utoc";
const char kZlib58[] = "5.8-zlib/CUE4ParseFixtures-Minimal-Zlib-Windows.utoc";
const char kZlib60[] = "6.0-zlib/CUE4ParseFixtures-Minimal-Zlib-Windows.utoc";
const char kEcb58[] = "5.8-ecb-oodle/CUE4ParseFixtures-Minimal-OodleEncrypted-Windows.utoc";
const char kCtr60[] = "6.0-ctr-oodle/CUE4ParseFixtures-Minimal-OodleEncrypted-Windows.utoc";
const char kPartitioned58[] = "5.8-partitioned-oodle/CUE4ParseFixtures-Minimal-OodlePartitioned-Windows.utoc";
const char kGlobal58[] = "5.8-global/global.utoc";
const char kPatchBase[] = "5.8-patch/CUE4ParseFixtures-PatchBase.utoc";
const char kPatch[] = "5.8-patch/CUE4ParseFixtures-PatchBase_0_P.utoc";

std::string Real(const std::string& relative) { return test::SharedPath("realpaks/iostore/" + relative); }

AesKey FixtureKey() {
    AesKey key;
    const std::string ascii = "CUE4ParseFixtureAESKey0123456789";
    std::copy(ascii.begin(), ascii.end(), key.bytes.begin());
    return key;
}

struct Listed {
    std::string mountPoint;
    std::map<std::string, std::pair<std::size_t, std::string>> files;  // name -> size, SHA-1
};

Listed ReadList(const std::string& tsv) {
    Listed listed;
    std::istringstream in(test::ReadWholeFile(Real(tsv)));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# mount point ", 0) == 0) {
            // Kept with backslashes, as a pak's mount point.
            listed.mountPoint = line.substr(14);
            std::replace(listed.mountPoint.begin(), listed.mountPoint.end(), '/', '\\');
        }
        if (line.empty() || line[0] == '#') continue;
        const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        listed.files[line.substr(0, tab1)] = {std::stoul(line.substr(tab1 + 1, tab2 - tab1 - 1)), line.substr(tab2 + 1)};
    }
    return listed;
}

std::set<std::string> NamesOf(const IoStoreContainer& container) {
    std::set<std::string> names;
    for (const auto& file : container.index.files) names.insert(ReadableName(file));
    return names;
}

std::set<std::string> NamesOf(const Listed& listed) {
    std::set<std::string> names;
    for (const auto& [name, file] : listed.files) names.insert(name);
    return names;
}

TEST(IoStoreReal, PlainContainersGiveEveryFileAsListed) {
    const std::pair<const char*, const char*> containers[] = {
        {kMinimal58, "files-5.8.tsv"}, {kZlib58, "files-5.8.tsv"}, {kZlib60, "files-6.0.tsv"},
        {kPatchBase, "files-5.8-patch-base.tsv"}, {kPatch, "files-5.8-patch-p.tsv"}};
    for (const auto& [utoc, tsv] : containers) {
        SCOPED_TRACE(utoc);
        const Listed listed = ReadList(tsv);
        const auto container = OpenIoStore(Real(utoc), std::nullopt);
        EXPECT_EQ(container->index.mountPoint, listed.mountPoint);
        for (unsigned workers : {1u, 2u}) {
            const auto read = test::ReadIoStoreFiles(*container, nullptr, workers);
            EXPECT_TRUE(read.failed.empty()) << read.failed.begin()->first << ": " << read.failed.begin()->second;
            std::map<std::string, std::pair<std::size_t, std::string>> got;
            for (const auto& [name, bytes] : read.bytes) got[name] = {bytes.size(), Sha1Hex(Sha1(bytes.data(), bytes.size()))};
            EXPECT_EQ(got, listed.files);
        }
    }
}

TEST(IoStoreReal, TheGlobalContainerHasOneUnnamedScriptObjectsChunk) {
    const auto container = OpenIoStore(Real(kGlobal58), std::nullopt);
    EXPECT_TRUE(container->index.files.empty());
    const auto chunks = IoStoreChunkFiles(*container);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(ReadableName(chunks[0]), "chunks/" + std::string(22, '0') + "05.ScriptObjects");
    const auto read = test::ReadIoStoreFiles(*container, chunks);
    ASSERT_EQ(read.bytes.size(), 1u);
    EXPECT_EQ(read.bytes.begin()->second.size(), container->toc.ranges[0].length);
    EXPECT_GT(read.bytes.begin()->second.size(), 2000000u);
}

TEST(IoStoreReal, ThePerfectHashFindsEveryChunkOverflowListIncluded) {
    for (const char* utoc : {kMinimal58, kZlib58, kZlib60, kEcb58, kCtr60, kPartitioned58, kGlobal58, kPatchBase, kPatch}) {
        TFileStream file(Real(utoc), FileMode::OpenRead);
        const IoStoreToc toc = ReadIoStoreToc(file);
        for (std::size_t i = 0; i < toc.chunkIds.size(); ++i)
            EXPECT_EQ(FindIoStoreChunk(toc, toc.chunkIds[i]), std::optional<std::size_t>(i)) << utoc << " chunk " << i;
        if (utoc == kZlib60) {
            EXPECT_EQ(toc.unhashedChunks.size(), 4u);
            for (const int32_t chunk : toc.unhashedChunks)
                EXPECT_EQ(FindIoStoreChunk(toc, toc.chunkIds.at(static_cast<std::size_t>(chunk))),
                          std::optional<std::size_t>(chunk));
        }
    }
}

TEST(IoStoreReal, InfoSaysWhatTheContainerIs) {
    const auto partitioned = OpenIoStore(Real(kPartitioned58), std::nullopt);
    const IoStoreInfo info = DescribeIoStore(*partitioned);
    EXPECT_EQ(info.tocVersion, 8);
    EXPECT_EQ(info.flagNames, (std::vector<std::string>{"Compressed", "Indexed"}));
    EXPECT_EQ(info.encryption, "none");
    EXPECT_EQ(info.partitions, 5u);
    EXPECT_EQ(info.partitionSize, 0x40000u);
    EXPECT_EQ(info.methods, std::vector<std::string>{"Oodle"});
    EXPECT_EQ(info.chunks, 112u);
    EXPECT_EQ(info.files, 111u);
    EXPECT_EQ(info.mountPoint, "..\\..\\..\\CUE4ParseFixtures\\Content\\Fixtures\\");
    EXPECT_TRUE(partitioned->toc.UsesOodle());
    // Stored and compressed bytes of one chunk: the stored container's
    // blocks take what the chunk holds, the zlib one's less.
    const auto stored = OpenIoStore(Real(kMinimal58), std::nullopt);
    const auto zlib = OpenIoStore(Real(kZlib58), std::nullopt);
    EXPECT_FALSE(zlib->toc.UsesOodle());
    const std::size_t big = stored->index.files.front().chunk;
    EXPECT_EQ(stored->toc.StoredBytes(big), stored->toc.ranges[big].length);
    uint64_t storedTotal = 0, zlibTotal = 0;
    for (std::size_t chunk = 0; chunk < 112; ++chunk) {
        storedTotal += stored->toc.StoredBytes(chunk);
        zlibTotal += zlib->toc.StoredBytes(chunk);
    }
    EXPECT_EQ(storedTotal, DescribeIoStore(*stored).uncompressedBytes);
    EXPECT_LT(zlibTotal, storedTotal / 2);
    const auto ctr = OpenIoStore(Real(kCtr60), FixtureKey());
    EXPECT_EQ(DescribeIoStore(*ctr).tocVersion, 10);
    EXPECT_EQ(DescribeIoStore(*ctr).encryption, "AES-256-CTR");
    EXPECT_EQ(DescribeIoStore(*OpenIoStore(Real(kEcb58), FixtureKey())).encryption, "AES-256-ECB");
}

// Without the game's Oodle library the names are all there, and every file
// (each starts with an Oodle block) fails naming the codec; nothing half
// written. The container header, stored raw, still reads and matches.
TEST(IoStoreReal, OodleContainersListEveryFileAndFailNamingTheCodec) {
    const OodleSource none{nullptr, "no Oodle library was found"};
    const std::pair<const char*, const char*> containers[] = {
        {kPartitioned58, "files-5.8.tsv"}, {kEcb58, "files-5.8.tsv"}, {kCtr60, "files-6.0.tsv"}};
    for (const auto& [utoc, tsv] : containers) {
        SCOPED_TRACE(utoc);
        const auto container = OpenIoStore(Real(utoc), FixtureKey());
        EXPECT_EQ(NamesOf(*container), NamesOf(ReadList(tsv)));
        const auto read = test::ReadIoStoreFiles(*container, &none);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_EQ(read.failed.size(), 111u);
        for (const auto& [name, why] : read.failed)
            EXPECT_EQ(why, "compressed with Oodle, which only the game's Oodle library decodes: no Oodle library was found")
                << name;
        int matching = 0;
        VerifyIoStore(*container, &none, 1, [&](const IoStoreFile& file, ChunkVerdict verdict, const std::string&) {
            if (verdict == ChunkVerdict::Matches) {
                ++matching;
                EXPECT_EQ(ReadableName(file).substr(ReadableName(file).size() - 16), ".ContainerHeader");
            }
        });
        EXPECT_EQ(matching, 1);
    }
}

// Blocks lie in partitions by their offset: the piece names the partition's
// file and the place in it, where an Oodle block starts. (The stand-in
// library only lets Oodle blocks be planned; none is decoded.)
TEST(IoStoreReal, APartitionedChunkIsReadFromItsPartitionsFile) {
    const auto container = OpenIoStore(Real(kPartitioned58), std::nullopt);
    ASSERT_EQ(container->partitionPaths.size(), 5u);
    EXPECT_EQ(container->partitionPaths[2], Real("5.8-partitioned-oodle/CUE4ParseFixtures-Minimal-OodlePartitioned-Windows_s2.ucas"));
    const OodleLibrary standIn(test::OodleStandInPath());
    const OodleSource planOnly{&standIn, {}};
    int inSecond = 0;
    for (const auto& file : container->index.files) {
        const ExtractionItem item = PlanIoStoreChunk(*container, file.chunk, &planOnly);
        for (const Piece& piece : item.pieces) {
            if (piece.source != 2) continue;
            ++inSecond;
            EXPECT_LE(piece.at + piece.readLength, container->partitions[2]->Size());
            if (piece.method != PieceMethod::Oodle) continue;
            unsigned char first = 0;
            container->partitions[2]->SetPosition(piece.at);
            container->partitions[2]->ReadBuffer(&first, 1);
            EXPECT_EQ(first, 0x8C) << ReadableName(file) << " block " << piece.number;
        }
    }
    EXPECT_GT(inSecond, 0);
}

TEST(IoStoreReal, EncryptedContainersOpenWithTheirKeyOnly) {
    AesKey wrong = FixtureKey();
    wrong.bytes[0] ^= 0x20;
    for (const char* utoc : {kEcb58, kCtr60}) {
        SCOPED_TRACE(utoc);
        for (const auto& [key, message] :
             {std::pair{std::optional<AesKey>(), "the container is encrypted; a key is needed"},
              std::pair{std::optional<AesKey>(wrong), "the key does not open this container"},
              std::pair{std::optional<AesKey>(AesKey{}), "the key does not open this container"}}) {
            try {
                OpenIoStore(Real(utoc), key);
                ADD_FAILURE() << "opened";
            } catch (const EIoStoreKeyError& e) {
                EXPECT_EQ(std::string(e.what()), message);
            }
        }
        EXPECT_EQ(OpenIoStore(Real(utoc), FixtureKey())->index.files.size(), 111u);
    }
}

// Decrypted with the key, each block of the ECB container holds the bytes of
// the same block of its unencrypted Oodle sibling (the partitioned one), but
// for the container header's, which holds each container's own id.
TEST(IoStoreReal, DecryptedBlocksEqualThePlainSiblings) {
    const auto encrypted = OpenIoStore(Real(kEcb58), FixtureKey());
    const auto plain = OpenIoStore(Real(kPartitioned58), std::nullopt);
    ASSERT_EQ(encrypted->toc.blocks.size(), plain->toc.blocks.size());
    auto rawBlock = [](const IoStoreContainer& container, std::size_t at) {
        const IoStoreBlock& block = container.toc.blocks[at];
        const uint64_t size = container.toc.encryption == Cipher::None ? block.compressedSize
                                                                       : (block.compressedSize + 15) / 16 * 16;
        TStream& file = *container.partitions[block.offset / container.toc.partitionSize];
        std::string bytes(size, '\0');
        file.SetPosition(static_cast<int64_t>(block.offset % container.toc.partitionSize));
        file.ReadBuffer(bytes.data(), bytes.size());
        if (container.decryptor)
            container.decryptor->Decrypt(container.toc.encryption,
                                         container.toc.ivs.empty() ? AesCtrIv{} : container.toc.ivs[at], 0,
                                         reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
        bytes.resize(block.compressedSize);
        return bytes;
    };
    std::vector<bool> headerBlock(plain->toc.blocks.size());
    for (std::size_t chunk = 0; chunk < plain->toc.chunkIds.size(); ++chunk) {
        if (plain->toc.chunkIds[chunk].Type() != 6) continue;
        const IoStoreRange range = plain->toc.ranges[chunk];
        for (uint64_t at = range.offset; at < range.offset + range.length; at += plain->toc.blockSize)
            headerBlock.at(at / plain->toc.blockSize) = true;
    }
    int compared = 0;
    for (std::size_t at = 0; at < plain->toc.blocks.size(); ++at) {
        if (headerBlock[at]) continue;
        EXPECT_TRUE(rawBlock(*encrypted, at) == rawBlock(*plain, at)) << "block " << at;
        ++compared;
    }
    EXPECT_EQ(compared, 134);
    // Counter mode has no plain sibling here: its Oodle blocks, decrypted,
    // start as Oodle blocks do.
    const auto ctr = OpenIoStore(Real(kCtr60), FixtureKey());
    int oodleBlocks = 0;
    for (std::size_t at = 0; at < ctr->toc.blocks.size(); ++at) {
        if (ctr->toc.blocks[at].method == 0) continue;
        ++oodleBlocks;
        EXPECT_EQ(rawBlock(*ctr, at).substr(0, 2), "\x8C\x06") << "block " << at;
    }
    EXPECT_GT(oodleBlocks, 100);
}

// Every chunk's BLAKE3 matches its meta; one byte changed in a .ucas is
// found, and named.
TEST(IoStoreReal, VerifyFindsOneFlippedByte) {
    const auto whole = VerifyIoStore(*OpenIoStore(Real(kZlib58), std::nullopt), nullptr, 2,
                                     [](const IoStoreFile& file, ChunkVerdict verdict, const std::string& why) {
                                         EXPECT_EQ(verdict, ChunkVerdict::Matches) << ReadableName(file) << " " << why;
                                     });
    EXPECT_TRUE(whole.checkable);
    EXPECT_EQ(whole.matching, 112);

    // A byte in the middle of the file named Properties/DA_AllProperties.uasset,
    // in a copy of the stored container.
    const auto original = OpenIoStore(Real(kMinimal58), std::nullopt);
    std::size_t target = original->toc.chunkIds.size();
    for (const auto& file : original->index.files)
        if (ReadableName(file) == "Properties/DA_AllProperties.uasset") target = file.chunk;
    ASSERT_LT(target, original->toc.chunkIds.size());
    const IoStoreRange range = original->toc.ranges[target];
    const IoStoreBlock& block = original->toc.blocks[range.offset / original->toc.blockSize];
    test::TempFolder folder;
    const std::string base = "CUE4ParseFixtures-Minimal-Uncompressed-Windows";
    std::string data = test::ReadWholeFile(Real("5.8-uncompressed/" + base + ".ucas"));
    data[block.offset + range.length / 2] ^= 0x01;
    test::WriteWholeFile(folder / (base + ".ucas"), data);
    test::WriteWholeFile(folder / (base + ".utoc"), test::ReadWholeFile(Real(kMinimal58)));
    std::vector<std::string> differing;
    const auto flipped = VerifyIoStore(*OpenIoStore(folder / (base + ".utoc"), std::nullopt), nullptr, 1,
                                       [&](const IoStoreFile& file, ChunkVerdict verdict, const std::string&) {
                                           if (verdict != ChunkVerdict::Matches) differing.push_back(ReadableName(file));
                                       });
    EXPECT_EQ(differing, std::vector<std::string>{"Properties/DA_AllProperties.uasset"});
    EXPECT_EQ(flipped.matching, 111);
}

// Files go where Destinations puts them (the same rule as pak entries), by
// the engine's own file sink; the container's own files are never written.
TEST(IoStoreReal, FilesAreWrittenUnderTheMountPoint) {
    test::TempFolder folder;
    const auto container = OpenIoStore(Real(kPatch), std::nullopt);
    const std::string output = folder.Path() + ToHostPath(ContainedMountPoint(container->index.mountPoint));
    Destinations destinations(output, container->identities);
    IoStorePlan plan(*container, nullptr, [&](const IoStoreFile& file) -> std::optional<std::string> {
        return destinations.PathOf(file.name, HostNameOf(file.name, file.hasWideName ? &file.wideName : nullptr));
    });
    LibdeflateBlockInflater inflater;
    ExtractionSettings settings;
    settings.inflater = &inflater;
    int failures = 0;
    ExtractionHooks hooks;
    hooks.finished = [&](std::size_t, bool, std::exception_ptr failure, uint64_t) { failures += failure != nullptr; };
    RunExtraction(container->Sources(), plan, settings, hooks);
    EXPECT_EQ(failures, 0);
    const std::string written =
        test::ReadWholeFile(folder / test::HostSeparators("CUE4ParseFixtures/Content/PatchFixtures/DA_PatchTarget.uasset"));
    EXPECT_EQ(written.size(), 714u);
    EXPECT_EQ(Sha1Hex(Sha1(written.data(), written.size())), "b7715d73e082f71fdc5a252e3d2ed479d6959af2");

    Destinations over(ExtractFilePath(Real(kPatch)), container->identities);
    EXPECT_THROW(over.PathOf("CUE4ParseFixtures-PatchBase_0_P.ucas", "CUE4ParseFixtures-PatchBase_0_P.ucas"), Exception);
    EXPECT_THROW(destinations.PathOf("..\\up.uasset", "../up.uasset"), Exception);
}

}  // namespace
}  // namespace pakmole
