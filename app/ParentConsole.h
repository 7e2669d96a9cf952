#pragma once
// Lines for whoever started the program from a command line. A script that
// redirected the output hands its handles down (so does Wine started from a
// Linux shell: they are the shell's own streams); a console window hands down
// nothing, so the program attaches to it.
#include <string>

namespace pakmole {

class ParentConsole {
public:
    // Messages go to standard error, answers a script reads (the version) to
    // standard output; each to the other stream when only that one is there.
    enum class Stream { Errors, Output };
    // Writes the line and a line break to the stream; without either stream,
    // the line is dropped.
    void WriteLine(const std::string& line, Stream to = Stream::Errors);
    // Whether anyone reads the lines: false for a program started from the
    // desktop (a pak dropped on it, a shortcut), which has no streams and no
    // console to attach to.
    bool Present() { return Output(Stream::Errors) != nullptr; }

private:
    void* Output(Stream preferred);

    bool attached_ = false;
};

}  // namespace pakmole
