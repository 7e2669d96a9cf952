#pragma once
// info, list and verify on an IoStore container (a ".utoc" named in place
// of a pak): they read it and write nothing.
#include "Options.h"

namespace pakmole::cli {

int RunIoStoreInfo(const Options& options);
int RunIoStoreList(const Options& options);
int RunIoStoreVerify(const Options& options);

}  // namespace pakmole::cli
