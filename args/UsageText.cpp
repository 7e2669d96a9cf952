#include "args/UsageText.h"

#include <algorithm>
#include <vector>

#include "args/OptionTable.h"

namespace pakmole {

namespace {

// "-j, --jobs N"
std::string Spellings(const OptionSpec& option) {
    std::string text = option.spelling;
    if (option.alsoSpelled) text += std::string(", ") + option.alsoSpelled;
    if (option.valueName) text += std::string(" ") + option.valueName;
    return text;
}

}  // namespace

std::string Synopsis(Form form) {
    std::string text = CalledAs(form);
    for (const OptionSpec& option : OptionTable()) {
        if (!option.inSynopsis || !Contains(option.forms, form)) continue;
        text += std::string(" [") + option.spelling;
        if (option.valueName) text += std::string(" ") + option.valueName;
        text += option.repeatable ? "]..." : "]";
    }
    // The window opens without one, for the user to pick it.
    return text + (form == Form::Window ? " [<pak file>]" : " <pak file>");
}

std::string OptionLines(Form form) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const OptionSpec& option : OptionTable())
        if (Contains(option.forms, form)) lines.emplace_back(Spellings(option), option.help);
    lines.emplace_back("--", "ends the options: a pak whose name starts with '-' may follow");
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text = "Options:\n";
    for (const auto& [spellings, help] : lines)
        text += "  " + spellings + std::string(width + 2 - spellings.size(), ' ') + help + "\n";
    return text;
}

std::string CommandUsage(Form form, std::string_view about) {
    return "Usage: " + Synopsis(form) + "\n\n" + std::string(about) + "\n" + OptionLines(form);
}

}  // namespace pakmole
