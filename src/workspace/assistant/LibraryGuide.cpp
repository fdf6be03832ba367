// The guide's section on the workspace's Tessaline libraries and their tool.
#include "model/text/Characters.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/assistant/ShellWords.h"
#include "workspace/media/LibraryLink.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Names are padded to this many characters before their paths.
constexpr qsizetype kNameColumn = 28;

// cleanPath() removes a trailing slash, which libraryList() depends on: the file name of
// `/Footage/Kitchen/` is empty, while that of `/Footage/Kitchen` is "Kitchen".
QString folderPath(const QUrl &folder)
{
    return QDir::cleanPath(localPath(folder));
}

QString libraryList(const QList<QUrl> &libraries)
{
    QStringList lines;
    for (const QUrl &library : libraries) {
        const QString path = folderPath(library);
        const QString name = QFileInfo(path).fileName();
        // "Kitchen" has 7 characters, so 21 spaces follow it and the path starts at the name
        // column. A name of 28 or more would give zero or a negative count; the lower bound of 1
        // keeps a space between name and path. The path is for reading, not part of a command, so
        // it is not quoted.
        lines.append(
            QStringLiteral("    ") + name
            + QString(std::max(kNameColumn - Characters::count(name), qsizetype(1)), QLatin1Char(' '))
            + path);
    }
    return lines.join(QLatin1Char('\n'));
}

QString notesList(const QList<QUrl> &libraries)
{
    QStringList lines;
    // Builds the paths without checking that the files exist; they come in the same order as the
    // names in libraryList().
    for (const QUrl &library : libraries)
        lines.append(QStringLiteral("    ")
                     + QDir(folderPath(library)).filePath(QStringLiteral("CLAUDE.md")));
    return lines.join(QLatin1Char('\n'));
}

// Takes the place of toolParagraph() when no tool was found. It gives no command to run, and tells
// the reader that a later start of the app refreshes the file once the tool is there.
QString notInstalled()
{
    return QStringLiteral(
               "Tessaline is not installed on this computer (or was moved), so its command-line tool is "
               "not available here: the library still works as a media folder, and its `library.db` is "
               "not to be read or written directly. Get the app at ")
        + LibraryLink::downloadPage.toString()
        + QStringLiteral(
               "; open Vistrel again after installing so this file is refreshed with the tool's path "
               "and the handoff.");
}

// Four commands from the library to the timeline, each with its comment after a run of spaces.
QString libraryExamples()
{
    struct Example
    {
        QString command;
        // Written out as given, not worked out from the command's length, so editing a command
        // shifts its comment unless this number changes too.
        qsizetype spaces;
        QString comment;
    };
    // The rows form one path: the list gives a clip's id, the id gives its highlights, and a
    // highlight's `inSeconds` and `outSeconds` become `--in` and `--out` on the timeline. The
    // names in angle brackets stay literal, for the reader to fill in.
    const QList<Example> rows {
        {QStringLiteral(
             "tsl clips list --library <lib> --shelf library --search \"knife sharpening\" --json"),
         4, QStringLiteral("the approved clips that match")},
        {QStringLiteral("tsl clips show --library <lib> <clip-id> --json"), 39,
         QStringLiteral("everything about one clip")},
        {QStringLiteral("tsl highlights list --library <lib> --clip <clip-id> --json"), 26,
         QStringLiteral("the good parts of a clip")},
        {QStringLiteral("vsl clip-add v1 --path <path> --in <inSeconds> --out <outSeconds>"), 22,
         QStringLiteral("that range on the timeline")},
    };
    QStringList lines;
    for (const Example &row : rows)
        lines.append(QStringLiteral("    ") + row.command + QString(row.spaces, QLatin1Char(' '))
                     + row.comment);
    return lines.join(QLatin1Char('\n'));
}

// Needs at least one library, because it takes the first for its examples; guideSection() returns
// early on an empty list and so keeps this true.
QString toolParagraph(const QString &tool, const QList<QUrl> &libraries)
{
    const QString t = Workspace::shellWord(tool);
    // Quoted for the shell, unlike the paths in the lists above: `/Footage/Kitchen Shoot` has a
    // space and goes in double quotes, otherwise the command would see two arguments.
    const QString l = Workspace::shellWord(folderPath(libraries.first()));
    QString text = QStringLiteral("The tool ships with Tessaline and is found on this computer's PATH. "
                                  "Commands run from this folder, not "
                                  "from the library, so always pass the library's path (`tsl` stands for the "
                                  "full command below; there is "
                                  "no `tsl` on this computer, always type the full path). `--json` on any "
                                  "command gives machine-readable "
                                  "output; prefer it.");
    if (libraries.size() >= 2)
        text += QStringLiteral(" The examples use the first library; the others work the same way.");
    // These two commands carry the real tool and library paths and can be run as they are. The
    // examples after them use the short forms `tsl`, `vsl` and `<lib>`, which the surrounding text
    // defines.
    text
        += QStringLiteral("\n\n    ") + t + QStringLiteral(" <command> --library ") + l
        + QStringLiteral(" --json\n\nQuick check that everything is wired:\n\n    ") + t
        + QStringLiteral(" info --library ") + l
        + QStringLiteral(
               " --json\n\nFrom the library to the timeline, with `<lib>` standing for the library's "
               "path above and `vsl` for this app's command (see Running commands):\n\n")
        + libraryExamples()
        + QStringLiteral(
               "\n\n`clips list` and `clips show` answer with each clip's `path` (the original, inside the "
               "library, so it is used in place and nothing is copied) and its `highlights`; a highlight has "
               "a "
               "`name`, `inSeconds` and `outSeconds` in the original. `clips path <clip-id>` prints the path "
               "alone.\n\nThe library's tool can also cut highlights out losslessly (`highlights export`); "
               "point "
               "it at a project's `media/` folder when a trimmed file is wanted rather than a range of the "
               "original.");
    return text;
}

} // namespace

// Puts the section together from general text, the list of libraries, their notes files, and then
// either the tool's paragraph or the notice that it is missing. The rules close the section in
// both cases, as they also cover the library's folders, which can be reached without the tool.
QString LibraryLink::guideSection(const QList<QUrl> &libraries, const std::optional<QString> &tool)
{
    // No heading either, so the guide goes straight from running commands to the command list.
    if (libraries.isEmpty())
        return {};
    // Completes "This workspace uses": one library reads "one:", three read "3:".
    const QString count = libraries.size() == 1 ? QStringLiteral("one") : QString::number(libraries.size());
    return QStringLiteral("## Libraries\n\nA media folder can be a Tessaline library: a folder of imported "
                          "clips with names, "
                          "descriptions, tags, a status and highlights (named ranges inside a clip), kept by "
                          "the Tessaline "
                          "app in `library.db` next to the footage in `originals/`. This workspace uses ")
        + count + QStringLiteral(":\n\n") + libraryList(libraries)
        + QStringLiteral(
               "\n\nThe originals are used in place, never copied. The library answers what file names "
               "cannot: "
               "which clips are approved (`ready`), what each shows, and where the good part is. Read the "
               "library's own CLAUDE.md before using it; it is the full reference for its tool and holds the "
               "owner's notes:\n\n")
        + notesList(libraries) + QStringLiteral("\n\n")
        + (tool ? toolParagraph(*tool, libraries) : notInstalled())
        + QStringLiteral(
               "\n\nRules: never `clips delete` (it trashes the original, which videos here may use); do not "
               "change a clip's status or tags unless asked, since the library is the user's record of the "
               "footage, not of the edit; and never write to `library.db` or the library's folders "
               "yourself.\n\n");
}
