#pragma once
// A container's chunks as items for the extraction engine: each chunk's
// range of the uncompressed address space cut from the compression blocks
// that hold it, each block a piece with its own codec (compressed containers
// store some blocks as they are), its partition, and its cipher.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ExtractionItem.h"
#include "IoStoreContainer.h"
#include "PakPlan.h"

namespace pakmole {

// The chunk as an item without its path. Raises when it cannot be read: a
// block outside the block table, a partition or file, a codec Pakmole
// lacks ("compressed with LZ4, which Pakmole cannot inflate"), Oodle
// without the game's library (oodle says why there is none).
ExtractionItem PlanIoStoreChunk(const IoStoreContainer& container, std::size_t chunk, const OodleSource* oodle);

// Every chunk as a file of its own, named by its id and type:
// "chunks\<24 hex digits>.<type>" (the container header, script objects and
// other chunks no name reaches among them).
std::vector<IoStoreFile> IoStoreChunkFiles(const IoStoreContainer& container);

// The container's named files (or, given, other files of its chunks, such as
// IoStoreChunkFiles) as a plan. destination gives a file's output path, or
// nullopt to skip it; raising fails the file.
class IoStorePlan : public ExtractionPlan {
public:
    using Destination = std::function<std::optional<std::string>(const IoStoreFile&)>;
    IoStorePlan(const IoStoreContainer& container, const OodleSource* oodle, Destination destination)
        : IoStorePlan(container, container.index.files, oodle, std::move(destination)) {}
    IoStorePlan(const IoStoreContainer& container, std::vector<IoStoreFile> files, const OodleSource* oodle,
                Destination destination)
        : container_(container),
          files_(std::move(files)),
          blockUses_(container.toc.blocks.size()),
          oodle_(oodle),
          destination_(std::move(destination)) {}

    std::size_t Count() const override { return files_.size(); }
    ExtractionItem Item(std::size_t at) override;
    // The files in plan order: the engine's index is one of them.
    const std::vector<IoStoreFile>& Files() const { return files_; }

private:
    const IoStoreContainer& container_;
    std::vector<IoStoreFile> files_;
    // How many items each block went into so far: chunks do not share
    // blocks, so a table that makes them share many is refused before one
    // small file decodes the same blocks over and over.
    std::vector<uint8_t> blockUses_;
    const OodleSource* oodle_;
    Destination destination_;
};

}  // namespace pakmole
