#pragma once

#include <QString>

// Trimming as users' texts need it: line breaks always stay.
// Only spaces and tabs (ratio words, names typed into tools, protocol values).
QString trimmedSpacesAndTabs(const QString &text);
// Tabs and every Unicode space separator (titles and names shown in lists).
QString trimmedSpaceSeparators(QStringView text);
// A text from outside quoted into a sentence: its first `head` and last `tail` characters around
// an ellipsis when it is longer, never splitting a surrogate pair.
QString elidedMiddle(const QString &text, qsizetype head, qsizetype tail);
