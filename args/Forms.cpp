#include "args/Forms.h"

namespace pakmole {
namespace {

struct FormName {
    Form form;
    const char* command;
};

const FormName kCommands[] = {
    {Form::Info, "info"}, {Form::List, "list"}, {Form::Extract, "extract"}, {Form::Verify, "verify"}};

}  // namespace

const char* CommandName(Form form) {
    for (const FormName& name : kCommands)
        if (name.form == form) return name.command;
    return nullptr;
}

std::optional<Form> CommandNamed(const std::string& name) {
    for (const FormName& command : kCommands)
        if (name == command.command) return command.form;
    return std::nullopt;
}

std::string CalledAs(Form form) {
    if (form == Form::Window) return "pakmole.exe";
    const char* command = CommandName(form);
    return command ? std::string("pakmole ") + command : "pakmole";
}

}  // namespace pakmole
