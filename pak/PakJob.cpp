#include "PakJob.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Destinations.h"
#include "IoStoreJob.h"
#include "JobRun.h"
#include "FileList.h"
#include "KeyCheck.h"
#include "OodleSearch.h"
#include "OpenedPak.h"
#include "OutputPath.h"
#include "PakFormatError.h"
#include "PakPlan.h"
#include "base/Exceptions.h"
#include "base/FileSystem.h"

namespace pakmole {
namespace {

bool AnyEncrypted(const PakIndex& index) {
    return std::any_of(index.entries.begin(), index.entries.end(),
                       [](const PakEntry& entry) { return entry.encrypted && !entry.deleted; });
}

// The pak opened for the job. An encrypted index that the key given (or
// none) does not open makes the job ask the host for one, until the host
// gives up (the window asks the user; a script is never asked). For
// extraction the key must also open the entries: one that does not is
// refused the same way, before anything is written; encrypted entries under
// a plain index make the window ask once (without a key they fail one by one).
struct JobPak {
    JobPak(const std::string& pakPath, JobHost& host, const PakJobOptions& options, bool checkEntryKey) {
        std::optional<AesKey> key = options.key;
        bool askedForEntries = false;
        for (;;) {
            try {
                // The file is let go first: it is opened without sharing.
                pak.reset();
                pak = std::make_unique<OpenedPak>(pakPath, key, FileMode::OpenReadExclusive);
                if (!checkEntryKey) return;
                if (!pak->decryptor) {
                    if (askedForEntries || !AnyEncrypted(pak->index)) return;
                    askedForEntries = true;
                    key = host.AskForKey(pakPath);
                    if (!key) return;
                    continue;
                }
                keyCheck = CheckKey(pak->file, pak->index, *pak->decryptor);
                if (keyCheck == KeyCheck::DoesNotOpen) throw EPakKeyError(EPakKeyError::Kind::Wrong);
                return;
            } catch (const EPakKeyError&) {
                std::optional<AesKey> asked = host.AskForKey(pakPath);
                if (!asked) throw;
                key = asked;
            }
        }
    }

    std::unique_ptr<OpenedPak> pak;
    KeyCheck keyCheck = KeyCheck::NotNeeded;
};

// The entry's path under the output folder, its folders made; raises when
// the entry cannot be written there or, encrypted, cannot be read.
std::string PathOf(Destinations& destinations, const PakEntry& entry, bool haveKey) {
    const std::string path =
        destinations.Check(entry.name, HostNameOf(entry.name, entry.hasWideName ? &entry.wideName : nullptr));
    RequireKeyFor(entry, haveKey);
    return destinations.Claim(path);
}

// The container whose table of contents lies beside the pak under its name
// (Game.pak: Game.utoc), or "".
std::string CompanionContainer(const std::string& pakPath) {
    const std::size_t dot = pakPath.rfind('.');
    if (dot == std::string::npos || dot < ExtractFilePath(pakPath).size()) return {};
    const std::string container = pakPath.substr(0, dot) + ".utoc";
    return FileExists(container) ? container : std::string();
}

JobSummary Extract(const std::string& pakPath, JobHost& host, const PakJobOptions& options) {
    JobSummary summary;
    std::string damage;
    {
        JobPak job(pakPath, host, options, true);
        OpenedPak& pak = *job.pak;
        const PakIndex& index = pak.index;
        damage = index.damage;
        if (job.keyCheck == KeyCheck::CouldNotCheck) {
            summary.keyUnchecked = true;
            host.Warn(kKeyNotChecked);
        }
        summary.outputFolder = options.outputRoot.empty()
                                   ? ExtractFilePath(pakPath) + ToHostPath(RelativeMountPoint(index.mountPoint))
                                   : options.outputRoot + ToHostPath(ContainedMountPoint(index.mountPoint));
        // Only a pak with Oodle entries makes the game's library be looked for.
        OodleSearch oodleSearch;
        OodleSource oodle;
        if (UsesOodle(index)) {
            oodleSearch = FindOodleLibrary(pakPath, options.oodlePath);
            oodle = {oodleSearch.library.get(), oodleSearch.unavailable};
        }
        Destinations destinations(summary.outputFolder, {pak.file.Identity()});
        PakPlan plan(pak.file, index, pak.decryptor != nullptr, &oodle,
                     [&](const PakEntry& entry) -> std::optional<std::string> {
                         if (options.select && !options.select(entry.name)) return std::nullopt;
                         return PathOf(destinations, entry, pak.decryptor != nullptr);
                     });
        int32_t writable = 0;
        for (const PakEntry& entry : index.entries) {
            if (entry.deleted) continue;
            ++writable;
            if (!options.select || options.select(entry.name)) ++summary.selected;
        }
        summary.nothingSelected = options.select && writable > 0 && summary.selected == 0;

        RunJobPlan(plan, {&pak.file}, pak.decryptor.get(), host, options,
                   [&](std::size_t at) { return ReadableName(index.entries[at]); }, summary);
    }
    // A walk cut short by a damaged index is not a finished job: the archive
    // keeps its name so it can be looked at again.
    if (!damage.empty()) throw EPakFormatError(damage);
    // A UE5 pak holds only configuration and the like beside the container of
    // its name, which holds the rest: that one goes in the same job, and the
    // pak keeps its name, as the game needs it to mount the container.
    if (const std::string container = CompanionContainer(pakPath); !container.empty()) {
        summary.companion = container;
        JobSummary rest;
        try {
            rest = RunIoStoreJob(container, host, options);
        } catch (const std::exception& e) {
            // The pak's files stand; the container is one more thing that failed.
            rest.failed.push_back({container.substr(ExtractFilePath(container).size()), e.what()});
        }
        summary.entries += rest.entries;
        summary.selected += rest.selected;
        summary.failed.insert(summary.failed.end(), rest.failed.begin(), rest.failed.end());
        summary.bytesWritten += rest.bytesWritten;
        summary.nothingSelected = summary.nothingSelected && rest.nothingSelected;
        return summary;
    }
    // The rename makes the game load the loose files instead; with a file
    // missing it would lose that file, so the archive stays as it is.
    summary.renames = options.renameWhenComplete;
    if (options.renameWhenComplete && summary.AllExtracted())
        summary.renamed = RenameFile(pakPath, pakPath + "_unpacked.bak");
    return summary;
}

JobSummary WriteFileList(const std::string& pakPath, JobHost& host, const PakJobOptions& options) {
    JobSummary summary;
    std::string damage;
    std::string list = kFileListHeader;
    {
        JobPak job(pakPath, host, options, false);
        const PakIndex& index = job.pak->index;
        damage = index.damage;
        host.SetProgressMax(static_cast<int32_t>(index.entries.size()));
        for (const PakEntry& entry : index.entries) {
            AppendFileListRow(list, ++summary.entries, entry);
            host.StepProgress();
            host.ProcessMessages();
        }
        summary.selected = summary.entries;
    }
    // The rows read before a damaged record are still written.
    SaveFileList(pakPath, list, summary);
    if (!damage.empty()) throw EPakFormatError(damage);
    return summary;
}

}  // namespace

JobSummary RunPakJob(const std::string& pakPath, JobHost& host, const PakJobOptions& options) {
    if (IsIoStoreToc(pakPath)) return RunIoStoreJob(pakPath, host, options);
    return options.listMode ? WriteFileList(pakPath, host, options) : Extract(pakPath, host, options);
}

JobExitStatus ExitStatusOf(const JobSummary& summary) {
    if (summary.nothingSelected) return kJobNotDone;
    return summary.AllExtracted() ? kJobAllDone : kJobSomeFailed;
}

std::string CompletionMessage(const JobSummary& summary) {
    std::string message = "DONE!";
    if (summary.keyUnchecked) message += "\r\nThe key could not be checked.";
    if (!summary.companion.empty())
        message += "\r\nIts container " + summary.companion.substr(ExtractFilePath(summary.companion).size()) +
                   " was extracted too; the pak keeps its name.";
    if (!summary.failed.empty()) message += "\r\n" + FailedCountMessage(summary);
    return message;
}

std::string FailedCountMessage(const JobSummary& summary) {
    return std::to_string(summary.failed.size()) + " of " + std::to_string(summary.entries) +
           " entries could not be extracted.\r\nThe archive keeps its name.";
}

}  // namespace pakmole
