#pragma once

// Where the program's bundled files (fonts, icons) are: beside an installed program, then in the
// source tree it was built from, so a build runs without installing. Needs a QCoreApplication.

#include <QStringList>

namespace kit {

QStringList resourceFolders();

} // namespace kit
