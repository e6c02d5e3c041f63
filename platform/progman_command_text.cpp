// Reading Program Manager command text into commands and their arguments.
#include "platform/progman_command_text.h"

namespace {

// Splits command text in two passes: ReadProgmanCommands finds each bracketed command and its
// name, then hands the text between the parentheses to Arguments, which splits it at commas. Both
// passes track double quotes, so separators inside them count as plain text. One malformed command
// makes the whole result empty, so a caller gets all the commands or none.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The arguments between the parentheses; nothing for an unclosed quote.
std::optional<std::vector<std::string>> Arguments(std::string_view inside)
{
    std::vector<std::string> arguments;
    // "()" has no arguments, while "(,)" has two empty ones.
    if (Trimmed(inside).empty())
        return arguments;
    std::string current;
    bool quoted = false;
    bool wasQuoted = false;
    for (char c : inside) {
        if (c == '"') {
            quoted = !quoted;
            wasQuoted = true;
        } else if (c == ',' && !quoted) {
            arguments.push_back(wasQuoted ? current : std::string(Trimmed(current)));
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    if (quoted)
        return std::nullopt;
    // No comma follows the last argument, so it is added here.
    arguments.push_back(wasQuoted ? current : std::string(Trimmed(current)));
    return arguments;
}

}  // namespace

std::optional<std::vector<ProgmanCommand>> ReadProgmanCommands(std::string_view text)
{
    std::vector<ProgmanCommand> commands;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at == text.size())
            break;
        if (text[at] != '[')
            return std::nullopt;
        // The closing bracket is the first one outside quotes.
        std::size_t end = at + 1;
        bool quoted = false;
        // In [A("x]y")] the first ']' is passed over as quoted. An unclosed quote runs to the end
        // of the text and is refused below.
        while (end < text.size() && (quoted || text[end] != ']')) {
            if (text[end] == '"')
                quoted = !quoted;
            ++end;
        }
        if (end == text.size())
            return std::nullopt;
        const std::string_view body = Trimmed(text.substr(at + 1, end - at - 1));
        at = end + 1;
        const std::size_t open = body.find('(');
        // An empty body has no '(' and is refused before back() could be called on it.
        if (open == std::string_view::npos || body.back() != ')')
            return std::nullopt;
        ProgmanCommand command;
        command.name = std::string(Trimmed(body.substr(0, open)));
        // For "Add(a,b)" the size is 8 and open is 3, so 3 characters from index 4 give "a,b". The
        // ')' at the end keeps the length from going below zero.
        auto arguments = Arguments(body.substr(open + 1, body.size() - open - 2));
        if (command.name.empty() || !arguments)
            return std::nullopt;
        command.arguments = std::move(*arguments);
        commands.push_back(std::move(command));
    }
    if (commands.empty())
        return std::nullopt;
    return commands;
}
