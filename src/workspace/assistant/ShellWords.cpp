#include "workspace/assistant/ShellWords.h"

#include <algorithm>

namespace {

bool isSafe(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"/._-+,:@%=").contains(c);
}

// The characters that still act inside double quotes, and the line breaks that end a command.
bool actsInDoubleQuotes(QChar c)
{
    return QStringView(u"$`\"\\!\n\r").contains(c);
}

} // namespace

namespace Workspace {

QString shellWord(const QString &path)
{
    if (!path.isEmpty() && std::all_of(path.cbegin(), path.cend(), isSafe))
        return path;
    if (std::none_of(path.cbegin(), path.cend(), actsInDoubleQuotes))
        return QLatin1Char('"') + path + QLatin1Char('"');
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace Workspace
