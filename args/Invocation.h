#pragma once
// What a command line asks for, as the argument grammar read it: the form
// (a command, the classic form, the window) and its options.
#include <optional>
#include <string>
#include <vector>

#include "args/Forms.h"
#include "base/AesKey.h"

namespace pakmole {

struct Options {
    std::optional<AesKey> key;         // --aes-key KEY
    std::string outputDir;             // -o DIR
    std::vector<std::string> include;  // --include PATTERN, repeatable
    bool json = false;                 // --json
    unsigned workers = 0;              // -j N; 0: one per core
    std::string oodle;                 // --oodle PATH: the game's Oodle library
    bool quiet = false;                // -q: no progress line
    bool fileList = false;             // -filelist: the list of the entries instead of the files
    bool chunks = false;               // --chunks: an IoStore container's every chunk
    bool help = false;                 // --help
    bool version = false;              // --version
    std::string pak;                   // empty when none was named
};

struct Invocation {
    Form form = Form::Classic;
    Options options;
};

}  // namespace pakmole
