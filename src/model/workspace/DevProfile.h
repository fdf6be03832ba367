#pragma once

// The profile name and account mode that let a second copy of the editor run beside the first.
// Both are read from the environment once, on first use from any thread, and then stay fixed for
// the life of the process. The name's rule is model/plain/ProfileName.h, which the command-line
// client follows too when it finds the editor's socket by it.

#include <QString>

#include <optional>

namespace DevProfile {

// QUENLO_PROFILE, trimmed and filtered by Profile::profileName(); none when nothing is left.
const std::optional<QString> &name();
// QUENLO_ACCOUNT lower-cased, neither trimmed nor filtered; empty when unset.
const QString &account();

// The raw account mode lower-cased (full Unicode lower-casing).
QString accountMode(const QString &raw);

} // namespace DevProfile
