#include "JobRun.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "ExtractionEngine.h"
#include "FileList.h"
#include "LibdeflateBlockInflater.h"
#include "base/FileStream.h"

namespace pakmole {
namespace {

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Not enough memory for this entry.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace

void RunJobPlan(ExtractionPlan& plan, const std::vector<TStream*>& sources, const PakDecryptor* key, JobHost& host,
                const PakJobOptions& options, const std::function<std::string(std::size_t)>& nameOf,
                JobSummary& summary) {
    LibdeflateBlockInflater libdeflate;
    ExtractionSettings settings;
    settings.workers = std::max(1u, options.workers);
    settings.inflater = options.inflater ? options.inflater : &libdeflate;
    settings.key = key;
    uint64_t shownOfItem = 0;  // bytes of the current item told to the host already
    ExtractionHooks hooks;
    hooks.afterPiece = [&](uint64_t bytes) {
        shownOfItem += bytes;
        host.BytesWritten(bytes);
        host.ProcessMessages();
    };
    hooks.finished = [&](std::size_t at, bool skipped, std::exception_ptr failure, uint64_t written) {
        if (failure) {
            summary.failed.push_back({nameOf(at), Describe(failure)});
        } else if (!skipped) {
            summary.bytesWritten += written;
            if (written > shownOfItem) host.BytesWritten(written - shownOfItem);
        }
        shownOfItem = 0;
        ++summary.entries;
        host.StepProgress();
        host.ProcessMessages();
    };
    host.SetProgressMax(static_cast<int32_t>(plan.Count()));
    RunExtraction(sources, plan, settings, hooks);
}

void SaveFileList(const std::string& archivePath, const std::string& list, JobSummary& summary) {
    summary.writtenFile = archivePath + kFileListSuffix;
    TFileStream file(summary.writtenFile, FileMode::Create);
    file.WriteBuffer(list.data(), list.size());
    file.Close();
    summary.bytesWritten = list.size();
}

bool IsIoStoreToc(const std::string& path) {
    if (path.size() < 5) return false;
    std::string extension = path.substr(path.size() - 5);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".utoc";
}

}  // namespace pakmole
