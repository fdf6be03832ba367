#pragma once

// The name filter of a file panel, in words with the patterns after them: "Video and photos
// (*.mp4 *.png …)", "Vistrel projects and JSON files (*.vsl *.json)". The words name the kinds
// of file the extensions belong to, in the order the request first lists them; the best known
// extensions lead the patterns.

#include <QString>
#include <QStringList>

// Empty for no extensions, which allows every file.
QString panelFilter(const QStringList &extensions);
