#include "EntrySink.h"

#include <atomic>

#include "base/Exceptions.h"
#include "base/FileSystem.h"
#include "base/SystemError.h"

namespace pakmole {
namespace {
// Two items of one name may be on their way at once.
std::atomic<unsigned> counter{0};
}  // namespace

std::string StreamingFileSink::TemporaryName(const std::string& path) {
    return ExtractFilePath(path) + ".pakmole" + std::to_string(CurrentProcessId()) + "-" + std::to_string(++counter) +
           ".part";
}

StreamingFileSink::StreamingFileSink(std::string path)
    : path_(std::move(path)),
      temporary_(TemporaryName(path_)),
      file_(std::make_unique<TFileStream>(temporary_, FileMode::Create)) {}

StreamingFileSink::~StreamingFileSink() {
    if (committed_) return;
    file_.reset();
    RemoveFile(temporary_);
}

void StreamingFileSink::Write(const unsigned char* data, std::size_t size) { file_->WriteBuffer(data, size); }

void StreamingFileSink::Close() {
    if (file_) file_->Close();
}

void StreamingFileSink::Commit() {
    Close();
    if (!MoveFileReplacing(temporary_, path_)) {
        const std::string reason = LastSystemErrorMessage();
        throw FileCreateError(path_, "The finished file could not be put in place: " + reason);
    }
    committed_ = true;
}

}  // namespace pakmole
