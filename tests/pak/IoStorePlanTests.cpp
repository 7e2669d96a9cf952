// A container's chunks through the extraction engine: each block decoded by
// its own codec, counter-mode blocks and index decrypted, partitions read as
// separate files, a chunk cut from inside its blocks, and block tables that
// point where they may not refused for their chunk alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

#include "IoStoreBuilder.h"
#include "IoStoreReading.h"
#include "base/MemoryStream.h"
#include "pak/IoStoreError.h"
#include "pak/IoStoreInfo.h"
#include "pak/OodleLibrary.h"
#include "tests/support/OodleStandInPaks.h"
#include "tests/support/TestPaths.h"

namespace pakmole {
namespace {

using test::IoStoreBuilder;
using test::Noise;

TEST(IoStorePlan, EachBlockDecodesByItsOwnCodec) {
    IoStoreBuilder b;
    b.chunks = {{"Mixed.uasset", test::ChunkIdOf(1, 1), Noise(300, 1), {"Zlib", "", "Oodle", "Zlib", ""}},
                {"Zlib.uasset", test::ChunkIdOf(2, 1), Noise(130, 2), {"Zlib"}},
                {"Lz4.uasset", test::ChunkIdOf(3, 1), Noise(100, 3), {"", "LZ4"}},
                {"Oodle.ubulk", test::ChunkIdOf(3, 2), Noise(150, 4), {"Oodle"}}};
    test::TempFolder folder;
    const auto container = OpenIoStore(b.WriteTo(folder.Path(), "Game"), std::nullopt);
    const OodleLibrary standIn(test::OodleStandInPath());
    const OodleSource withOodle{&standIn, {}};
    for (unsigned workers : {1u, 3u}) {
        const auto read = test::ReadIoStoreFiles(*container, &withOodle, workers);
        EXPECT_EQ(read.bytes.at("Mixed.uasset"), b.chunks[0].data);
        EXPECT_EQ(read.bytes.at("Zlib.uasset"), b.chunks[1].data);
        EXPECT_EQ(read.bytes.at("Oodle.ubulk"), b.chunks[3].data);
        EXPECT_EQ(read.failed, (std::map<std::string, std::string>{
                                   {"Lz4.uasset", "compressed with LZ4, which Pakmole cannot inflate"}}));
    }
    const OodleSource none{nullptr, "no library beside the game"};
    const auto read = test::ReadIoStoreFiles(*container, &none);
    EXPECT_EQ(read.bytes.size(), 1u);
    EXPECT_EQ(read.failed.at("Oodle.ubulk"),
              "compressed with Oodle, which only the game's Oodle library decodes: no library beside the game");
    EXPECT_EQ(read.failed.at("Mixed.uasset"), read.failed.at("Oodle.ubulk"));
}

TEST(IoStorePlan, CounterModeOpensWithItsKeyOnly) {
    IoStoreBuilder b;
    b.version = 10;
    b.cipher = Cipher::AesCtr;
    b.key.bytes.fill(0x42);
    b.method = "Zlib";
    b.chunks = {{"Content/A.uasset", test::ChunkIdOf(1, 1), Noise(250, 5), {"Zlib", ""}},
                {"Content/B.uasset", test::ChunkIdOf(2, 1), Noise(33, 6), {""}},
                {"", test::ChunkIdOf(9, 6), Noise(40, 7), {""}}};
    test::TempFolder folder;
    const std::string toc = b.WriteTo(folder.Path(), "Game");
    const auto container = OpenIoStore(toc, b.key);
    EXPECT_EQ(DescribeIoStore(*container).encryption, "AES-256-CTR");
    const auto read = test::ReadIoStoreFiles(*container);
    EXPECT_EQ(read.bytes, (std::map<std::string, std::string>{{"Content/A.uasset", b.chunks[0].data},
                                                               {"Content/B.uasset", b.chunks[1].data}}));
    AesKey wrong = b.key;
    wrong.bytes[31] ^= 1;
    // Without a directory index only a chunk's hash tells a wrong key.
    IoStoreBuilder unindexed = b;
    unindexed.indexed = false;
    const std::string unindexedToc = unindexed.WriteTo(folder.Path(), "Unindexed");
    EXPECT_EQ(OpenIoStore(unindexedToc, b.key)->toc.chunkIds.size(), 3u);
    for (const std::string& path : {toc, unindexedToc}) {
        for (const auto& [key, kind] : {std::pair{std::optional<AesKey>(), EIoStoreKeyError::Kind::Missing},
                                        std::pair{std::optional<AesKey>(wrong), EIoStoreKeyError::Kind::Wrong}}) {
            try {
                OpenIoStore(path, key);
                ADD_FAILURE() << path << " opened";
            } catch (const EIoStoreKeyError& e) {
                EXPECT_EQ(e.kind(), kind) << path << ": " << e.what();
            }
        }
    }
}

TEST(IoStorePlan, PartitionsAreReadAsTheirOwnFiles) {
    IoStoreBuilder b;
    b.partitionSize = 256;
    for (int i = 0; i < 8; ++i)
        b.chunks.push_back({"P/" + std::to_string(i) + ".ubulk", test::ChunkIdOf(100 + i, 2), Noise(150, 10 + i), {}});
    test::TempFolder folder;
    const std::string toc = b.WriteTo(folder.Path(), "Game");
    auto container = OpenIoStore(toc, std::nullopt);
    ASSERT_GE(container->partitions.size(), 4u);
    EXPECT_EQ(container->partitionPaths[2], folder / "Game_s2.ucas");
    const ExtractionItem last = PlanIoStoreChunk(*container, 7, nullptr);
    EXPECT_EQ(last.pieces.back().source, container->partitions.size() - 1);
    const auto read = test::ReadIoStoreFiles(*container);
    EXPECT_EQ(read.bytes.size(), 8u);
    for (const auto& chunk : b.chunks) EXPECT_EQ(read.bytes.at(chunk.name), chunk.data) << chunk.name;

    container.reset();  // Windows deletes no file that is open
    ASSERT_EQ(std::remove((folder / "Game_s2.ucas").c_str()), 0);
    try {
        OpenIoStore(toc, std::nullopt);
        ADD_FAILURE() << "opened without a partition";
    } catch (const EIoStoreFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Game_s2.ucas"), std::string::npos) << e.what();
    }
}

// A container held in memory, its table of contents made by hand: one
// partition of stored blocks of 64 bytes.
struct HandMade {
    HandMade() {
        container.toc.version = 8;
        container.toc.blockSize = 64;
        container.toc.methodNames = {"Zlib", "Zstd"};
        for (uint64_t at = 0; at < data.size(); at += 64)
            container.toc.blocks.push_back({at, static_cast<uint32_t>(std::min<uint64_t>(64, data.size() - at)),
                                            static_cast<uint32_t>(std::min<uint64_t>(64, data.size() - at)), 0});
        container.partitions.push_back(std::make_unique<TMemoryStream>(std::vector<unsigned char>(data.begin(), data.end())));
    }
    std::string Read(IoStoreRange range) {
        container.toc.ranges = {range};
        container.toc.chunkIds.resize(1);
        IoStoreFile file;
        file.name = "c";
        const auto read = test::ReadIoStoreFiles(container, {file});
        return read.bytes.count("c") ? read.bytes.at("c") : "failed: " + read.failed.at("c");
    }
    std::string data = Noise(300, 20);
    IoStoreContainer container;
};

TEST(IoStorePlan, AChunkIsCutFromInsideItsBlocks) {
    HandMade made;
    EXPECT_EQ(made.Read({5, 100}), made.data.substr(5, 100));
    EXPECT_EQ(made.Read({64, 64}), made.data.substr(64, 64));
    EXPECT_EQ(made.Read({70, 3}), made.data.substr(70, 3));
    EXPECT_EQ(made.Read({0, 300}), made.data);
    EXPECT_EQ(made.Read({299, 1}), made.data.substr(299, 1));
}

TEST(IoStorePlan, BlockTablesThatPointAstrayFailTheirChunk) {
    struct Case {
        const char* what;
        std::function<void(IoStoreToc&)> damage;
        IoStoreRange range;
        const char* message;
    };
    const Case cases[] = {
        {"past the block table", [](IoStoreToc&) {}, {0, 400}, "lies past the container's compression blocks"},
        {"a partition it lacks", [](IoStoreToc& toc) { toc.partitionSize = 128; toc.partitionCount = 3; },
         {256, 40}, "lies in partition 2, which the container does not have"},
        {"across a partition's end", [](IoStoreToc& toc) { toc.partitionSize = 100; toc.blocks[1].offset = 50; },
         {64, 10}, "runs past its partition"},
        {"a stored block short of its data", [](IoStoreToc& toc) { toc.blocks[0].compressedSize = 10; },
         {0, 20}, "is stored but shorter than its data"},
        {"past the file", [](IoStoreToc& toc) { toc.blocks[4].offset = 290; }, {256, 44}, "Stream read error"},
        {"a method the table lacks", [](IoStoreToc& toc) { toc.blocks[0].method = 3; }, {0, 10},
         "names method 3, which the container's table of contents does not list"},
        {"a codec Pakmole lacks", [](IoStoreToc& toc) { toc.blocks[0].method = 2; }, {0, 10},
         "compressed with Zstd, which Pakmole cannot inflate"},
        {"a block shorter than the chunk needs", [](IoStoreToc& toc) { toc.blocks[1].uncompressedSize = 30; },
         {0, 128}, "ends early: 94 of 128 bytes"},
    };
    for (const Case& c : cases) {
        HandMade made;
        c.damage(made.container.toc);
        const std::string result = made.Read(c.range);
        EXPECT_NE(result.find(c.message), std::string::npos) << c.what << ": " << result;
    }
}

// Files that all name one chunk: a few are written (a chunk may have more
// than one name), the rest refused, so a small table cannot make the same
// blocks decode without end.
TEST(IoStorePlan, BlocksSharedByManyFilesAreRefused) {
    HandMade made;
    made.container.toc.ranges = {{0, 300}};
    made.container.toc.chunkIds.resize(1);
    std::vector<IoStoreFile> files(50);
    for (std::size_t i = 0; i < files.size(); ++i) files[i].name = "name" + std::to_string(i);
    const auto read = test::ReadIoStoreFiles(made.container, files);
    EXPECT_EQ(read.bytes.size(), 4u);
    EXPECT_EQ(read.failed.size(), 46u);
    EXPECT_EQ(read.failed.begin()->second, "The container's chunks share their compression blocks too often.");
}

}  // namespace
}  // namespace pakmole
