#include "args/Version.h"

namespace pakmole {

// PAKMOLE_VERSION is the project's version, set by the build.
std::string VersionLine() { return "pakmole " PAKMOLE_VERSION; }

}  // namespace pakmole
