#include "args/OptionTable.h"

#include "base/Exceptions.h"

namespace pakmole {

namespace {

constexpr FormSet kCommands = Form::Classic | Form::Info | Form::List | Form::Extract | Form::Verify;
constexpr FormSet kJobs = Form::Classic | Form::Extract;

// In the order the synopses and option lists show them.
const OptionSpec kOptions[] = {
    {"-o", "--output", "DIR", false, true, static_cast<FormSet>(Form::Extract),
     "write under DIR (default: beside the pak, named after it)",
     [](Options& o, const std::string& value) { o.outputDir = value; }},
    {"--include", nullptr, "PATTERN", true, true, static_cast<FormSet>(Form::Extract),
     "only the entries whose name matches the glob PATTERN",
     [](Options& o, const std::string& value) { o.include.push_back(value); }},
    {"--chunks", nullptr, nullptr, false, true, Form::List | Form::Extract,
     "an IoStore container's every chunk by id and type, named or not",
     [](Options& o, const std::string&) { o.chunks = true; }},
    {"--json", nullptr, nullptr, false, true, static_cast<FormSet>(Form::List), "one JSON array of objects, for scripts",
     [](Options& o, const std::string&) { o.json = true; }},
    {"--aes-key", nullptr, "KEY", false, true, kCommands | Form::Window,
     "the pak's AES-256 key: base64, or 0x and 64 hex digits",
     [](Options& o, const std::string& value) { o.key = ParseAesKey(value); }},
    {"--oodle", nullptr, "PATH", false, true, kJobs | Form::Window, "the game's Oodle library, for Oodle entries",
     [](Options& o, const std::string& value) { o.oodle = value; }},
    {"-j", "--jobs", "N", false, true, kJobs, "inflate on N threads (default: one per core)",
     [](Options& o, const std::string& value) { o.workers = ParseWorkers(value); }},
    {"-q", "--quiet", nullptr, false, true, kJobs, "no progress line on stderr",
     [](Options& o, const std::string&) { o.quiet = true; }},
    {"-filelist", nullptr, nullptr, false, true, Form::Classic | Form::Window,
     "write the list of the entries to <pak file>_filelist.txt instead",
     [](Options& o, const std::string&) { o.fileList = true; }},
    {"-h", "--help", nullptr, false, false, kCommands | Form::Window, "print this help",
     [](Options& o, const std::string&) { o.help = true; }},
    {"--version", nullptr, nullptr, false, false, Form::Classic | Form::Window, "print the version",
     [](Options& o, const std::string&) { o.version = true; }},
};

}  // namespace

bool OptionSpec::SpelledAs(std::string_view word) const {
    return word == spelling || (alsoSpelled && word == alsoSpelled);
}

std::span<const OptionSpec> OptionTable() { return kOptions; }

const OptionSpec* FindOption(std::string_view spelling) {
    for (const OptionSpec& option : kOptions)
        if (option.SpelledAs(spelling)) return &option;
    return nullptr;
}

unsigned ParseWorkers(const std::string& text) {
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 256) throw Exception("-j needs a number of workers from 1 to 256");
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 256) throw Exception("-j needs a number of workers from 1 to 256");
    return value;
}

}  // namespace pakmole
