// Autosave and recovery: a dirty untitled project or single-file document holding a clip is
// copied into the profile's recovery file on a timer; at the next launch the copy is offered
// back. A workspace project saves itself and is never copied. Autosave failures are silent.

#include "editor/files/Autosave.h"
#include "editor/state/ProjectFileState.h"

#include "editor/files/ProjectFiles.h"
#include "editor/files/RecoveryFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/StatePointer.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/DevProfile.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/preferences/AppDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kOriginKey = QStringLiteral("recoveryOriginPath");
const QString kLastProjectPath = QStringLiteral("lastProjectPath");

QString originFile()
{
    return QFileInfo(localPath(recoveryURL())).dir().filePath(RecoveryFiles::originFileName);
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

AutosaveTimer::AutosaveTimer(AppState &state)
{
    QObject::connect(&timer, &QTimer::timeout, &documentState(state), [&state] { autosave(state); });
}

QUrl recoveryURL()
{
    const QString folder = RecoveryFiles::folder(DevProfile::name());
    QDir().mkpath(folder);
    return QUrl::fromLocalFile(QDir(folder).filePath(RecoveryFiles::fileName));
}

// The origin goes beside the copy before the copy itself: should the copy then fail, the two
// disagree with the preferences and a restore treats the copy as untitled rather than trusting
// a location that belongs to another project.
void autosave(AppState &state)
{
    if (documentState(state).projectURL() && Workspace::isProjectDocument(*documentState(state).projectURL()))
        return;
    keepRecoveryCopy(state);
}

void keepRecoveryCopy(AppState &state)
{
    documentState(state).settleLiveEdit();
    if (!documentState(state).isDirty() || !documentState(state).project().hasClips())
        return;
    const Result<QByteArray> bytes = ProjectDocument(documentState(state).project(), std::nullopt).data();
    if (!bytes)
        return;
    const QString origin
        = documentState(state).projectURL() ? localPath(*documentState(state).projectURL()) : QString();
    if (!AtomicFile::write(originFile(), origin.toUtf8())
        || !AtomicFile::write(localPath(recoveryURL()), *bytes))
        return;
    AppDefaults::store().setValue(kOriginKey, origin);
}

void startAutosave(AppState &state, int intervalMs)
{
    QTimer &timer = autosaveTimer(state);
    timer.setInterval(intervalMs);
    timer.start();
}

void restoreSession(AppState &state)
{
    if (QFileInfo::exists(localPath(recoveryURL())))
        sessionHistory(state).recoveryPending.set(true);
}

QCoro::Task<> restoreRecovery(AppState &state)
{
    sessionHistory(state).recoveryPending.set(false);
    const QString origin = AppDefaults::store().value(kOriginKey).toString();
    const bool originKnown = originBesideCopy() == origin;
    const StatePointer self(&state);
    const Result<void> opened = co_await openDocument(state, recoveryURL());
    if (!self)
        co_return;
    showRefusal(state, opened);
    if (!opened)
        co_return;
    documentState(state).projectURL.set(
        originKnown && !origin.isEmpty() ? std::optional<QUrl>(QUrl::fromLocalFile(origin)) : std::nullopt);
    // The stamp read was the copy's: the person chose the copy's edits over whatever the file holds.
    projectFileState(state).diskStamp.reset();
    documentState(state).isDirty.set(true);
}

QCoro::Task<> discardRecovery(AppState &state)
{
    sessionHistory(state).recoveryPending.set(false);
    clearRecovery();
    const QString last = AppDefaults::store().value(kLastProjectPath).toString();
    if (last.isEmpty() || !QFileInfo::exists(last))
        co_return;
    const StatePointer self(&state);
    const Result<void> opened = co_await openDocument(state, QUrl::fromLocalFile(last));
    if (self)
        showRefusal(state, opened);
}

void clearRecovery()
{
    QFile::remove(localPath(recoveryURL()));
    QFile::remove(originFile());
    AppDefaults::store().remove(kOriginKey);
}
