#pragma once
// The parts of the usage texts that the option table makes: each form's
// synopsis and its list of options. The prose around them is the front
// ends' own.
#include <string>
#include <string_view>

#include "args/Forms.h"

namespace pakmole {

// "pakmole list [--json] [--aes-key KEY] <pak file>"
std::string Synopsis(Form form);

// "Options:" and one line for each option the form accepts, then "--".
std::string OptionLines(Form form);

// A command's whole help: "Usage: " and its synopsis, what it does (about,
// ending with a line break), and its options.
std::string CommandUsage(Form form, std::string_view about);

}  // namespace pakmole
