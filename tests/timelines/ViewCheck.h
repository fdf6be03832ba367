#pragma once

// What every view of the command line must be: an answer that is not an error, whose data (the
// JSON after the note line, when the answer carries data) parses, and holds no null but under the
// few keys whose absence the views spell as null. A number that went wrong (not finite, out of
// range) shows as a null, or as a view that is null as a whole.

#include "cli/Tool.h"

#include <QString>

#include <optional>

namespace ViewCheck {

// Nothing when `result` is a sound view; else what is wrong with it.
std::optional<QString> fault(const ToolResult &result);

} // namespace ViewCheck
