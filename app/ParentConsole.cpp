#include "app/ParentConsole.h"

#include <windows.h>

namespace pakmole {

namespace {
HANDLE StandardStream(ParentConsole::Stream preferred) {
    const bool errorsFirst = preferred == ParentConsole::Stream::Errors;
    for (DWORD which : {errorsFirst ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE,
                        errorsFirst ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE}) {
        HANDLE h = GetStdHandle(which);
        if (h && h != INVALID_HANDLE_VALUE) return h;
    }
    return nullptr;
}
}  // namespace

void* ParentConsole::Output(Stream preferred) {
    HANDLE output = StandardStream(preferred);
    // Attaching sets the standard handles to the console's. (Opening
    // "CONOUT$" instead, with no console to attach to, brings Wine 8 down.)
    if (!output && !attached_) {
        attached_ = true;
        if (AttachConsole(ATTACH_PARENT_PROCESS)) output = StandardStream(preferred);
    }
    return output;
}

void ParentConsole::WriteLine(const std::string& line, Stream to) {
    HANDLE out = Output(to);
    if (!out) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace pakmole
