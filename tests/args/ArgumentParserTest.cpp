// The argument grammar both front ends read: what each form accepts, and the
// one line it says about a command line it refuses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "args/ArgumentParser.h"
#include "args/OptionTable.h"

namespace pakmole {
namespace {

const std::string kKey = "0x" + std::string(64, 'a');

// The options as one line, only what was given: easy to write in a table.
std::string Describe(const Options& o) {
    std::string text = "pak=" + o.pak;
    if (o.key) text += " key";
    if (!o.outputDir.empty()) text += " out=" + o.outputDir;
    for (const std::string& pattern : o.include) text += " include=" + pattern;
    if (o.json) text += " json";
    if (o.workers) text += " workers=" + std::to_string(o.workers);
    if (!o.oodle.empty()) text += " oodle=" + o.oodle;
    if (o.quiet) text += " quiet";
    if (o.fileList) text += " filelist";
    if (o.help) text += " help";
    if (o.version) text += " version";
    return text;
}

// What the parser made of the words: the options described, or its message.
std::string Outcome(Form form, const std::vector<std::string>& words) {
    try {
        return Describe(ParseArguments(form, words));
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += "[" + word + "]";
    return text;
}

TEST(ArgumentParser, ReadsEveryFormsOptionsAndPak) {
    struct Case {
        Form form;
        std::vector<std::string> words;
        std::string outcome;
    } const cases[] = {
        {Form::Classic, {"G.pak"}, "pak=G.pak"},
        {Form::Classic,
         {"--aes-key", kKey, "-q", "-j", "4", "--oodle", "oo2core.so", "-filelist", "G.pak"},
         "pak=G.pak key workers=4 oodle=oo2core.so quiet filelist"},
        // -filelist used to come right before the pak; it may stand anywhere before it now.
        {Form::Classic, {"-filelist", "-q", "G.pak"}, "pak=G.pak quiet filelist"},
        {Form::Classic, {"--aes-key=" + kKey, "--jobs=8", "--quiet", "G.pak"}, "pak=G.pak key workers=8 quiet"},
        {Form::Classic, {"--oodle=a=b.so", "G.pak"}, "pak=G.pak oodle=a=b.so"},  // the first '=' splits
        {Form::Classic, {"--", "-weird.pak"}, "pak=-weird.pak"},
        {Form::Classic, {"-q", "--", "--"}, "pak=-- quiet"},
        {Form::Classic, {"-"}, "pak=-"},
        {Form::Classic, {"-filelist"}, "pak= filelist"},
        {Form::Classic, {"G.pak", "--"}, "pak=G.pak"},
        {Form::Classic, {"--version"}, "pak= version"},
        {Form::Classic, {"-h", "G.pak"}, "pak=G.pak help"},
        // The commands take their options after the pak too, as they always did.
        {Form::Extract,
         {"G.pak", "-o", "out", "--include", "Content/*", "--include=*.txt", "-j", "2"},
         "pak=G.pak out=out include=Content/* include=*.txt workers=2"},
        {Form::Extract, {"--output=out", "G.pak"}, "pak=G.pak out=out"},
        {Form::Extract, {"-o", "-q", "G.pak"}, "pak=G.pak out=-q"},  // a value is the next word, whatever it is
        {Form::List, {"G.pak", "--json"}, "pak=G.pak json"},
        {Form::Verify, {"--help"}, "pak= help"},
        // The window: what follows the pak and is no option is left alone, as
        // it always was (the skin engine reads "/vltest" there).
        {Form::Window, {"G.pak", "ignored", "/vltest"}, "pak=G.pak"},
        {Form::Window, {"--aes-key", kKey, "--oodle", "oo2core.dll", "-filelist", "G.pak"},
         "pak=G.pak key oodle=oo2core.dll filelist"},
        {Form::Window, {"-filelist"}, "pak= filelist"},
        {Form::Window, {"--version"}, "pak= version"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.form, c.words), c.outcome) << Joined(c.words);
}

TEST(ArgumentParser, RefusesWhatItDoesNotKnowInOneLineNamingTheWord) {
    struct Case {
        Form form;
        std::vector<std::string> words;
        std::string message;
    } const cases[] = {
        {Form::Classic, {"--foo", "G.pak"}, "unknown option \"--foo\" (see pakmole --help)"},
        {Form::Classic, {"--foo=bar", "G.pak"}, "unknown option \"--foo\" (see pakmole --help)"},
        {Form::Classic, {"-o", "out", "G.pak"}, "unknown option \"-o\" (see pakmole --help)"},
        {Form::Classic, {"-FILELIST", "G.pak"}, "unknown option \"-FILELIST\" (see pakmole --help)"},
        {Form::Classic, {"G.pak", "-o", "out"}, "unexpected argument \"-o\" after the pak (see pakmole --help)"},
        {Form::Classic, {"G.pak", "-q"}, "unexpected argument \"-q\" after the pak (see pakmole --help)"},
        {Form::Classic, {"G.pak", "extra"}, "unexpected argument \"extra\" after the pak (see pakmole --help)"},
        {Form::Classic, {"--", "a.pak", "b.pak"}, "unexpected argument \"b.pak\" after the pak (see pakmole --help)"},
        {Form::Classic, {"-q=1", "G.pak"}, "option \"-q\" takes no value (see pakmole --help)"},
        {Form::Classic, {"-filelist=", "G.pak"}, "option \"-filelist\" takes no value (see pakmole --help)"},
        {Form::Classic, {"--aes-key"}, "option \"--aes-key\" needs a value (see pakmole --help)"},
        {Form::Classic, {"-q", "-j"}, "option \"-j\" needs a value (see pakmole --help)"},
        {Form::Extract, {"--json", "G.pak"}, "unknown option \"--json\" (see pakmole extract --help)"},
        {Form::Extract, {"G.pak", "-o"}, "option \"-o\" needs a value (see pakmole extract --help)"},
        {Form::Extract, {"-j2", "G.pak"}, "unknown option \"-j2\" (see pakmole extract --help)"},
        {Form::List, {"a.pak", "b.pak"}, "unexpected argument \"b.pak\" after the pak (see pakmole list --help)"},
        {Form::Info, {"--version", "G.pak"}, "unknown option \"--version\" (see pakmole info --help)"},
        {Form::Verify, {"-filelist", "G.pak"}, "unknown option \"-filelist\" (see pakmole verify --help)"},
        {Form::Window, {"-q", "G.pak"}, "unknown option \"-q\" (see pakmole.exe --help)"},
        {Form::Window, {"-FILELIST", "G.pak"}, "unknown option \"-FILELIST\" (see pakmole.exe --help)"},
        {Form::Window, {"G.pak", "-filelist"},
         "unexpected argument \"-filelist\" after the pak (see pakmole.exe --help)"},
        {Form::Window, {"--oodle"}, "option \"--oodle\" needs a value (see pakmole.exe --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.words));
        try {
            ParseArguments(c.form, c.words);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A value that is none says what a value must be, in the option's own words.
TEST(ArgumentParser, ValuesAreCheckedAsTheyAreRead) {
    struct Case {
        std::vector<std::string> words;
        std::string mentions;
    } const cases[] = {
        {{"-j", "0", "G.pak"}, "-j needs a number of workers from 1 to 256"},
        {{"-j", "257", "G.pak"}, "-j needs a number of workers from 1 to 256"},
        {{"--jobs=x", "G.pak"}, "-j needs a number of workers from 1 to 256"},
        {{"--aes-key", "secret", "G.pak"}, "AES key"},
        {{"--aes-key=", "G.pak"}, "none was given"},
    };
    for (const Case& c : cases) {
        const std::string outcome = Outcome(Form::Classic, c.words);
        EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << Joined(c.words) << ": " << outcome;
        EXPECT_NE(outcome.find(c.mentions), std::string::npos) << Joined(c.words) << ": " << outcome;
    }
    EXPECT_EQ(Outcome(Form::Classic, {"-j", "256", "G.pak"}), "pak=G.pak workers=256");
}

// Which options each form takes: the window only what it can honour.
TEST(ArgumentParser, EachFormAcceptsItsOwnOptions) {
    using Set = std::set<std::string>;
    struct Case {
        Form form;
        Set accepted;
    } const cases[] = {
        {Form::Classic, {"--aes-key", "--oodle", "-j", "-q", "-filelist", "-h", "--version"}},
        {Form::Info, {"--aes-key", "-h"}},
        {Form::List, {"--chunks", "--json", "--aes-key", "-h"}},
        {Form::Extract, {"-o", "--include", "--chunks", "--aes-key", "--oodle", "-j", "-q", "-h"}},
        {Form::Verify, {"--aes-key", "-h"}},
        {Form::Window, {"--aes-key", "--oodle", "-filelist", "-h", "--version"}},
    };
    for (const Case& c : cases) {
        for (const OptionSpec& option : OptionTable()) {
            std::vector<std::string> words{option.spelling};
            if (option.TakesValue()) words.push_back(option.spelling == std::string("--aes-key") ? kKey : "2");
            words.push_back("G.pak");
            const bool accepted = Outcome(c.form, words).rfind("error: ", 0) != 0;
            EXPECT_EQ(accepted, c.accepted.count(option.spelling) == 1) << CalledAs(c.form) << " " << option.spelling;
        }
    }
}

TEST(ArgumentParser, TheNativeCommandLineTellsCommandsFromPaks) {
    const std::set<std::string> files = {"Game.pak", "list.pak"};
    auto isFile = [&](const std::string& name) { return files.count(name) == 1; };
    struct Case {
        std::vector<std::string> words;
        std::string outcome;  // the form's name, then the options
    } const cases[] = {
        {{"list", "--json", "Game.pak"}, "pakmole list: pak=Game.pak json"},
        {{"extract"}, "pakmole extract: pak="},
        {{"Game.pak"}, "pakmole: pak=Game.pak"},
        {{"-q", "Game.pak"}, "pakmole: pak=Game.pak quiet"},
        // A lone word is a pak, whether it is there or not: the job says it cannot open it.
        {{"lsit"}, "pakmole: pak=lsit"},
        {{"lsit", "Game.pak"}, "error: unknown command \"lsit\" (see pakmole --help)"},
        {{"--", "lsit", "Game.pak"}, "error: unexpected argument \"Game.pak\" after the pak (see pakmole --help)"},
        {{"list.pak", "Game.pak"}, "error: unexpected argument \"Game.pak\" after the pak (see pakmole --help)"},
        {{"Game.pak", "-o", "out"}, "error: unexpected argument \"-o\" after the pak (see pakmole --help)"},
        {{"--foo", "Game.pak"}, "error: unknown option \"--foo\" (see pakmole --help)"},
        {{"list", "--bogus", "Game.pak"}, "error: unknown option \"--bogus\" (see pakmole list --help)"},
    };
    for (const Case& c : cases) {
        std::string outcome;
        try {
            const Invocation invocation = ParseCommandLine(c.words, isFile);
            outcome = CalledAs(invocation.form) + ": " + Describe(invocation.options);
        } catch (const UsageError& e) {
            outcome = std::string("error: ") + e.what();
        }
        EXPECT_EQ(outcome, c.outcome) << Joined(c.words);
    }
}

}  // namespace
}  // namespace pakmole
