#pragma once
#include <string>

namespace pakmole {

// "pakmole 0.5.0": what --version prints, in both front ends.
std::string VersionLine();

}  // namespace pakmole
