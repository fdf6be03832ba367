/*
 * Builds the short English texts of the welcome window from plain values. A project's facts line
 * joins the results of the duration, size and age functions, and the age walks the unit table from
 * years down to seconds. The folder functions clean a path before splitting or extending it. No
 * state is kept between calls; the current time is passed in.
 */
#include "workspace/windows/WelcomeTexts.h"

#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/ShownPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct Unit
{
    qint64 seconds;
    const char *name;
    // The named word for one unit back and ahead; none for units that have no such word.
    const char *last;
    const char *next;
};

// Largest first; months and years as their average lengths, enough for an age shown in words.
constexpr Unit units[] = {
    {31'556'952, "year", "last year", "next year"},
    {2'629'746, "month", "last month", "next month"},
    {604'800, "week", "last week", "next week"},
    {86'400, "day", "yesterday", "tomorrow"},
    {3'600, "hour", nullptr, nullptr},
    {60, "minute", nullptr, nullptr},
    {1, "second", nullptr, nullptr},
};

QString counted(qint64 count, const char *unit)
{
    return count == 1 ? u"1 %1"_s.arg(QLatin1String(unit)) : u"%1 %2s"_s.arg(count).arg(QLatin1String(unit));
}

} // namespace

namespace Welcome {

QString durationText(double seconds)
{
    // NaN needs its own test: it fails every comparison, so it would otherwise reach the branch
    // below and read "--:--".
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    // Beyond 2^63 the conversion to a whole count is undefined; 2^63 itself is the first double past it.
    if (!(seconds < 9223372036854775808.0))
        return u"--:--"_s;
    const qint64 whole = static_cast<qint64>(seconds);
    return u"%1:%2"_s.arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString sizeText(qint64 bytes)
{
    // The English locale is fixed, so the decimal point and unit names do not follow the system's
    // language.
    return QLocale(QLocale::English)
        .formattedDataSize(std::max<qint64>(bytes, 0), 1, QLocale::DataSizeSIFormat);
}

QString relativeDate(const QDateTime &then, const QDateTime &now)
{
    if (!then.isValid() || !now.isValid())
        return u"now"_s;
    const qint64 apart = then.secsTo(now);
    const bool past = apart >= 0;
    const qint64 distance = past ? apart : -apart;
    for (const Unit &unit : units) {
        // Whole division, so the first unit that fits at least once wins: 13 days give one week,
        // "last week", and 14 days give "2 weeks ago".
        const qint64 count = distance / unit.seconds;
        if (count == 0)
            continue;
        // 36 hours back count as one day and read "yesterday"; one hour has no such word and
        // becomes "1 hour ago".
        if (count == 1 && unit.last)
            return QLatin1String(past ? unit.last : unit.next);
        return past ? counted(count, unit.name) + u" ago"_s : u"in "_s + counted(count, unit.name);
    }
    // Reached only at a distance of zero, since the last unit is one second.
    return u"now"_s;
}

QString factsLine(const Workspace::Entry &entry, const QDateTime &now)
{
    return QStringList {durationText(entry.duration), sizeText(entry.size), relativeDate(entry.modified, now)}
        .join(u" · "_s);
}

QString workspaceLocation(const QUrl &workspace)
{
    // Without the cleaning, a trailing slash would make path() return the workspace itself instead
    // of its parent.
    return Workspace::shownPath(QFileInfo(QDir::cleanPath(localPath(workspace))).path());
}

QString mediaFolderTooltip(const QUrl &folder, bool present)
{
    const QString path = QDir::cleanPath(localPath(folder));
    return present ? path : path + u" is missing"_s;
}

bool isPresentMediaFolder(const QUrl &folder)
{
    const QString path = localPath(folder);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isLibraryFolder(const QUrl &folder)
{
    // The presence test also stops an empty path, for which "library.db" would be looked up in the
    // current directory.
    return isPresentMediaFolder(folder)
        && QFileInfo::exists(QDir(QDir::cleanPath(localPath(folder))).filePath(u"library.db"_s));
}

QString structureSummary(BuiltInStructure structure)
{
    const Template made = Structure::template_(structure);
    double total = 0;
    for (const Template::Segment &segment : made.video)
        total += segment.duration;
    // Rounded once after summing: three shots of 2.4 s make 7.2 and read 7, where rounding each
    // would give 6.
    return u"%1 shots · %2 s"_s.arg(made.video.size()).arg(static_cast<qint64>(std::round(total)));
}

} // namespace Welcome
