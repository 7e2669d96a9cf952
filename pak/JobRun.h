#pragma once
// What every extraction job does once its archive is opened and planned:
// the engine run with the job's settings, each finished item counted in the
// summary and told to the host.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ExtractionItem.h"
#include "JobHost.h"
#include "PakJob.h"
#include "base/Stream.h"

namespace pakmole {

class PakDecryptor;

// nameOf gives an item's name as people read it (for failures).
void RunJobPlan(ExtractionPlan& plan, const std::vector<TStream*>& sources, const PakDecryptor* key, JobHost& host,
                const PakJobOptions& options, const std::function<std::string(std::size_t)>& nameOf,
                JobSummary& summary);

// Writes a file list beside the archive (<archive>_filelist.txt) and notes
// it in the summary.
void SaveFileList(const std::string& archivePath, const std::string& list, JobSummary& summary);

// Whether the path names an IoStore container's table of contents (".utoc").
bool IsIoStoreToc(const std::string& path);

}  // namespace pakmole
