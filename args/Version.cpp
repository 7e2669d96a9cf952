#include "args/Version.h"

#include "base/Version.h"

namespace pakmole {

std::string VersionLine() { return std::string("pakmole ") + kVersion; }

}  // namespace pakmole
