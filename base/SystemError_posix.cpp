#include <cerrno>
#include <cstring>

#include "SystemError.h"

namespace pakmole {

std::string LastSystemErrorMessage() { return std::strerror(errno); }

}  // namespace pakmole
