// Inside the Program Manager stand-in: reading the command text of a DDE execute, a sequence of
// "[Name(argument,argument,...)]". An argument in double quotes may hold commas, brackets and
// parentheses; blanks around unquoted arguments are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgmanCommand {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(const ProgmanCommand&) const = default;
};

// Nothing when the text is malformed (no bracket, an unclosed quote or parenthesis, text outside
// the brackets, no command at all).
std::optional<std::vector<ProgmanCommand>> ReadProgmanCommands(std::string_view text);
