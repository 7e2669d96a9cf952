#pragma once
// The job behind the "Unpack" button and the command line: extract every entry
// of a pak next to it, or write its file list, told how by its options and
// reporting to a JobHost.
#include <functional>
#include <optional>
#include <string>

#include "BlockInflater.h"
#include "JobHost.h"
#include "base/AesKey.h"

namespace pakmole {

struct PakJobOptions {
    // Writes the file list instead of extracting.
    bool listMode = false;
    // Where the entries go. Empty: the archive folder plus the mount point as
    // it stands (its "../" climbing out of Content/Paks, as the game reads
    // it). Otherwise a folder (ending with its separator) that nothing is
    // written outside of: the mount point's own path goes under it without
    // its climbing parts and drive.
    std::string outputRoot;
    // Which entries to extract, by their index name (backslashes); unset:
    // every entry.
    std::function<bool(const std::string& name)> select;
    std::optional<AesKey> key;
    // After every entry was written the archive gets its "_unpacked.bak"
    // name, so that the game loads the loose files instead. (Never an
    // IoStore container: a game does not load loose zen packages instead.)
    bool renameWhenComplete = true;
    // An IoStore container: every chunk, named by its id and type, instead
    // of the files its directory index names.
    bool chunks = false;
    // The game's Oodle library, for Oodle entries; empty: looked for beside
    // the game the pak belongs to.
    std::string oodlePath;
    // Threads that decode blocks; with more than one, blocks are decoded in
    // parallel and written in order (the files are the same).
    unsigned workers = 1;
    // What inflates zlib and gzip blocks (used by every worker at once);
    // null: libdeflate.
    BlockInflater* inflater = nullptr;
};

// Runs the job on the pak at pakPath (a host path), or on the IoStore
// container whose table of contents (".utoc") it names. Per-entry failures are
// counted in the summary; a pak that cannot be opened raises the platform's
// file-open error, and one that is not a readable pak raises EPakFormatError
// (EPakKeyError when its index needs a key that was not given, or when the
// key given does not open its index or, for extraction, its entries).
JobSummary RunPakJob(const std::string& pakPath, JobHost& host, const PakJobOptions& options = {});

// How a job ended, as the exit status of a program that ran it: every
// selected entry written, some failed, or nothing done (a choice of entries
// that matched none; a pak that cannot be read or a key missing or wrong
// raise, and the front end's catch says this status).
enum JobExitStatus { kJobAllDone = 0, kJobSomeFailed = 1, kJobNotDone = 2 };
JobExitStatus ExitStatusOf(const JobSummary& summary);

// The message shown at the end of an interactive extraction: "DONE!", then,
// when some entries could not be extracted, how many and that the archive
// keeps its name.
std::string CompletionMessage(const JobSummary& summary);
// How many entries failed, and that the archive keeps its name: part of the
// completion message, and of the box a batch job without a console shows.
std::string FailedCountMessage(const JobSummary& summary);

}  // namespace pakmole
