// An IoStore table of contents from a stranger: its header, chunk ids,
// ranges, hash seeds, blocks, method names and directory index read, its
// chunks found by id, and each named chunk planned, whatever the bytes say.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "pak/IoStoreContainer.h"
#include "pak/IoStoreInfo.h"
#include "pak/IoStorePerfectHash.h"
#include "pak/IoStorePlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace pakmole;
    try {
        IoStoreContainer container;
        container.toc = ReadIoStoreToc(data, size);
        OpenIoStoreIndex(container);
        DescribeIoStore(container);
        for (const IoStoreChunkId& id : container.toc.chunkIds) FindIoStoreChunk(container.toc, id);
        for (const IoStoreFile& file : container.index.files) {
            try {
                PlanIoStoreChunk(container, file.chunk, nullptr);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
