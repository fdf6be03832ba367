#pragma once

// Where the recovery copy of unsaved work lives. Each profile keeps its own folder, because the
// copy's origin is remembered in the profile's preferences: two editors running side by side on
// one folder would overwrite each other's copy, and a restore could then save one project over
// the other's document. The origin is also written beside the copy, so a restore can tell when
// the preferences no longer describe the copy lying there.

#include <QString>

#include <optional>

namespace RecoveryFiles {

inline const QString fileName = QStringLiteral("recovery.vsl");
// The origin path of the copy, as UTF-8 text; empty for an untitled project.
inline const QString originFileName = QStringLiteral("recovery.origin");

// $XDG_DATA_HOME/Vistrel/Recovery, or its folder "profile.<name>" for a profile.
QString folder(const std::optional<QString> &profile);

} // namespace RecoveryFiles
