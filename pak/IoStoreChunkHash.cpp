#include "IoStoreChunkHash.h"

#include <blake3.h>

namespace pakmole {

struct IoStoreChunkHasher::State {
    blake3_hasher hasher;
};

IoStoreChunkHasher::IoStoreChunkHasher() : state_(std::make_unique<State>()) { blake3_hasher_init(&state_->hasher); }

IoStoreChunkHasher::~IoStoreChunkHasher() = default;

void IoStoreChunkHasher::Update(const void* data, std::size_t size) {
    if (size) blake3_hasher_update(&state_->hasher, data, size);
}

IoStoreHash IoStoreChunkHasher::Final() const {
    IoStoreHash hash{};
    blake3_hasher_finalize(&state_->hasher, hash.data(), hash.size());
    return hash;
}

IoStoreHash IoStoreChunkHash(const void* data, std::size_t size) {
    IoStoreChunkHasher hasher;
    hasher.Update(data, size);
    return hasher.Final();
}

}  // namespace pakmole
