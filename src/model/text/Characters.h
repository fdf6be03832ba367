#pragma once

// Lengths as a reader counts them: user-perceived characters (grapheme clusters), so an accent
// written as its own mark or a flag made of two scalars is one character and is never cut in half.

#include <QString>

namespace Characters {

qsizetype count(const QString &text);
// The first `limit` characters of `text`, or all of it when it is shorter.
QString first(const QString &text, qsizetype limit);

} // namespace Characters
