// The usage texts' parts that the option table makes.
#include <gtest/gtest.h>

#include "args/UsageText.h"

namespace pakmole {
namespace {

TEST(UsageText, SynopsesShowWhatEachFormAccepts) {
    struct Case {
        Form form;
        const char* synopsis;
    } const cases[] = {
        {Form::Classic, "pakmole [--aes-key KEY] [--oodle PATH] [-j N] [-q] [-filelist] <pak file>"},
        {Form::Extract,
         "pakmole extract [-o DIR] [--include PATTERN]... [--chunks] [--aes-key KEY] [--oodle PATH] [-j N] [-q] "
         "<pak file>"},
        {Form::Verify, "pakmole verify [--aes-key KEY] <pak file>"},
        {Form::Window, "pakmole.exe [--aes-key KEY] [--oodle PATH] [-filelist] [<pak file>]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Synopsis(c.form), c.synopsis);
}

TEST(UsageText, OptionLinesAreAlignedAndEndWithTheEndOfOptions) {
    EXPECT_EQ(OptionLines(Form::List),
              "Options:\n"
              "  --chunks       an IoStore container's every chunk by id and type, named or not\n"
              "  --json         one JSON array of objects, for scripts\n"
              "  --aes-key KEY  the pak's AES-256 key: base64, or 0x and 64 hex digits\n"
              "  -h, --help     print this help\n"
              "  --             ends the options: a pak whose name starts with '-' may follow\n");
}

TEST(UsageText, ACommandsHelpIsItsSynopsisItsProseAndItsOptions) {
    const std::string usage = CommandUsage(Form::Info, "Prints things.\n");
    EXPECT_EQ(usage, "Usage: pakmole info [--aes-key KEY] <pak file>\n\nPrints things.\n\n" + OptionLines(Form::Info));
}

}  // namespace
}  // namespace pakmole
