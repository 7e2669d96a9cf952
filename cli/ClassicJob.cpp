// "pakmole <pak>" and "pakmole -filelist <pak>": the window's batch job.
#include "Commands.h"
#include "ConsoleHost.h"
#include "JobReport.h"
#include "Options.h"
#include "args/UsageText.h"
#include "base/Exceptions.h"
#include "pak/MemoryBlockInflater.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pakmole::cli {
namespace {

// The folder as the file system sees it: a mount point's "../" steps taken,
// so that the line names the folder a user would open.
std::string ShownFolder(const std::string& folder) {
    if (folder.empty()) return "./";
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    if (error || resolved.empty()) return folder;
    std::string shown = resolved.string();
    if (shown.back() != '/') shown += '/';
    return shown;
}

}  // namespace

namespace {

const char kAbout[] =
    "Unpacks every stored and zlib- or gzip-compressed entry of an Unreal Engine pak\n"
    "file (versions 1 to 15) into a folder tree next to it (archive folder + mount\n"
    "point + entry name), then renames the pak to <pak file>_unpacked.bak, but only\n"
    "when every entry was written.\n"
    "With -filelist, writes the tab-separated list of its entries to\n"
    "<pak file>_filelist.txt instead and leaves the pak as it is.\n"
    "The extract command never renames the pak and writes only under its own\n"
    "folder (see pakmole extract --help).\n"
    "KEY is the pak's AES-256 key, as base64 or as 0x and 64 hex digits. A key that\n"
    "does not open the pak is refused before anything is written; where nothing in\n"
    "the pak can tell, the files are written and stderr says the key could not be\n"
    "checked.\n"
    "Oodle entries need the game's own Oodle library: PATH, or one found beside\n"
    "the game when the pak lies in its Content/Paks folder.\n"
    "On a terminal a progress line is drawn on stderr.\n"
    "An IoStore container (X.utoc, with X.ucas and X_s1.ucas... beside it) is\n"
    "taken in place of a pak by every command: its files are written the same way\n"
    "(the container is never renamed). They are the engine's zen packages and\n"
    "bulk data as the container holds them, not legacy .uasset/.uexp pairs.\n";

const char kExitStatus[] =
    "Exit status: 0 every entry extracted, 1 some entries failed (listed on\n"
    "stderr), 2 the file could not be read, is not a pak of a known version, or\n"
    "needs a key that was not given or is wrong, or the command line was wrong.\n";

}  // namespace

void PrintUsage(std::FILE* to) {
    std::string text = "Usage: " + Synopsis(Form::Classic) + "\n";
    for (const Form form : {Form::Info, Form::List, Form::Extract, Form::Verify})
        text += "       " + Synopsis(form) + "\n";
    text += "       pakmole <command> --help\n"
            "       pakmole --version\n\n";
    text += kAbout;
    text += "\n" + OptionLines(Form::Classic) + "\n" + kExitStatus;
    std::fputs(text.c_str(), to);
}

int ReportJob(const std::string& pakPath, PakJobOptions options, bool showProgress) {
    ConsoleHost host(showProgress);
    // The benchmark compares libdeflate with zlib on the same job.
    MemoryBlockInflater zlib;
    if (const char* inflater = std::getenv("PAKMOLE_INFLATER"); inflater && std::strcmp(inflater, "zlib") == 0)
        options.inflater = &zlib;
    try {
        const JobSummary summary = RunPakJob(pakPath, host, options);
        host.FinishProgress();
        if (options.listMode) {
            std::printf("%d entries listed in %s\n", summary.entries, summary.writtenFile.c_str());
            return ExitStatusOf(summary);
        }
        for (const auto& failure : summary.failed)
            std::fprintf(stderr, "pakmole: failed: %s: %s\n", failure.name.c_str(), failure.reason.c_str());
        if (summary.nothingSelected) {
            std::fprintf(stderr, "pakmole: no entry matches the --include patterns; nothing was extracted\n");
            return ExitStatusOf(summary);
        }
        std::printf("%d of %d %sentries extracted to %s (%llu bytes)\n", summary.Extracted(), summary.selected,
                    summary.selected == summary.entries ? "" : "selected ", ShownFolder(summary.outputFolder).c_str(),
                    static_cast<unsigned long long>(summary.bytesWritten));
        // Only the classic form renames; the extract command leaves the pak alone.
        if (!summary.companion.empty())
            std::printf("with its container %s%s\n", summary.companion.c_str(),
                        options.renameWhenComplete ? "; the pak keeps its name, as the game needs it to mount that" : "");
        if (summary.renames) {
            if (!summary.AllExtracted())
                std::fprintf(stderr, "pakmole: %s keeps its name, as not every entry was extracted\n", pakPath.c_str());
            else if (!summary.renamed)
                std::fprintf(stderr, "pakmole: could not rename %s to %s_unpacked.bak\n", pakPath.c_str(),
                             pakPath.c_str());
        }
        return ExitStatusOf(summary);
    } catch (const std::exception& e) {
        host.FinishProgress();
        std::fprintf(stderr, "pakmole: %s\n", e.what());
        return kJobNotDone;
    }
}

namespace {

int RunClassicJob(const Options& options) {
    PakJobOptions job;
    job.listMode = options.fileList;
    job.key = options.key;
    job.oodlePath = options.oodle;
    job.workers = WorkersOrCores(options.workers);
    return ReportJob(options.pak, job, ShowsProgress(options.quiet));
}

}  // namespace

const Command kClassicCommand = {Form::Classic, RunClassicJob, kAbout};

}  // namespace pakmole::cli
