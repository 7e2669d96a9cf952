#pragma once
// A chunk's id in an IoStore container: 12 bytes, a 64-bit id, a 16-bit
// index, a pad byte and the chunk's type. The types are numbered one way by
// the engine's 4.x containers (table of contents up to version 4) and
// another by later ones.
#include <array>
#include <cstdint>
#include <string>

namespace pakmole {

struct IoStoreChunkId {
    std::array<uint8_t, 12> bytes{};

    uint64_t Id() const;
    uint8_t Type() const { return bytes[11]; }
    bool operator==(const IoStoreChunkId&) const = default;
};

// The 12 bytes in 24 lowercase hex digits, as they lie in the file.
std::string ChunkIdHex(const IoStoreChunkId& id);

// The type's name for a container of this table-of-contents version
// ("ExportBundleData", "BulkData", "ContainerHeader"...; "Type17" when the
// number names none).
std::string ChunkTypeName(uint8_t type, int tocVersion);

}  // namespace pakmole
