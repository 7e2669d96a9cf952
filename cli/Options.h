#pragma once
// The options the commands read, as the argument grammar (args/) gives
// them, and what the terminal decides about them.
#include "args/Invocation.h"

namespace pakmole::cli {

// Whether the progress line is drawn: on a terminal, unless -q.
bool ShowsProgress(bool quiet);

// The workers to use: the number given, or one per core.
unsigned WorkersOrCores(unsigned given);

}  // namespace pakmole::cli
