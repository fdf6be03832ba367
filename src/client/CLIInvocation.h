#pragma once

// The `cli` command line read into one request: a tool name with positional values and --options,
// or a help request. The client knows nothing of individual tools except which of them make images,
// whose --out option is the client's own and never reaches the editor.
//
// Value typing: "true" and "false" in any letter case are booleans; text that is wholly a finite
// C-locale floating-point number and begins with a digit, "-" or "." is a number (2, -0.5, .5, 1e3,
// 0x10); anything else stays text (+5, inf, -inf, 1e999, 1:30, v1:2), so a tool sees what was typed
// and answers with its usual message. Arguments are UTF-8; bytes that are not become U+FFFD.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

struct CLIInvocation
{
    // The tool name as typed, or the help target; empty for the index.
    std::string name;
    nlohmann::json positional = nlohmann::json::array();
    nlohmann::json options = nlohmann::json::object();
    // Where images go, for the image tools only; raw text.
    std::optional<std::string> out;
    bool help = false;
};

namespace CLIClient {

// The tool spellings whose --out belongs to the client.
bool makesImages(const std::string &name);

// No arguments, or any of "help", "--help" and "-h": a help request for the first argument that is
// not one of those words. Otherwise the first argument names the tool and the others are read left
// to right: after "--" everything is a positional value; "--key=value", "--key value" (when value
// does not start with "--") and a bare "--key" (true) are options; --help=... asks for the tool's
// help; anything else is a positional value. A repeated option keeps its last value.
CLIInvocation parse(const std::vector<std::string> &arguments);

// The typing of one command-line value.
nlohmann::json value(const std::string &text);

// The request line, with its newline: "id" 1, "cwd", and "help", or "tool" and "args" (positional
// values under "_", replacing an option of that name). Keys sorted, no spaces; a number that is a
// whole number is written without a fraction, as the editor's own writer does.
std::string requestLine(const CLIInvocation &invocation, const std::string &currentFolder);

} // namespace CLIClient
