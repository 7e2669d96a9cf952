// pakmole: unpacks an Unreal Engine pak file next to itself, or writes the
// list of its entries, from a terminal; plus info, list, extract and verify
// commands for modders and scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "args/ArgumentParser.h"
#include "args/UsageText.h"
#include "args/Version.h"
#include "base/FileSystem.h"

namespace pakmole::cli {
namespace {

const Command* const kCommands[] = {&kClassicCommand, &kInfoCommand, &kListCommand, &kExtractCommand,
                                    &kVerifyCommand};

const Command& CommandOf(Form form) {
    for (const Command* command : kCommands)
        if (command->form == form) return *command;
    return kClassicCommand;
}

void PrintHelp(const Command& command, std::FILE* to) {
    if (command.form == Form::Classic)
        PrintUsage(to);
    else
        std::fputs(CommandUsage(command.form, command.about).c_str(), to);
}

int Run(const std::vector<std::string>& words) {
    Invocation invocation;
    try {
        invocation = ParseCommandLine(words, FileExists);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kUnreadable;
    }
    const Options& options = invocation.options;
    const Command& command = CommandOf(invocation.form);
    if (options.version) {
        std::printf("%s\n", VersionLine().c_str());
        return kAllExtracted;
    }
    if (options.help) {
        PrintHelp(command, stdout);
        return kAllExtracted;
    }
    if (options.pak.empty()) {
        PrintHelp(command, stderr);
        return kUnreadable;
    }
    return command.run(options);
}

}  // namespace
}  // namespace pakmole::cli

int main(int argc, char** argv) { return pakmole::cli::Run({argv + 1, argv + argc}); }
