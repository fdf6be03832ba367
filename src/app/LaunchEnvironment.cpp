/*
 * Copies the process environment into a plain hash, turns a switch's comma-separated value into
 * file URLs, and lets a scenario wait for imports by polling their count.
 */
#include "LaunchEnvironment.h"

#include "editor/state/ImportState.h"
#include "editor/state/StatePointer.h"
#include "platform/process/Async.h"

#include <QDir>
#include <QProcessEnvironment>

namespace Launch {

namespace {

constexpr std::chrono::milliseconds firstPause {300};
constexpr std::chrono::milliseconds pollInterval {100};

} // namespace

LaunchEnvironment readEnvironment()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    LaunchEnvironment values;
    for (const QString &key : environment.keys())
        values.insert(key, environment.value(key));
    return values;
}

QList<QUrl> fileURLs(const QString &value)
{
    QList<QUrl> urls;
    // From /home/u, "a.mp4,,/m/b.mp4" gives /home/u/a.mp4 and /m/b.mp4: an absolute path ignores
    // the current folder.
    for (const QString &piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        urls.append(QUrl::fromLocalFile(QDir::current().absoluteFilePath(piece)));
    return urls;
}

QCoro::Task<> waitForImports(StatePointer state)
{
    co_await Async::delay(firstPause);
    // The state is tested again after each pause, since it can be destroyed while the task is
    // suspended.
    while (state && importState(*state).importsInFlight() > 0)
        co_await Async::delay(pollInterval);
}

} // namespace Launch
