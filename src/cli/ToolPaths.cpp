// Paths in tool arguments, read as a shell would read them for the assistant that typed them: "~"
// names a home folder, and a relative path starts at the folder the client ran in.
#include "ToolArgs.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// The home folder of the named user, or nothing for a user the system does not know.
std::optional<QString> homeOf(const QString &user)
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    if (getpwnam_r(user.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || !found)
        return std::nullopt;
    return QString::fromLocal8Bit(found->pw_dir);
}

// "~" and "~/…" in the current user's home folder, "~user" and "~user/…" in that user's; a path
// naming an unknown user stays as it is.
QString expandedTilde(const QString &path)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const std::optional<QString> home = user.isEmpty() ? QDir::homePath() : homeOf(user);
    if (!home)
        return path;
    return slash < 0 ? *home : *home + path.mid(slash);
}

} // namespace

Result<QUrl> ToolArgs::resolve(const QString &path) const
{
    const QString expanded = expandedTilde(path);
    if (expanded.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(expanded);
    if (!cwd)
        return Error {QStringLiteral("Use an absolute path (or ~/…), not %1.").arg(path)};
    return QUrl::fromLocalFile(QDir::cleanPath(cwd->toLocalFile() + QLatin1Char('/') + expanded));
}
