#pragma once
// Reads a command line by the option table. In every form the words are
// options, spelled as the table says (a value follows as the next word or
// after '=': "--aes-key KEY", "--aes-key=KEY"), and one pak; "--" ends the
// options, so that the words after it are taken as they are
// ("-- -weird.pak"). The classic form and the window read their options
// before the pak, as they always did; the commands read them anywhere.
#include <functional>
#include <string>
#include <vector>

#include "args/Invocation.h"
#include "base/Exceptions.h"

namespace pakmole {

// A command line that breaks the grammar. Its message is one line naming
// the word and where the grammar is told:
// unknown option "--foo" (see pakmole --help)
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// The words of one form (after a command's name) into its options. Raises
// UsageError, or pakmole::Exception for a value that is not one (a key that
// is no key). The window ignores words after the pak that are no options,
// as it always did; the other forms refuse them.
Options ParseArguments(Form form, const std::vector<std::string>& words);

// The native program's words: a command and its words, else the classic
// form. A first word that names no command, no option and no file, with
// more words after it, is an unknown command: "pakmole lsit Game.pak".
Invocation ParseCommandLine(const std::vector<std::string>& words,
                            const std::function<bool(const std::string&)>& isFile);

}  // namespace pakmole
