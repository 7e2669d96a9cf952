#include "IoStoreJob.h"

#include <memory>

#include "Destinations.h"
#include "FileList.h"
#include "IoStoreContainer.h"
#include "IoStoreError.h"
#include "IoStorePlan.h"
#include "JobRun.h"
#include "OodleSearch.h"
#include "OutputPath.h"
#include "base/FileSystem.h"

namespace pakmole {
namespace {

// A key that is missing or does not open the container makes the job ask
// the host, until the host gives up (the window asks the user; a script is
// never asked).
std::unique_ptr<IoStoreContainer> OpenForJob(const std::string& tocPath, JobHost& host, const PakJobOptions& options) {
    std::optional<AesKey> key = options.key;
    for (;;) {
        try {
            return OpenIoStore(tocPath, key, FileMode::OpenReadExclusive);
        } catch (const EIoStoreKeyError&) {
            std::optional<AesKey> asked = host.AskForKey(tocPath);
            if (!asked) throw;
            key = asked;
        }
    }
}

std::vector<IoStoreFile> FilesOf(const IoStoreContainer& container, const PakJobOptions& options) {
    return options.chunks ? IoStoreChunkFiles(container) : container.index.files;
}

JobSummary Extract(const std::string& tocPath, JobHost& host, const PakJobOptions& options) {
    JobSummary summary;
    const std::unique_ptr<IoStoreContainer> container = OpenForJob(tocPath, host, options);
    const std::string& mountPoint = container->index.mountPoint;
    summary.outputFolder = options.outputRoot.empty()
                               ? ExtractFilePath(tocPath) + ToHostPath(RelativeMountPoint(mountPoint))
                               : options.outputRoot + ToHostPath(ContainedMountPoint(mountPoint));
    OodleSearch oodleSearch;
    OodleSource oodle;
    if (container->toc.UsesOodle()) {
        oodleSearch = FindOodleLibrary(tocPath, options.oodlePath);
        oodle = {oodleSearch.library.get(), oodleSearch.unavailable};
    }
    Destinations destinations(summary.outputFolder, container->identities);
    auto wanted = [&](const IoStoreFile& file) { return !options.select || options.select(file.name); };
    IoStorePlan plan(*container, FilesOf(*container, options), &oodle,
                     [&](const IoStoreFile& file) -> std::optional<std::string> {
                         if (!wanted(file)) return std::nullopt;
                         return destinations.PathOf(file.name,
                                                    HostNameOf(file.name, file.hasWideName ? &file.wideName : nullptr));
                     });
    for (const IoStoreFile& file : plan.Files()) summary.selected += wanted(file);
    summary.nothingSelected = options.select && !plan.Files().empty() && summary.selected == 0;
    RunJobPlan(plan, container->Sources(), container->decryptor.get(), host, options,
               [&](std::size_t at) { return ReadableName(plan.Files()[at]); }, summary);
    return summary;
}

JobSummary WriteFileList(const std::string& tocPath, JobHost& host, const PakJobOptions& options) {
    JobSummary summary;
    std::string list = kFileListHeader;
    {
        const std::unique_ptr<IoStoreContainer> container = OpenForJob(tocPath, host, options);
        const IoStoreToc& toc = container->toc;
        const std::vector<IoStoreFile> files = FilesOf(*container, options);
        host.SetProgressMax(static_cast<int32_t>(files.size()));
        for (const IoStoreFile& file : files) {
            const IoStoreRange& range = toc.ranges.at(file.chunk);
            AppendFileListRow(list, ++summary.entries, file.name, static_cast<int64_t>(range.offset),
                              static_cast<int64_t>(toc.StoredBytes(file.chunk)), static_cast<int64_t>(range.length));
            host.StepProgress();
            host.ProcessMessages();
        }
        summary.selected = summary.entries;
    }
    SaveFileList(tocPath, list, summary);
    return summary;
}

}  // namespace

JobSummary RunIoStoreJob(const std::string& tocPath, JobHost& host, const PakJobOptions& options) {
    return options.listMode ? WriteFileList(tocPath, host, options) : Extract(tocPath, host, options);
}

}  // namespace pakmole
