#pragma once
// What the extraction and file-list job needs from its surroundings (the
// window, the command line): progress, a chance to handle messages, and a
// person to ask for a key. What the job does is the job's options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/AesKey.h"

namespace pakmole {

struct FailedEntry {
    std::string name;    // as people read it, with the host's folder separator
    std::string reason;  // the message of what went wrong
};

struct JobSummary {
    int32_t entries = 0;   // index entries walked
    int32_t selected = 0;  // of them, the ones the job was asked to write
    std::vector<FailedEntry> failed;
    uint64_t bytesWritten = 0;
    std::string outputFolder;  // archive folder + mount point, host path
    std::string writtenFile;   // list mode: the file list written
    bool renames = false;      // extraction: the archive was to get its "_unpacked.bak" name when complete
    bool renamed = false;      // and got it
    bool keyUnchecked = false; // encrypted entries, but none that could tell a wrong key
    // The IoStore container of the pak's name beside it, extracted in the
    // same job (its files counted with the pak's); the pak then keeps its name.
    std::string companion;
    // A choice of entries was asked for and matched none: a mistake of the
    // caller's, as in tar and 7-Zip, not an empty success.
    bool nothingSelected = false;

    bool AllExtracted() const { return failed.empty(); }
    // Written whole: the selected entries that did not fail.
    int32_t Extracted() const { return selected - static_cast<int32_t>(failed.size()); }
};

class JobHost {
public:
    virtual ~JobHost() = default;

    // Progress: position 0 and the maximum, then one step per index entry.
    virtual void SetProgressMax(int32_t maximum) = 0;
    virtual void StepProgress() = 0;
    // Lets the window handle its pending messages (after every entry and
    // every piece of a large one).
    virtual void ProcessMessages() = 0;

    // The pak's index or entries are encrypted and no key (or a wrong one)
    // was given: the window asks the user; nothing means give up.
    virtual std::optional<AesKey> AskForKey(const std::string& /*pakPath*/) { return std::nullopt; }

    // Something the user should know that does not stop the job (the key
    // could not be checked), said before any entry is written.
    virtual void Warn(const std::string& /*text*/) {}

    // An entry's bytes as they are written (a large entry piece by piece),
    // for a progress line.
    virtual void BytesWritten(uint64_t /*bytes*/) {}
};

}  // namespace pakmole
