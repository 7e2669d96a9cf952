// Tables of contents of every version, as our builder writes them, read back
// whole: chunks found by id, files named, bytes as written; damage refused
// with its reason and never a crash or an allocation the file cannot back.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <new>
#include <random>
#include <set>

#include "IoStoreBuilder.h"
#include "IoStoreReading.h"
#include "base/MemoryStream.h"
#include "pak/IoStoreError.h"
#include "pak/IoStoreInfo.h"
#include "pak/IoStorePerfectHash.h"
#include "pak/IoStoreVerify.h"
#include "tests/support/TestPaths.h"

namespace pakmole {
namespace {

using test::IoStoreBuilder;
using test::Noise;
using test::IoStoreBuilderChunk;

// A container of every shape a version allows: a chunk over several blocks,
// one of exactly a block, one of a byte, an empty one, an unnamed header.
IoStoreBuilder Contents(int version) {
    IoStoreBuilder b;
    b.version = version;
    const uint8_t headerType = version < 5 ? 10 : 6;
    b.chunks = {{"Maps/Level.umap", test::ChunkIdOf(0x1111, 1), Noise(200, 1), {}},
                {"Maps/Sub/Deep.uasset", test::ChunkIdOf(0x2222, 1), Noise(64, 2), {}},
                {"Root.uasset", test::ChunkIdOf(0x3333, 1), "x", {}},
                {"Maps/Empty.ubulk", test::ChunkIdOf(0x1111, 2), "", {}},
                {"", test::ChunkIdOf(0xABCD, headerType), Noise(90, 3), {}}};
    return b;
}

std::unique_ptr<IoStoreContainer> Open(const std::string& folder, const IoStoreBuilder& b,
                                       const std::optional<AesKey>& key = std::nullopt) {
    return OpenIoStore(b.WriteTo(folder, "Game"), key);
}

TEST(IoStoreToc, EveryVersionReadsBackAsWritten) {
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        IoStoreBuilder b = Contents(version);
        // What versions add and readers must step over.
        b.withSignatures = version % 2 == 1;
        b.onDemand = version == 6 || version == 7;
        b.method = version % 3 == 0 ? "Zlib" : "";
        test::TempFolder folder;
        const auto container = Open(folder.Path(), b);
        EXPECT_EQ(container->toc.version, version);
        ASSERT_EQ(container->toc.chunkIds.size(), b.chunks.size());
        for (std::size_t i = 0; i < b.chunks.size(); ++i)
            EXPECT_EQ(FindIoStoreChunk(container->toc, b.chunks[i].id), std::optional<std::size_t>(i));
        EXPECT_FALSE(FindIoStoreChunk(container->toc, test::ChunkIdOf(0x9999, 1)));

        const auto chunks = test::ReadIoStoreFiles(*container, IoStoreChunkFiles(*container));
        EXPECT_TRUE(chunks.failed.empty()) << chunks.failed.begin()->second;
        for (const auto& chunk : b.chunks) {
            const std::string name = "chunks/" + ChunkIdHex(chunk.id) + "." + ChunkTypeName(chunk.id.Type(), version);
            EXPECT_EQ(chunks.bytes.count(name) ? chunks.bytes.at(name) : "(missing)", chunk.data) << name;
        }
        EXPECT_TRUE(chunks.bytes.count("chunks/cdab" + std::string(18, '0') + std::string(version < 5 ? "0a" : "06") +
                                       ".ContainerHeader"));

        // The first version has no directory index: no names.
        const auto files = test::ReadIoStoreFiles(*container);
        std::map<std::string, std::string> expected;
        if (version >= 2) {
            for (const auto& chunk : b.chunks)
                if (!chunk.name.empty()) expected[chunk.name] = chunk.data;
            // Kept with backslashes, as a pak's mount point.
            std::string mountPoint = b.mountPoint;
            std::replace(mountPoint.begin(), mountPoint.end(), '/', '\\');
            EXPECT_EQ(container->index.mountPoint, mountPoint);
        }
        EXPECT_EQ(files.bytes, expected);
        EXPECT_TRUE(files.failed.empty());

        // Hashes are BLAKE3 from version 8 on; older ones are not checked.
        int told = 0;
        const IoStoreVerifySummary verified =
            VerifyIoStore(*container, nullptr, 1, [&](const IoStoreFile&, ChunkVerdict, const std::string&) { ++told; });
        EXPECT_EQ(verified.checkable, version >= 8);
        EXPECT_EQ(verified.matching, version >= 8 ? 5 : 0);
        EXPECT_EQ(told, verified.matching);
    }
}

TEST(IoStoreToc, UnknownFlagBitsAreTolerated) {
    IoStoreBuilder b = Contents(8);
    b.extraFlags = 0xC0;
    test::TempFolder folder;
    const auto container = Open(folder.Path(), b);
    const IoStoreInfo info = DescribeIoStore(*container);
    EXPECT_EQ(info.flagNames, (std::vector<std::string>{"Indexed", "0x40", "0x80"}));
    EXPECT_EQ(test::ReadIoStoreFiles(*container).bytes.size(), 4u);
}

std::string RealToc(const std::string& relative) {
    return test::ReadWholeFile(test::SharedPath("realpaks/iostore/" + relative));
}

std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const EIoStoreFormatError& e) {
        return e.what();
    }
    return "(read)";
}

void Poke(std::string& bytes, std::size_t at, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(IoStoreToc, DamagedHeadersSayWhatIsWrong) {
    const std::string real = RealToc("5.8-zlib/CUE4ParseFixtures-Minimal-Zlib-Windows.utoc");
    struct Case {
        std::size_t at;
        uint64_t value;
        int size;
        const char* message;
    };
    const Case cases[] = {
        {16, 11, 1, "IoStore version 11 is not supported"},
        {16, 200, 1, "IoStore version 200 is not supported"},
        {16, 0, 1, "its version is 0"},
        {0, 'x', 1, "is not the table of contents of an IoStore container"},
        {20, 128, 4, "its header size is 128"},
        {32, 16, 4, "its block entries are 16 bytes"},
        {24, 0xFFFFFFFF, 4, "the chunk ids run past its end"},
        {28, 0x7FFFFFFF, 4, "the compression blocks run past its end"},
        {36, 0xFFFFFFFF, 4, "the compression method names run past its end"},
        {40, 0xFFFFFFFF, 4, "the compression method names run past its end"},
        {48, 0xFFFFFFFF, 4, "the directory index runs past its end"},
        {84, 0xFFFFFFFF, 4, "the perfect hash seeds run past its end"},
        {96, 0xFFFFFFFF, 4, "the chunks without a perfect hash run past its end"},
        {88, 0, 8, "its partition size is 0"},
        {44, 0, 4, "its compression block size is 0"},
        {40, 0, 4, "its method names have no length"},
    };
    for (const Case& c : cases) {
        std::string bytes = real;
        Poke(bytes, c.at, c.value, c.size);
        const std::string message = Message([&] {
            ReadIoStoreToc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        });
        EXPECT_NE(message.find(c.message), std::string::npos) << "byte " << c.at << ": " << message;
    }
}

// Each prefix cuts a part the reader needs: the tables end at the file's end.
TEST(IoStoreToc, EveryPrefixOfARealTocIsRefused) {
    for (const char* file : {"5.8-zlib/CUE4ParseFixtures-Minimal-Zlib-Windows.utoc",
                             "6.0-ctr-oodle/CUE4ParseFixtures-Minimal-OodleEncrypted-Windows.utoc",
                             "5.8-global/global.utoc"}) {
        const std::string bytes = RealToc(file);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        EXPECT_NO_THROW(ReadIoStoreToc(data, bytes.size())) << file;
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            try {
                ReadIoStoreToc(data, size);
                ADD_FAILURE() << file << " read whole from " << size << " bytes";
            } catch (const EIoStoreFormatError&) {
            }
        }
    }
}

// Flipped bytes anywhere in a real table of contents: the container is
// opened or refused, each chunk planned or refused, never more memory than
// the file backs.
TEST(IoStoreToc, FlippedBytesAreReadOrRefused) {
    const std::string folder = "realpaks/iostore/6.0-zlib/";
    const std::string real = RealToc("6.0-zlib/CUE4ParseFixtures-Minimal-Zlib-Windows.utoc");
    const std::string data = test::ReadWholeFile(test::SharedPath(folder + "CUE4ParseFixtures-Minimal-Zlib-Windows.ucas"));
    std::mt19937 random(33);
    int opened = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = real;
        for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips)
            bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        try {
            IoStoreContainer container;
            container.toc = ReadIoStoreToc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            container.partitions.push_back(
                std::make_unique<TMemoryStream>(std::vector<unsigned char>(data.begin(), data.end())));
            OpenIoStoreIndex(container);
            ++opened;
            for (std::size_t chunk = 0; chunk < container.toc.chunkIds.size(); ++chunk) {
                try {
                    PlanIoStoreChunk(container, chunk, nullptr);
                } catch (const Exception&) {
                }
            }
            if (round % 50 == 0) test::ReadIoStoreFiles(container);
        } catch (const Exception&) {
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "round " << round << " asked for more memory than there is";
        }
    }
    // Most flips land in hashes and ids, which the reader takes as they are.
    EXPECT_GT(opened, 100);
}

}  // namespace
}  // namespace pakmole
