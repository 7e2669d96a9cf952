#pragma once
#include <string>

#include "pak/PakJob.h"

namespace pakmole::cli {

// Runs the job and tells the terminal how it went: the progress line (when
// showProgress), the count line on stdout, each failed entry on stderr.
// Returns the exit status.
int ReportJob(const std::string& pakPath, PakJobOptions options, bool showProgress);

}  // namespace pakmole::cli
