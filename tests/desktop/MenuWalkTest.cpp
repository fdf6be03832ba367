// Every item of the project window's menu bar chosen once on the real window, as a person goes
// through the menus of a video in a workspace with a movie and a text on its timeline. Each item
// must answer: a field of the editor changes, a file is written, something is handed to the
// desktop to open, or a window, sheet, panel or alert shows, which the walk then closes. An item
// that does none of these within a few seconds does nothing without a word. Quit is left out: it
// ends the process that runs the walk; the items that take the window or the video away come last.
#include "DesktopShell.h"
#include "Screen.h"
#include "editor/ImportCommands.h"
#include "editor/RecordingCommands.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "platform/UndoManager.h"
#include "texts/TextCommands.h"
#include "viewer/PlayerController.h"
#include "workspace/ProjectCreation.h"
#include "workspace/WorkspaceCreation.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Catches what the editor hands to the desktop to open or reveal: through Qt's desktop services,
// and through an xdg-open of its own found first on PATH, which notes what it was given.
class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    DesktopOpener()
        : m_path(qgetenv("PATH"))
    {
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    }
    ~DesktopOpener() override
    {
        qputenv("PATH", m_path);
        for (const char *scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Everything opened so far, in order.
    QStringList opened() const
    {
        QFile noted(m_folder.filePath(QStringLiteral("opened")));
        QStringList all = m_opened;
        if (noted.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(noted.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return all;
    }

public slots:
    void open(const QUrl &url) { m_opened.append(url.toString()); }

private:
    QByteArray m_path;
    QTemporaryDir m_folder;
    QStringList m_opened;
};

// The editor fields a person sees change, by name.
QList<std::pair<const char *, const ObservedSignals *>> seenFields(const AppState &state)
{
    return {{"project", &state.project},
            {"selection", &state.selection},
            {"active track", &state.activeTrack},
            {"clipboard", &state.clipboard},
            {"playing", &state.isPlaying},
            {"playhead", &state.currentTime},
            {"zoom", &state.zoom},
            {"fit", &state.fitRequest},
            {"record prompt", &state.recordPrompt},
            {"recording", &state.recordingStart},
            {"countdown", &state.countdown},
            {"workspace panel", &state.workspacePanel},
            {"export options", &state.exportOptions},
            {"export progress", &state.exportProgress},
            {"error", &state.errorMessage},
            {"document", &state.projectURL},
            {"dirty", &state.isDirty},
            {"track panel", &state.showTrackPanel},
            {"snapping", &state.snappingEnabled},
            {"viewer zoom", &state.viewerZoom},
            {"viewer pan", &state.viewerPan},
            {"workspace", &state.workspaceURL},
            {"media folders", &state.mediaFolders},
            {"new workspace sheet", &state.newWorkspaceSheet},
            {"new video sheet", &state.newVideoSheet},
            {"subtitle prompt", &state.subtitlePrompt},
            {"settings tab", &state.settingsTab},
            {"text focus", &state.textFocusClip},
            {"recent projects", &state.recentProjects}};
}

QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QMenu *>(widget) && widget->windowType() != Qt::ToolTip)
            shown.insert(widget);
    }
    return shown;
}

// Every item of the menu and its submenus that a person can choose, by path ("File > Open Recent >
// Clear Menu").
void collect(QMenu &menu, const QString &path, QList<std::pair<QString, QAction *>> &items)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString title = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
        if (action->menu())
            collect(*action->menu(), title, items);
        else
            items.append({title, action});
    }
}

// "File > Import Media…" as "file-import-media".
QString fileName(const QString &title)
{
    QString name;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('-')))
            name += QLatin1Char('-');
    }
    return name.endsWith(QLatin1Char('-')) ? name.chopped(1) : name;
}

class MenuWalk : public DesktopShell
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(
            createWorkspace(state, QStringLiteral("Walk"), QUrl::fromLocalFile(folder.path()), QString(), {})
                .has_value());
        ASSERT_TRUE(
            fixtures::await(createVideo(state, QStringLiteral("Trip"), QString(), AspectPreset::portrait)));
        importFiles(state, {QUrl::fromLocalFile(fixtures::media(QStringLiteral("ten-seconds.mp4")))});
        ASSERT_TRUE(desktop::waitUntil(
            [&] { return state.importsInFlight() == 0 && !state.project().videoTracks().isEmpty(); }, 60000));
        movie = state.project().videoTracks().first().clips.first().id;
        addText(state);
        window = &projectWindow();
    }

    // The movie selected on its track, the playhead inside it, nothing playing, no panel open.
    void settle()
    {
        for (QWidget *extra : shownWindows() - QSet<QWidget *> {window})
            close(*extra);
        state.player().pause();
        state.isPlaying.set(false);
        delegate->showProjectWindow(0);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        if (state.countdown())
            cancelCountdown(state);
        if (state.recordingStart())
            stopRecording(state);
        if (state.project().locate(movie)) {
            state.activateTrack(state.project().videoTracks().first().id);
            state.select(movie);
        }
        state.seek(1.5);
        state.errorMessage.set(std::nullopt);
        QCoreApplication::processEvents();
    }

    static void close(QWidget &extra)
    {
        if (auto *dialog = qobject_cast<QDialog *>(&extra))
            dialog->reject();
        else
            extra.close();
        desktop::waitUntil([&] { return !extra.isVisible(); }, 5000);
    }

    // What the item did, in words; empty when nothing showed.
    QString choose(QAction &item)
    {
        QStringList changed;
        QList<QMetaObject::Connection> watches;
        for (const auto &[name, field] : seenFields(state))
            watches.append(QObject::connect(field, &ObservedSignals::changed, [&changed, name = name] {
                if (!changed.contains(QLatin1String(name)))
                    changed.append(QString::fromLatin1(name));
            }));
        const QSet<QWidget *> before = shownWindows();
        const QString document = state.projectURL() ? state.projectURL()->toLocalFile() : QString();
        const QDateTime written = QFileInfo(document).lastModified();
        const qsizetype opened = desktop.opened().size();
        item.trigger();
        QStringList seen;
        desktop::waitUntil(
            [&] {
                seen = changed;
                for (QWidget *shown : shownWindows() - before)
                    seen.append(QStringLiteral("window “%1” (%2)")
                                    .arg(shown->windowTitle(),
                                         QString::fromLatin1(shown->metaObject()->className())));
                for (QWidget *gone : before - shownWindows())
                    seen.append(QStringLiteral("window “%1” closed").arg(gone->windowTitle()));
                if (const QStringList now = desktop.opened(); now.size() > opened)
                    seen.append(QStringLiteral("opened ") + now.last());
                if (!document.isEmpty() && QFileInfo(document).lastModified() != written)
                    seen.append(QStringLiteral("saved to disk"));
                return !seen.isEmpty();
            },
            5000);
        for (const QMetaObject::Connection &watch : watches)
            QObject::disconnect(watch);
        if (state.errorMessage())
            seen.append(QStringLiteral("saying “%1”").arg(*state.errorMessage()));
        return seen.join(QStringLiteral(", "));
    }

    QTemporaryDir folder;
    DesktopOpener desktop;
    QUuid movie;
    ProjectWindow *window = nullptr;
};

TEST_F(MenuWalk, everyMenuItemAnswersWhenChosen)
{
    QList<std::pair<QString, QAction *>> items;
    for (QAction *entry : window->menuBar()->actions()) {
        if (entry->menu())
            collect(*entry->menu(), entry->text().remove(QLatin1Char('&')), items);
    }
    ASSERT_GT(items.size(), 40);
    for (const QString &last :
         {QStringLiteral("File > Close Window"), QStringLiteral("File > Close Workspace")}) {
        const auto found
            = std::find_if(items.begin(), items.end(), [&](const auto &item) { return item.first == last; });
        ASSERT_NE(found, items.end()) << qPrintable(last);
        const auto moved = *found;
        items.erase(found);
        items.append(moved);
    }
    // What a person does first for the item to have something to act on.
    const QHash<QString, std::function<void()>> before {
        {QStringLiteral("Edit > Redo"), [&] { state.undo(); }},
        {QStringLiteral("View > Viewer Fit"), [&] { state.setViewerZoom(2); }},
        {QStringLiteral("File > Save Project"), [&] { state.isDirty.set(true); }},
    };
    QStringList silent;
    for (const auto &[title, item] : items) {
        if (title == QStringLiteral("File > Quit"))
            continue;
        settle();
        if (before.contains(title))
            before[title]();
        if (!item->isEnabled()) {
            qInfo("%s: disabled", qPrintable(title));
            continue;
        }
        const Project was = state.project();
        const QString answer = choose(*item);
        qInfo("%s: %s", qPrintable(title), qPrintable(answer.isEmpty() ? QStringLiteral("nothing") : answer));
        if (answer.isEmpty())
            silent.append(title);
        if (answer.contains(QStringLiteral("window “")))
            desktop::screenshot(QStringLiteral("menu-") + fileName(title));
        // The video as it was for the next item: an edit is undone, and an undo redone.
        if (title == QStringLiteral("Edit > Undo"))
            state.redo();
        else if (title != QStringLiteral("Edit > Redo") && state.project() != was)
            state.undo();
    }
    EXPECT_EQ(silent, QStringList());
}

} // namespace

#include "MenuWalkTest.moc"
