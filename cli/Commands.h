#pragma once
// The command line's commands. The classic form, "pakmole [--aes-key KEY]
// <pak>" and "pakmole [--aes-key KEY] -filelist <pak>", runs the same job as
// the window's batch mode; the named commands look into a pak without
// touching it (info, list, verify) or extract part of it (extract).
#include <cstdio>

#include "Options.h"
#include "args/Forms.h"

namespace pakmole::cli {

enum ExitStatus { kAllExtracted = 0, kSomeFailed = 1, kUnreadable = 2 };

struct Command {
    Form form;
    // Runs on the options the grammar read, a pak among them.
    int (*run)(const Options& options);
    // What the command does, for its --help between the synopsis and the
    // options.
    const char* about;
};

extern const Command kClassicCommand;
extern const Command kInfoCommand;
extern const Command kListCommand;
extern const Command kExtractCommand;
extern const Command kVerifyCommand;

// The whole usage: every form's synopsis, the classic form's prose and options.
void PrintUsage(std::FILE* to);

}  // namespace pakmole::cli
