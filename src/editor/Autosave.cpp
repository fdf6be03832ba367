// Autosave and recovery: a dirty untitled project or single-file document holding a clip is
// copied into the profile's recovery file on a timer; at the next launch the copy is offered
// back. A workspace project saves itself and is never copied. Autosave failures are silent.

#include "AppState.h"

#include "RecoveryFiles.h"
#include "model/CanonicalPath.h"
#include "model/ProjectDocument.h"
#include "platform/AppDefaults.h"
#include "platform/AtomicFile.h"
#include "platform/DevProfile.h"
#include "model/WorkspacePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

const QString kOriginKey = QStringLiteral("recoveryOriginPath");
const QString kLastProjectPath = QStringLiteral("lastProjectPath");

QString originFile()
{
    return QFileInfo(localPath(AppState::recoveryURL())).dir().filePath(RecoveryFiles::originFileName);
}

// The origin written beside the copy; none when it cannot be read.
std::optional<QString> originBesideCopy()
{
    QFile file(originFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

QUrl AppState::recoveryURL()
{
    const QString folder = RecoveryFiles::folder(DevProfile::name());
    QDir().mkpath(folder);
    return QUrl::fromLocalFile(QDir(folder).filePath(RecoveryFiles::fileName));
}

// The origin goes beside the copy before the copy itself: should the copy then fail, the two
// disagree with the preferences and a restore treats the copy as untitled rather than trusting
// a location that belongs to another project.
void AppState::autosave()
{
    if (!isDirty() || project().allClips().isEmpty())
        return;
    if (projectURL() && Workspace::isProjectDocument(*projectURL()))
        return;
    const Result<QByteArray> bytes = ProjectDocument(project(), std::nullopt).data();
    if (!bytes)
        return;
    const QString origin = projectURL() ? localPath(*projectURL()) : QString();
    if (!AtomicFile::write(originFile(), origin.toUtf8())
        || !AtomicFile::write(localPath(recoveryURL()), *bytes))
        return;
    AppDefaults::store().setValue(kOriginKey, origin);
}

void AppState::startAutosave(int intervalMs)
{
    autosaveTimer = std::make_unique<QTimer>();
    autosaveTimer->setInterval(intervalMs);
    connect(autosaveTimer.get(), &QTimer::timeout, this, &AppState::autosave);
    autosaveTimer->start();
}

void AppState::restoreSession()
{
    if (QFileInfo::exists(localPath(recoveryURL())))
        recoveryPending.set(true);
}

QCoro::Task<> AppState::restoreRecovery()
{
    recoveryPending.set(false);
    const QString origin = AppDefaults::store().value(kOriginKey).toString();
    const bool originKnown = originBesideCopy() == origin;
    const QPointer<AppState> self(this);
    const bool opened = co_await openDocument(recoveryURL());
    if (!opened || !self)
        co_return;
    projectURL.set(originKnown && !origin.isEmpty() ? std::optional<QUrl>(QUrl::fromLocalFile(origin))
                                                    : std::nullopt);
    isDirty.set(true);
}

QCoro::Task<> AppState::discardRecovery()
{
    recoveryPending.set(false);
    clearRecovery();
    const QString last = AppDefaults::store().value(kLastProjectPath).toString();
    if (!last.isEmpty() && QFileInfo::exists(last))
        co_await openDocument(QUrl::fromLocalFile(last));
}

void AppState::clearRecovery()
{
    QFile::remove(localPath(recoveryURL()));
    QFile::remove(originFile());
    AppDefaults::store().remove(kOriginKey);
}
