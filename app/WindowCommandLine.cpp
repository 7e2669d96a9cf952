#include "app/WindowCommandLine.h"

#include <vector>

#include "args/ArgumentParser.h"
#include "args/UsageText.h"
#include "args/Version.h"
#include "ui/CommandLine.h"

namespace pakmole {

namespace {

const char kAbout[] =
    "Without a pak file, the window waits for one to be picked and unpacked.\n"
    "With one, it unpacks it as its \"Unpack\" button does, into a folder tree next\n"
    "to it (archive folder + mount point + entry name), and renames it to\n"
    "<pak file>_unpacked.bak when every entry was written; with -filelist it writes\n"
    "the tab-separated list of its entries to <pak file>_filelist.txt instead.\n"
    "Such a job shows no message and closes the window; what went wrong is said\n"
    "on the console it was started from. Words after the pak file that are no\n"
    "options are left alone.\n"
    "\n"
    "Exit status: 0 every entry extracted, 1 some entries failed, 2 the job could\n"
    "not be done or the command line was wrong.\n";

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> words;
    for (int i = 1; i <= ParamCount(); ++i) words.push_back(ParamStr(i));
    return words;
}

}  // namespace

Options ReadWindowCommandLine() { return ParseArguments(Form::Window, ProgramArguments()); }

std::optional<std::string> InformationAsked() {
    Options options;
    try {
        options = ReadWindowCommandLine();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (options.version) return VersionLine();
    if (options.help) {
        std::string usage = CommandUsage(Form::Window, kAbout);
        usage.pop_back();  // the console's line ends it
        return usage;
    }
    return std::nullopt;
}

}  // namespace pakmole
