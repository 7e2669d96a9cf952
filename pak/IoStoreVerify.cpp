#include "IoStoreVerify.h"

#include <algorithm>
#include <cstring>

#include "ExtractionEngine.h"
#include "IoStorePlan.h"
#include "LibdeflateBlockInflater.h"

namespace pakmole {
namespace {

// The hash-bearing metas came with version 8.
constexpr int kBlake3Version = 8;

// A chunk's bytes go into its hash rather than a file.
class HashingSink : public EntrySink {
public:
    explicit HashingSink(IoStoreHash& result) : result_(result) {}
    void Write(const unsigned char* data, std::size_t size) override { hasher_.Update(data, size); }
    void Commit() override { result_ = hasher_.Final(); }

private:
    IoStoreChunkHasher hasher_;
    IoStoreHash& result_;
};

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace

void HashIoStoreChunks(const IoStoreContainer& container, const std::vector<IoStoreFile>& files,
                       const OodleSource* oodle, unsigned workers,
                       const std::function<void(const IoStoreFile&, const IoStoreHash*, std::exception_ptr)>& done) {
    std::vector<IoStoreHash> hashes(files.size());
    // The item's path carries its place in the plan.
    IoStorePlan plan(container, files, oodle,
                     [&](const IoStoreFile& file) { return std::to_string(&file - plan.Files().data()); });
    LibdeflateBlockInflater inflater;
    ExtractionSettings settings;
    settings.workers = std::max(1u, workers);
    settings.inflater = &inflater;
    settings.key = container.decryptor.get();
    settings.open = [&](const ExtractionItem& item) {
        return std::make_unique<HashingSink>(hashes[std::stoul(item.path)]);
    };
    ExtractionHooks hooks;
    hooks.finished = [&](std::size_t at, bool, std::exception_ptr failure, uint64_t) {
        done(plan.Files()[at], failure ? nullptr : &hashes[at], failure);
    };
    RunExtraction(container.Sources(), plan, settings, hooks);
}

bool IoStoreHashesCheckable(const IoStoreToc& toc) { return toc.version >= kBlake3Version; }

IoStoreVerifySummary VerifyIoStore(const IoStoreContainer& container, const OodleSource* oodle, unsigned workers,
                                   const std::function<void(const IoStoreFile&, ChunkVerdict, const std::string& why)>& told) {
    IoStoreVerifySummary summary;
    const IoStoreToc& toc = container.toc;
    if (!IoStoreHashesCheckable(toc)) return summary;
    summary.checkable = true;
    std::vector<IoStoreFile> files = IoStoreChunkFiles(container);
    for (const IoStoreFile& named : container.index.files) files[named.chunk] = named;
    HashIoStoreChunks(container, files, oodle, workers,
                      [&](const IoStoreFile& file, const IoStoreHash* hash, std::exception_ptr failure) {
                          if (!hash) {
                              ++summary.unreadable;
                              told(file, ChunkVerdict::Unreadable, Describe(failure));
                          } else if (std::memcmp(hash->data(), toc.metas[file.chunk].hash.data(), hash->size()) == 0) {
                              ++summary.matching;
                              told(file, ChunkVerdict::Matches, {});
                          } else {
                              ++summary.differing;
                              told(file, ChunkVerdict::Differs, {});
                          }
                      });
    return summary;
}

}  // namespace pakmole
