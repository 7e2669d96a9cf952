#include "args/ArgumentParser.h"

#include "args/OptionTable.h"

namespace pakmole {

namespace {

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

UsageError Misuse(Form form, const std::string& what) {
    return UsageError(what + " (see " + CalledAs(form) + " --help)");
}

// A lone "-" is a name, as it is to most programs.
bool LooksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// An option after the pak would change a job that these forms have always
// read from the words before it: refused rather than ignored.
bool OptionsBeforePak(Form form) { return form == Form::Classic || form == Form::Window; }

}  // namespace

Options ParseArguments(Form form, const std::vector<std::string>& words) {
    Options options;
    bool optionsEnded = false;
    bool pakSeen = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !LooksLikeOption(word)) {
            if (!pakSeen) {
                options.pak = word;
                pakSeen = true;
            } else if (form != Form::Window) {
                throw Misuse(form, "unexpected argument " + Quoted(word) + " after the pak");
            }
            continue;
        }
        if (pakSeen && OptionsBeforePak(form))
            throw Misuse(form, "unexpected argument " + Quoted(word) + " after the pak");
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = FindOption(name);
        if (!option || !Contains(option->forms, form)) throw Misuse(form, "unknown option " + Quoted(name));
        std::string value;
        if (equals != std::string::npos) {
            if (!option->TakesValue()) throw Misuse(form, "option " + Quoted(name) + " takes no value");
            value = word.substr(equals + 1);
        } else if (option->TakesValue()) {
            if (i + 1 == words.size())
                throw Misuse(form, "option " + Quoted(name) + " needs a value");
            value = words[++i];
        }
        option->apply(options, value);
    }
    return options;
}

Invocation ParseCommandLine(const std::vector<std::string>& words,
                            const std::function<bool(const std::string&)>& isFile) {
    if (words.empty()) return {};
    if (const std::optional<Form> command = CommandNamed(words.front()))
        return {*command, ParseArguments(*command, {words.begin() + 1, words.end()})};
    if (words.size() > 1 && !LooksLikeOption(words.front()) && !isFile(words.front()))
        throw Misuse(Form::Classic, "unknown command " + Quoted(words.front()));
    return {Form::Classic, ParseArguments(Form::Classic, words)};
}

}  // namespace pakmole
