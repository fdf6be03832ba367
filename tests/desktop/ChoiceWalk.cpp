/*
 * Takes choices through one round after another: settle() brings the window to a known state, the
 * choice is readied and made, and answer() compares what it finds with samples taken just before.
 * SetUp() must have run first, since settle() relies on the movie id and window pointer stored
 * there. The answer comes back to walk() as one string: empty marks the choice as silent, and its
 * wording decides whether a screenshot is kept. Edits are taken back through the editor's own
 * undo, so one project serves the whole walk.
 */
#include "ChoiceWalk.h"

#include "DesktopOpener.h"
#include "Screenshot.h"
#include "editor/state/ImportState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "editor/state/ViewerState.h"
#include "export/ExportState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/desktop/Screen.h"
#include "media/ImportCommands.h"
#include "media/Preview.h"
#include "media/clips/AddText.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleState.h"
#include "texts/TextCommands.h"
#include "viewer/PlayerController.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceState.h"

#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {

// The editor fields a person sees change, by name.
QList<std::pair<const char *, const ObservedSignals *>> seenFields(const AppState &state)
{
    return {{"project", &state.project},
            {"selection", &state.selection},
            {"active track", &state.activeTrack},
            {"clipboard", &state.clipboard},
            {"playing", &preview(state).isPlaying},
            {"playhead", &preview(state).currentTime},
            {"zoom", &state.zoom},
            {"fit", &state.fitRequest},
            {"record prompt", &recordingState(state).recordPrompt},
            {"recording", &recordingState(state).recordingStart},
            {"countdown", &recordingState(state).countdown},
            {"workspace panel", &workspaceState(state).workspacePanel},
            {"export options", &exportState(state).exportOptions},
            {"export progress", &exportState(state).exportProgress},
            {"error", &state.errorMessage},
            {"document", &state.projectURL},
            {"dirty", &state.isDirty},
            {"track panel", &state.showTrackPanel},
            {"snapping", &state.snappingEnabled},
            {"viewer zoom", &viewerState(state).viewerZoom},
            {"viewer pan", &viewerState(state).viewerPan},
            {"crop", &viewerState(state).cropMode},
            {"range sheet", &sheetState(state).rangeEditClip},
            {"workspace", &workspaceState(state).workspaceURL},
            {"media folders", &workspaceState(state).mediaFolders},
            {"new workspace sheet", &workspaceState(state).newWorkspaceSheet},
            {"new video sheet", &workspaceState(state).newVideoSheet},
            {"subtitle prompt", &subtitleState(state).subtitlePrompt},
            {"selected caption", &state.selectedCaption},
            {"settings tab", &sheetState(state).settingsTab},
            {"text focus", &viewerState(state).textFocusClip},
            {"recent projects", &sessionHistory(state).recentProjects}};
}

// The windows shown, menus and tooltips aside.
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QMenu *>(widget) && widget->windowType() != Qt::ToolTip)
            shown.insert(widget);
    }
    return shown;
}

// A dialog is rejected, so it ends as cancelled; any other window gets a plain close request. The
// wait lasts at most five seconds, and the walk goes on even if the window is still there.
void close(QWidget &extra)
{
    if (auto *dialog = qobject_cast<QDialog *>(&extra))
        dialog->reject();
    else
        extra.close();
    desktop::waitUntil([&] { return !extra.isVisible(); }, 5000);
}

// "File > Import Media…" as "file-import-media".
QString fileName(const QString &title)
{
    // In the example, the space after “file” becomes a dash, while “>” and the next space add
    // nothing because the name already ends in one. The ellipsis leaves a dash at the end, which
    // the return chops off.
    QString name;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    return name.endsWith(QLatin1Char('-')) ? name.chopped(1) : name;
}

} // namespace

ChoiceWalk::ChoiceWalk()
    : m_desktop(std::make_unique<DesktopOpener>())
{
}

ChoiceWalk::~ChoiceWalk() = default;

void ChoiceWalk::SetUp()
{
    DesktopShell::SetUp();
    if (IsSkipped())
        return;
    ASSERT_FALSE(
        createWorkspace(state(), QStringLiteral("Walk"), QUrl::fromLocalFile(folder.path()), QString(), {})
            .has_value());
    ASSERT_TRUE(
        *fixtures::await(createVideo(state(), QStringLiteral("Trip"), QString(), AspectPreset::portrait)));
    importFiles(state(), {QUrl::fromLocalFile(fixtures::media(QStringLiteral("ten-seconds.mp4")))});
    // Both conditions matter: the import must be over, and the first video track must hold a clip,
    // because the clip list's first() below needs one.
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            return importState(state()).importsInFlight() == 0
                && !state().project().videoTracks().first().clips.isEmpty();
        },
        60000));
    movie = state().project().videoTracks().first().clips.first().id;
    EXPECT_TRUE(addText(state()));
    window = &projectWindow();
}

QStringList ChoiceWalk::walk(const QList<Choice> &choices, const QHash<QString, Act> &before)
{
    QStringList silent;
    for (const Choice &choice : choices) {
        settle();
        // Runs before ready(), which may depend on what it sets up, and before the project is
        // copied below, so its edits are neither reported as the answer nor undone for this
        // choice.
        if (before.contains(choice.title))
            before[choice.title]();
        const Act act = choice.ready();
        if (!act) {
            qInfo("%s: not available", qPrintable(choice.title));
            continue;
        }
        // Kept to tell whether the choice edited the project. Undoing without a difference would
        // take back an earlier edit, such as the text added in SetUp().
        const Project was = state().project();
        const QString said = answer(choice.title, act);
        qInfo("%s: %s", qPrintable(choice.title),
              qPrintable(said.isEmpty() ? QStringLiteral("nothing") : said));
        if (said.isEmpty())
            silent.append(choice.title);
        // Matches the wording answer() uses for windows, closed ones as well as new ones, so the
        // two must change together.
        if (said.contains(QStringLiteral("window “")))
            desktop::screenshot(QStringLiteral("walk-") + fileName(choice.title));
        // Undo and Redo are themselves the way back.
        if (choice.title.endsWith(QStringLiteral("> Undo")))
            state().redo();
        else if (!choice.title.endsWith(QStringLiteral("> Redo")) && state().project() != was)
            state().undo();
    }
    return silent;
}

void ChoiceWalk::settle()
{
    // shownWindows() leaves menus out, so an open one has to be closed here and not in the loop
    // below.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // The project window first: closing the welcome window while no other shows is Quit.
    delegate->showProjectWindow(0);
    for (QWidget *extra : shownWindows() - QSet<QWidget *> {window})
        close(*extra);
    preview(state()).player.pause();
    preview(state()).isPlaying.set(false);
    if (recordingState(state()).countdown())
        cancelCountdown(state());
    if (recordingState(state()).recordingStart())
        stopRecording(state());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // When the movie is no longer in the project, the active track and the selection stay as they
    // are.
    if (state().project().locate(movie)) {
        state().activateTrack(state().project().videoTracks().first().id);
        state().select(movie);
    }
    preview(state()).seek(1.5);
    // A click anywhere ends the typing in a text; no text is being typed in when a choice begins.
    viewerState(state()).textFocusClip.set(std::nullopt);
    // Cleared so that a message found at the end of answer() belongs to the choice being made.
    state().errorMessage.set(std::nullopt);
    // Handles events still queued from the steps above before answer() starts listening, or their
    // changes would count as the next choice's doing.
    QCoreApplication::processEvents();
}

// Samples the state, runs the act, then polls until something differs or five seconds pass.
// Polling stops at the first sign, so an effect that arrives later is missing from the answer.
QString ChoiceWalk::answer(const QString &title, const Act &act)
{
    QStringList changed;
    QList<QMetaObject::Connection> watches;
    for (const auto &[name, field] : seenFields(state())) {
        // Listening for the signal also catches a field that changes and changes back before the
        // next poll. Each name is noted once, however often its field changes.
        watches.append(QObject::connect(field, &ObservedSignals::changed, [&changed, name = name] {
            if (!changed.contains(QLatin1String(name)))
                changed.append(QString::fromLatin1(name));
        }));
    }
    const QSet<QWidget *> before = shownWindows();
    // A project without a file gives an empty path, and the check for a save is then skipped.
    const QString document = state().projectURL() ? state().projectURL()->toLocalFile() : QString();
    const QDateTime written = QFileInfo(document).lastModified();
    const qsizetype opened = m_desktop->opened().size();
    // A menu may pop up in a loop of its own, which the wait below would not leave; it is noted,
    // kept on the screen and closed from a timer, which runs in that loop too.
    const QWidget *popup = QApplication::activePopupWidget();
    QStringList menus;
    QTimer popups;
    QObject::connect(&popups, &QTimer::timeout, [&] {
        // A popup already open before the act, such as a menu opened by ready(), is no answer;
        // only a different one is.
        QWidget *now = QApplication::activePopupWidget();
        if (!now || now == popup)
            return;
        menus.append(QStringLiteral("menu of %1 items").arg(now->actions().size()));
        desktop::screenshot(QStringLiteral("walk-") + fileName(title));
        now->close();
    });
    // Must start before act(), which may not return until the timer has closed the menu.
    popups.start(100);
    act();
    QStringList seen;
    desktop::waitUntil(
        [&] {
            // Rebuilt on each poll from the lists that accumulate, so windows are judged as they
            // stand at that moment.
            seen = changed;
            for (QWidget *shown : shownWindows() - before)
                seen.append(
                    QStringLiteral("window “%1” (%2)")
                        .arg(shown->windowTitle(), QString::fromLatin1(shown->metaObject()->className())));
            for (QWidget *gone : before - shownWindows())
                seen.append(QStringLiteral("window “%1” closed").arg(gone->windowTitle()));
            seen += menus;
            // Comparing counts means that opening the same thing a second time still registers.
            if (const QStringList now = m_desktop->opened(); now.size() > opened)
                seen.append(QStringLiteral("opened ") + now.last());
            if (!document.isEmpty() && QFileInfo(document).lastModified() != written)
                seen.append(QStringLiteral("saved to disk"));
            return !seen.isEmpty();
        },
        5000);
    // The handlers refer to the local list of changes, while the fields they watch outlive this
    // call.
    for (const QMetaObject::Connection &watch : watches)
        QObject::disconnect(watch);
    // The watch gives only the field's name, so the text is added here: “error, saying “Disk
    // full””.
    if (state().errorMessage())
        seen.append(QStringLiteral("saying “%1”").arg(*state().errorMessage()));
    return seen.join(QStringLiteral(", "));
}
