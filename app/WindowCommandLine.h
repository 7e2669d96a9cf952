#pragma once
// The window program's command line, read by the argument grammar that the
// native command line shares (args/): "pakmole.exe [--aes-key KEY]
// [--oodle PATH] [-filelist] [<pak file>]", or --version or --help.
#include <optional>
#include <string>

#include "args/Invocation.h"

namespace pakmole {

// The options and the pak of the program's arguments. Raises UsageError on
// a word the grammar refuses, pakmole::Exception on a key that is no key.
Options ReadWindowCommandLine();

// The text that --version or --help asks for instead of the window; nullopt
// for any other command line (one that breaks the grammar too: the window's
// batch job reports that, as it reports a pak it cannot open).
std::optional<std::string> InformationAsked();

}  // namespace pakmole
