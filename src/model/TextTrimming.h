#pragma once

#include <QString>

// Trimming as users' texts need it: line breaks always stay.
// Only spaces and tabs (ratio words, names typed into tools, protocol values).
QString trimmedSpacesAndTabs(const QString &text);
// Tabs and every Unicode space separator (titles and names shown in lists).
QString trimmedSpaceSeparators(QStringView text);
