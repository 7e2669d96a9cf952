#pragma once
// Where an item's bytes go as they are decoded: by default a file streamed
// under a temporary name beside its target and renamed into place when
// complete, so that a file appears whole or not at all.
#include <cstdint>
#include <memory>
#include <string>

#include "base/FileStream.h"

namespace pakmole {

class EntrySink {
public:
    virtual ~EntrySink() = default;
    virtual void Write(const unsigned char* data, std::size_t size) = 0;
    // Every byte was written: whatever is still buffered goes out, and a
    // failure to do so raises.
    virtual void Close() {}
    // Puts the complete item at its place. Without it nothing is left behind.
    virtual void Commit() = 0;
};

class StreamingFileSink : public EntrySink {
public:
    explicit StreamingFileSink(std::string path);
    ~StreamingFileSink() override;
    void Write(const unsigned char* data, std::size_t size) override;
    void Close() override;
    void Commit() override;

    // The temporary name beside path: short, so that it fits wherever the
    // final name does, and unique to the process and the item.
    static std::string TemporaryName(const std::string& path);

private:
    std::string path_;
    std::string temporary_;
    std::unique_ptr<TFileStream> file_;
    bool committed_ = false;
};

}  // namespace pakmole
