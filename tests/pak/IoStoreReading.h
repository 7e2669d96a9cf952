#pragma once
// Reads a container's files into memory through the extraction engine, as
// the tests check them: each file's bytes, or why it failed.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pak/ExtractionEngine.h"
#include "pak/IoStoreContainer.h"
#include "pak/IoStorePlan.h"
#include "pak/LibdeflateBlockInflater.h"

namespace pakmole::test {

struct IoStoreRead {
    std::map<std::string, std::string> bytes;   // readable name -> bytes
    std::map<std::string, std::string> failed;  // readable name -> reason
};

class MemorySink : public EntrySink {
public:
    explicit MemorySink(std::string& into) : into_(into) {}
    void Write(const unsigned char* data, std::size_t size) override { bytes_.append(reinterpret_cast<const char*>(data), size); }
    void Commit() override { into_ = std::move(bytes_); }

private:
    std::string& into_;
    std::string bytes_;
};

inline IoStoreRead ReadIoStoreFiles(const IoStoreContainer& container, const std::vector<IoStoreFile>& files,
                                    const OodleSource* oodle = nullptr, unsigned workers = 1) {
    IoStoreRead read;
    std::vector<std::string> bytes(files.size());
    IoStorePlan plan(container, files, oodle,
                     [&](const IoStoreFile& file) { return std::to_string(&file - plan.Files().data()); });
    LibdeflateBlockInflater inflater;
    ExtractionSettings settings;
    settings.workers = workers;
    settings.inflater = &inflater;
    settings.key = container.decryptor.get();
    settings.open = [&](const ExtractionItem& item) { return std::make_unique<MemorySink>(bytes[std::stoul(item.path)]); };
    ExtractionHooks hooks;
    hooks.finished = [&](std::size_t at, bool, std::exception_ptr failure, uint64_t) {
        const std::string name = ReadableName(plan.Files()[at]);
        if (!failure) {
            read.bytes[name] = bytes[at];
            return;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            read.failed[name] = e.what();
        }
    };
    RunExtraction(container.Sources(), plan, settings, hooks);
    return read;
}

inline IoStoreRead ReadIoStoreFiles(const IoStoreContainer& container, const OodleSource* oodle = nullptr,
                                    unsigned workers = 1) {
    return ReadIoStoreFiles(container, container.index.files, oodle, workers);
}

}  // namespace pakmole::test
