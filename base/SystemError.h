#pragma once
// The platform's text for a system error (errno, or a Windows error code).
#include <cstdint>
#include <string>

namespace pakmole {
#ifdef _WIN32
std::string SystemErrorMessage(uint32_t code);
#endif
// The text of the last failed system call of this thread.
std::string LastSystemErrorMessage();
}  // namespace pakmole
