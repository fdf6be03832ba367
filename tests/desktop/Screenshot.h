#pragma once

// Pictures of the whole screen of the desktop suite, kept for a person to look at.

#include <QString>

namespace desktop {

// Grabs the whole screen into `name`.png in the suite's screenshot folder; gives its path, empty
// when the grab failed.
QString screenshot(const QString &name);

} // namespace desktop
