#include "render/export/Exporter.h"

#include "model/Try.h"
#include "platform/files/PartFiles.h"
#include "render/export/ExportSession.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>

namespace {

constexpr int kProgressInterval = 150;

// Writes into a part file beside `path` (platform/files/PartFiles.h) and renames it into place once complete.
Result<void> writeInPlace(const BuiltComposition &composition, const QString &path,
                          const av::MediaTimeRange &range, bool audioOnly, Exporter::Session &session)
{
    const QFileInfo destination(path);
    PartFiles::removeLeftovers(destination.absoluteDir(), QDateTime::currentDateTimeUtc());
    QTemporaryFile partial(PartFiles::partTemplate(destination));
    if (!partial.open())
        return Error {QStringLiteral("Could not write to the folder “%1”: %2. Choose another folder.")
                          .arg(destination.absolutePath(), partial.errorString())};
    partial.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    // Kept open while the writer fills the part by name: the lock marks it as being written.
    PartFiles::hold(partial);
    // The writer's sentences name the file it writes; the user knows it by the chosen name.
    if (Result<void> written = exporting::write(composition, partial.fileName(), range, audioOnly, session);
        !written) {
        QString message = written.error().message;
        return Error {message.replace(QFileInfo(partial.fileName()).fileName(), destination.fileName()),
                      written.error().detail};
    }
    // rename() replaces an existing file in one step, so the destination is never missing or partial.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return Error {QStringLiteral("Could not save %1.").arg(destination.fileName())};
    partial.setAutoRemove(false);
    return {};
}

} // namespace

Exporter::Exporter()
{
    m_workers.setObjectName(QStringLiteral("com.calderwick.Vistrel.export"));
}

Exporter::~Exporter()
{
    cancel();
    m_workers.waitForDone();
}

QCoro::Task<Result<void>> Exporter::exportTo(BuiltComposition composition, QString path,
                                             std::optional<Range> range, bool audioOnly, Progress progress)
{
    CO_TRY_LET(const av::MediaTimeRange timeRange, exporting::exportRange(composition, range));
    auto session = std::make_shared<Session>();
    m_session = session;
    QTimer watcher;
    double reported = -1;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const double fraction = session->fraction;
        if (fraction != reported && progress)
            progress(fraction);
        reported = fraction;
    });
    watcher.start(kProgressInterval);
    QFuture<Result<void>> work
        = QtConcurrent::run(&m_workers, [composition, path, timeRange, audioOnly, session] {
              return writeInPlace(composition, path, timeRange, audioOnly, *session);
          });
    Result<void> result = co_await work;
    watcher.stop();
    if (m_session == session)
        m_session.reset();
    co_return result;
}

void Exporter::cancel()
{
    if (m_session)
        m_session->cancelled = true;
}
