#include "app/ParentConsole.h"

#include <windows.h>

namespace pakmole {

namespace {
HANDLE StandardStream(bool outputFirst) {
    const DWORD order[] = {outputFirst ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE,
                           outputFirst ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE};
    for (DWORD which : order) {
        HANDLE h = GetStdHandle(which);
        if (h && h != INVALID_HANDLE_VALUE) return h;
    }
    return nullptr;
}

void WriteTo(HANDLE out, const std::string& line) {
    if (!out) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
}  // namespace

void* ParentConsole::Stream(bool outputFirst) {
    HANDLE out = StandardStream(outputFirst);
    // Attaching sets the standard handles to the console's. (Opening
    // "CONOUT$" instead, with no console to attach to, brings Wine 8 down.)
    if (!out && !triedToAttach_) {
        triedToAttach_ = true;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) out = StandardStream(outputFirst);
    }
    return out;
}

void ParentConsole::WriteLine(const std::string& line) { WriteTo(Stream(false), line); }

void ParentConsole::WriteOutputLine(const std::string& line) { WriteTo(Stream(true), line); }

}  // namespace pakmole
