#pragma once
// The ways the programs are called, each with the options it accepts: the
// native command line's classic form and its commands, and the window
// program's command line.
#include <optional>
#include <string>

namespace pakmole {

enum class Form : unsigned {
    Classic = 1u << 0,  // pakmole [options] <pak>: the window's job from a terminal
    Info = 1u << 1,     // pakmole info ...
    List = 1u << 2,
    Extract = 1u << 3,
    Verify = 1u << 4,
    Window = 1u << 5,  // pakmole.exe [options] [<pak>]
};

// A set of forms, as the option table names the forms accepting an option.
using FormSet = unsigned;
constexpr FormSet operator|(Form a, Form b) { return static_cast<FormSet>(a) | static_cast<FormSet>(b); }
constexpr FormSet operator|(FormSet a, Form b) { return a | static_cast<FormSet>(b); }
constexpr bool Contains(FormSet set, Form form) { return (set & static_cast<FormSet>(form)) != 0; }

// The command's name ("info", ...); nullptr for a program's own form.
const char* CommandName(Form form);
// The command named so, if any.
std::optional<Form> CommandNamed(const std::string& name);
// How the form is called: "pakmole", "pakmole list", "pakmole.exe".
std::string CalledAs(Form form);

}  // namespace pakmole
