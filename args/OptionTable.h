#pragma once
// The one table of options: how each is spelled, whether it takes a value,
// which forms accept it, and its line in the usage text. The parser and the
// usage texts of both front ends read it.
#include <span>
#include <string>
#include <string_view>

#include "args/Forms.h"
#include "args/Invocation.h"

namespace pakmole {

struct OptionSpec {
    const char* spelling;      // as the synopsis shows it: "-o", "--aes-key", "-filelist"
    const char* alsoSpelled;   // another spelling, or nullptr: "--output"
    const char* valueName;     // "DIR"; nullptr for a switch
    bool repeatable;           // shown with "..." in the synopsis
    bool inSynopsis;           // false for --help and --version, which run no job
    FormSet forms;             // the forms accepting it
    const char* help;          // its line in the option list
    // Takes the value (empty for a switch) into the options; raises
    // pakmole::Exception when the value is not one.
    void (*apply)(Options& options, const std::string& value);

    bool TakesValue() const { return valueName != nullptr; }
    bool SpelledAs(std::string_view word) const;
};

std::span<const OptionSpec> OptionTable();

// The option spelled so, whichever form accepts it; nullptr when none.
const OptionSpec* FindOption(std::string_view spelling);

// -j N: a whole number from 1 to 256. Raises pakmole::Exception otherwise.
unsigned ParseWorkers(const std::string& text);

}  // namespace pakmole
