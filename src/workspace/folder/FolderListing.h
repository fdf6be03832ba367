#pragma once

// Plain listings of folders for the project list, in the order the system returns them.

#include <QString>
#include <QStringList>

#include <optional>

namespace Workspace {

// The names in the folder that do not begin with "."; none when it cannot be listed.
std::optional<QStringList> visibleNames(const QString &folder);

} // namespace Workspace
