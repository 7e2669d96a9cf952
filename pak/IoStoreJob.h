#pragma once
// The extraction and file-list job on an IoStore container: its named files
// (or, asked for, every chunk) through the one engine, under the mount point
// as for paks; the container is never renamed.
#include <string>

#include "JobHost.h"
#include "PakJob.h"

namespace pakmole {

// Raises the platform's file-open error, EIoStoreFormatError for what is no
// readable container (a partition file missing, named), and
// EIoStoreKeyError when its key is missing or wrong and the host gives none.
JobSummary RunIoStoreJob(const std::string& tocPath, JobHost& host, const PakJobOptions& options);

}  // namespace pakmole
