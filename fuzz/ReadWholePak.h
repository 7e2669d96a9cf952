#pragma once
// What the pak fuzzer does with one input, shared with the regression test
// of its findings: footer, index (plain and, with a fixed key, decrypted),
// the file-list rows, and every entry's data read and inflated within its
// recorded size, whatever its name, through the extraction engine.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "pak/ExtractionEngine.h"
#include "pak/FileList.h"
#include "pak/LibdeflateBlockInflater.h"
#include "pak/PakDecryptor.h"
#include "pak/PakIndex.h"
#include "pak/PakPlan.h"

namespace pakmole::fuzz {

// An entry's bytes kept in memory; told to done when complete.
class MemoryEntry : public EntrySink {
public:
    MemoryEntry(std::size_t index, std::function<void(std::size_t, std::string&)> done)
        : index_(index), done_(std::move(done)) {}
    void Write(const unsigned char* data, std::size_t size) override {
        bytes_.append(reinterpret_cast<const char*>(data), size);
    }
    void Commit() override {
        if (done_) done_(index_, bytes_);
    }

private:
    std::size_t index_;
    std::function<void(std::size_t, std::string&)> done_;
    std::string bytes_;
};

// Reads every entry of the pak (on the calling thread) into memory: kept
// gets each complete entry's bytes, failed each failure.
inline void ReadEveryEntry(TStream& pak, const PakIndex& index, const PakDecryptor* key, BlockInflater& inflater,
                           const std::function<void(const PakEntry&, std::string&)>& kept,
                           const std::function<void(const PakEntry&, std::exception_ptr)>& failed) {
    // Its position in the index stands in for its path.
    PakPlan plan(pak, index, key != nullptr, nullptr,
                 [&](const PakEntry& entry) { return std::to_string(&entry - index.entries.data()); });
    ExtractionSettings settings;
    settings.inflater = &inflater;
    settings.key = key;
    settings.open = [&](const ExtractionItem& item) {
        return std::make_unique<MemoryEntry>(std::stoul(item.path), [&](std::size_t at, std::string& bytes) {
            if (kept) kept(index.entries[at], bytes);
        });
    };
    ExtractionHooks hooks;
    hooks.finished = [&](std::size_t at, bool, std::exception_ptr failure, uint64_t) {
        if (failure && failed) failed(index.entries[at], failure);
    };
    RunExtraction({&pak}, plan, settings, hooks);
}

inline void ReadWholePak(const uint8_t* data, std::size_t size) {
    static const PakDecryptor key(ParseAesKey("lNJbw660IOC+kU7cnVQ1oeqrXyhk4J6UAZrCBbcnp94="));
    TMemoryStream pak(std::vector<unsigned char>(data, data + size));
    for (const PakDecryptor* withKey : {static_cast<const PakDecryptor*>(nullptr), &key}) {
        try {
            const PakIndex index = ReadPakIndex(pak, "fuzz.pak", withKey);
            std::string list = kFileListHeader;
            int32_t n = 0;
            for (const PakEntry& entry : index.entries) AppendFileListRow(list, ++n, entry);
            LibdeflateBlockInflater inflater;
            ReadEveryEntry(pak, index, withKey, inflater, nullptr, nullptr);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace pakmole::fuzz
