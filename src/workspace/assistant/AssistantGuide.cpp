// The guide Vistrel.md: the program's own command line and the text around the tool catalogue.
#include "client/EditorLaunch.h"
#include "workspace/assistant/AssistantFiles.h"
#include "workspace/assistant/EditorGuide.h"
#include "workspace/assistant/ShellWords.h"
#include "workspace/media/LibraryLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Holds the one replacement path for the whole process: replaceExecutable() writes it through the
// returned reference and executable() reads it. Being local to the function, it is built on the
// first call, so it does not depend on the order in which globals of other files are initialised.
std::optional<QString> &replacedExecutable()
{
    // Starts as none, which makes executable() work the path out from the running program.
    static std::optional<QString> path;
    return path;
}

QString version()
{
    // Read at the time of the call, so the application's version has to be set before the guide is
    // built for it to appear there.
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

// Builds the table as an indented Markdown block: four spaces, the path padded to 32 characters,
// then the description. "workspace.json" has 14 characters and gets 18 spaces. leftJustified()
// does not cut or separate a longer path, so a described path must stay below 32 characters; the
// longest now is the thumbnail's, at 29.
QString fileTable()
{
    const QList<std::pair<QString, QString>> rows {
        {QStringLiteral("workspace.json"), QStringLiteral("marks the folder as a workspace")},
        {QStringLiteral("settings/transcription.json"),
         QStringLiteral("transcription model, language, keywords, bar rules")},
        {QStringLiteral("settings/caption-styles.json"), QStringLiteral("caption styles (subtitles)")},
        {QStringLiteral("settings/text-styles.json"), QStringLiteral("text favorites (on-screen text)")},
        {QStringLiteral("projects/<Name>/project.json"),
         QStringLiteral("a project: tracks, clips, text, captions, asset paths")},
        {QStringLiteral("projects/<Name>/thumbnail.png"), QStringLiteral("a frame of it, refreshed on save")},
        {QStringLiteral("projects/<Name>/exports/"), QStringLiteral("where `export` writes by default")},
        {QStringLiteral("cache/frames/, cache/transcripts/"), QString()},
    };
    QStringList lines;
    // A row without a description is written unpadded, which avoids trailing spaces; the cache
    // row, 33 characters long, is the one that uses this.
    for (const auto &[path, description] : rows)
        lines.append(description.isEmpty() ? QStringLiteral("    ") + path
                                           : QStringLiteral("    ") + path.leftJustified(32) + description);
    return lines.join(QLatin1Char('\n'));
}

QString commandExamples()
{
    const QStringList commands {
        QStringLiteral("vsl status"),
        QStringLiteral("vsl projects"),
        QStringLiteral("vsl project-new \"Hook v2\""),
        QStringLiteral(
            "vsl project-new \"Knife skills\" --brief \"Three cuts in 40 s, label each\" --structure "
            "tutorial"),
        QStringLiteral("vsl help clip-add"),
        QStringLiteral("vsl clip-add v1 --path ~/Footage/talk.mov --in 12.4 --out 18.9"),
        QStringLiteral("vsl text-add \"Stop doing this\" --at 0 --duration 2.5 --favorite Strong --y 0.3"),
        QStringLiteral("vsl contact-sheet --every 0.5"),
        QStringLiteral("vsl frame 3.2 --out cache/frames/hook.png"),
        QStringLiteral("vsl export --path exports/hook-v2.mp4 --preview"),
    };
    // The separator carries the indent for the second command onwards, so the first one needs its
    // own four spaces to belong to the same code block.
    return QStringLiteral("    ") + commands.join(QStringLiteral("\n    "));
}

QString workspaceIntroduction()
{
    // Opens with a full stop because guide() puts the version right before it: with no version
    // set, the two join as "Generated by Vistrel dev. The app rewrites…".
    return QStringLiteral(
               ". The app rewrites this file each time it runs, so keep your own notes in CLAUDE.md.\n\n"
               "This folder is a Vistrel workspace. Everything in it is a plain file you can read:\n\n")
        + fileTable()
        + QStringLiteral(
               "\n\nMedia in the workspace's media folders, and files already inside the workspace, are used "
               "where they are; other imported media is copied into the project's `media/` folder. The app "
               "autosaves the open project to its `project.json` a second after each change, and reloads "
               "that "
               "file (as an undoable \"Edit on Disk\") or the settings files when something else writes "
               "them, "
               "so editing the JSON directly works too. The commands are the safer way: they follow the "
               "editor's rules and report back.\n\n");
}

// The first code block shows the real command, so `/opt/vistrel` reads `/opt/vistrel cli <command>
// …`. The path is fixed when the guide is written, which is why the text tells the reader what to
// do when it no longer exists.
QString runningCommands(const QString &executable)
{
    return QStringLiteral("## Running commands\n\n    ") + Workspace::invocation(executable)
        + QStringLiteral(
               " <command> [value…] [--option value…]\n\n"
               "Run every command from this folder. The app opens by itself, in the background, when "
               "it is not running; `app-show` brings it to the front. If the path above does not "
               "exist, the app was moved: open Vistrel once (it rewrites this file), then read this "
               "file again.\n\n"
               "Examples (`vsl` stands for the full command above; there is no `vsl` on this "
               "computer, always type the full path):\n\n")
        + commandExamples()
        + QStringLiteral(
               "\n\nPositional values fill a command's required options in order, so `clip-split v1:1 --at "
               "2` "
               "is `clip-split --clip v1:1 --at 2`. A bare `--flag` means true. Relative paths resolve from "
               "this folder (absolute ones also work). `frame` and `contact-sheet` write PNGs to "
               "`cache/frames/` (or `--out`), to be read like any image. A failing command prints why and "
               "exits 1; nothing is ever dropped silently.\n\n");
}

} // namespace

namespace Workspace {

// A replacement wins and is returned exactly as given, without resolving links. Otherwise the path
// comes from the running program, and canonicalFilePath() resolves links but gives an empty string
// for a file that does not exist, so the editor relies on its command lying in the same folder.
QString executable()
{
    if (replacedExecutable())
        return *replacedExecutable();
    const QFileInfo running(QCoreApplication::applicationFilePath());
    // The editor runs as vistrel-editor, started by the `vistrel` command beside it: the one to type.
    if (running.fileName() == QLatin1String(EditorLaunch::editorName))
        return QFileInfo(running.dir().filePath(QLatin1String(EditorLaunch::commandName)))
            .canonicalFilePath();
    return running.canonicalFilePath();
}

void replaceExecutable(const std::optional<QString> &path)
{
    // Takes effect at the next executable() call; a guide or permission rule already written keeps
    // the old path until the next sync.
    replacedExecutable() = path;
}

QString invocation(const QString &executable)
{
    // Just the path is quoted. `/My Apps/vistrel` becomes `"/My Apps/vistrel" cli`, two shell
    // words; the unquoted " cli" at the end is also what isCommandLineRule() in
    // PermissionRules.cpp looks for, so both must change together.
    return shellWord(executable) + QStringLiteral(" cli");
}

QString guide(const QString &commandsHelp, const QString &executable, const QList<QUrl> &libraries,
              const std::optional<QString> &libraryTool)
{
    // The parts carry their own blank lines. The libraries' section is empty or ends in one, so
    // the "## Commands" heading starts a new paragraph either way; `commandsHelp` goes in as it
    // stands.
    return QStringLiteral("# Vistrel command line\n\nGenerated by Vistrel ") + version()
        + workspaceIntroduction() + runningCommands(executable)
        + LibraryLink::guideSection(libraries, libraryTool) + QStringLiteral("## Commands\n\n") + commandsHelp
        + QStringLiteral("\n\n## How the editor works\n\n") + howTheEditorWorks();
}

} // namespace Workspace
