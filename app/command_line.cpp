// Splitting the command line into the arena's numbers and the file to open.
#include "app/command_line.h"
#include "platform/kernel.h"

#include <cctype>
#include <vector>

namespace {

// The arguments, split at blanks outside double quotes; \" inside quotes is a quote.
std::vector<std::string> Arguments(const char* text)
{
    std::vector<std::string> arguments;
    const char* p = text;
    while (*p) {
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (!*p)
            break;
        std::string argument;
        bool quoted = false;
        for (; *p && (quoted || !std::isspace(static_cast<unsigned char>(*p))); ++p) {
            if (*p == '"') {
                quoted = !quoted;
            } else if (quoted && p[0] == '\\' && p[1] == '"') {
                argument += '"';
                ++p;
            } else {
                argument += *p;
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

// What "%u" takes: an optional sign, then digits only.
bool IsNumber(const std::string& argument)
{
    std::size_t at = argument.size() > 1 && (argument[0] == '+' || argument[0] == '-') ? 1 : 0;
    if (at >= argument.size())
        return false;
    for (; at < argument.size(); ++at)
        if (!std::isdigit(static_cast<unsigned char>(argument[at])))
            return false;
    return true;
}

}  // namespace

QmapCommandLine ParseQmapCommandLine(const char* text)
{
    QmapCommandLine result;
    if (!text)
        return result;
    std::string numbers;
    for (const std::string& argument : Arguments(text)) {
        if (IsNumber(argument))
            numbers += argument + " ";
        else if (result.file.empty())
            result.file = argument;
    }
    result.arena = ParseArenaCommandLine(numbers.c_str());
    return result;
}

std::string CommandLineDrawingPath(const QmapCommandLine& commandLine)
{
    return ProgramPathForHostPath(commandLine.file.c_str());
}
