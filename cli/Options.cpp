#include "Options.h"

#include <unistd.h>

#include <thread>

namespace pakmole::cli {

unsigned WorkersOrCores(unsigned given) {
    if (given) return given;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? cores : 1;
}

bool ShowsProgress(bool quiet) { return !quiet && isatty(STDERR_FILENO) != 0; }

}  // namespace pakmole::cli
