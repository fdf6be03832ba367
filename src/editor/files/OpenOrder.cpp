#include "editor/files/OpenOrder.h"

#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "model/Try.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspacePaths.h"
#include "platform/process/Async.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace {

// A workspace video is named by its folder, a loose document by its file.
QString documentName(const QUrl &url)
{
    const QFileInfo file(localPath(url));
    return Workspace::isProjectDocument(url) ? file.dir().dirName() : file.completeBaseName();
}

} // namespace

OpenInFlight::OpenInFlight(AppState &state, QUrl opening)
    : m_state(&state)
    , m_opening(std::move(opening))
    , m_edits(state.edits())
{
    ++state.opensInFlight;
}

OpenInFlight::~OpenInFlight()
{
    if (m_state)
        --m_state->opensInFlight;
}

Result<void> OpenInFlight::mayReplace() const
{
    AppState &state = *m_state;
    if (state.edits() == m_edits || !state.isDirty())
        return {};
    const std::optional<QUrl> &file = state.projectURL();
    if (file && Workspace::isProjectDocument(*file)) {
        TRY(state.ports().workspace.saveProject(state));
        return {};
    }
    return Error {
        QStringLiteral("%1 was edited while %2 was opening, so it stays open with those edits. Save "
                       "them, then open %2 again.")
            .arg(projectName(state), documentName(m_opening))};
}

QCoro::Task<> afterOpens(AppState &state)
{
    using namespace std::chrono_literals;
    const StatePointer self(&state);
    // Timer steps, not a timed wait on a signal: QCoro's resumes its coroutine a second time, from
    // an awaiter already freed, when the signal and the timeout land in one pass of the loop.
    while (self && self->opensInFlight > 0)
        co_await Async::delay(10ms);
}
