#pragma once
// The hash a container's chunk meta records from table-of-contents version 8
// on: the first 20 bytes of the BLAKE3 hash of the chunk's uncompressed
// bytes. Computed by BLAKE3's own C implementation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pakmole {

using IoStoreHash = std::array<uint8_t, 20>;

// Streaming: Update as often as needed, then Final once.
class IoStoreChunkHasher {
public:
    IoStoreChunkHasher();
    ~IoStoreChunkHasher();
    IoStoreChunkHasher(const IoStoreChunkHasher&) = delete;
    IoStoreChunkHasher& operator=(const IoStoreChunkHasher&) = delete;

    void Update(const void* data, std::size_t size);
    IoStoreHash Final() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

IoStoreHash IoStoreChunkHash(const void* data, std::size_t size);

}  // namespace pakmole
