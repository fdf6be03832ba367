// Tessaline as the desktop knows it (a desktop entry in the test's own XDG folders, a tool on the
// test's PATH), opening a library in it, and the guide's section on the workspace's libraries.
#include "workspace/media/LibraryLink.h"
#include "WorkspaceFiles.h"
#include "fixtures/ScopedVariable.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>

namespace {

using fixtures::fileURL;
using fixtures::readAll;
using fixtures::ScopedVariable;
using fixtures::writeAll;

// Empty XDG data folders and a PATH of one empty folder: nothing is installed until a test says so.
struct LibraryApplicationTest : testing::Test
{
    // Has to stay the first field: the variables below take their paths from it when they are
    // initialised, and they are destroyed before the folder is deleted.
    QTemporaryDir folder;
    ScopedVariable dataHome {"XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8()};
    ScopedVariable dataDirs {"XDG_DATA_DIRS", folder.filePath(QStringLiteral("system")).toUtf8()};
    ScopedVariable path {"PATH", folder.filePath(QStringLiteral("bin")).toUtf8()};

    // The entry in the system-wide folder. The user's own folder, XDG_DATA_HOME, stays empty
    // unless a test writes there itself.
    QString entryPath() const
    {
        return folder.filePath(QStringLiteral("system/applications/") + LibraryLink::desktopEntryID);
    }
    // Writing truncates, so a second install in the same test replaces the first entry.
    void install(const QByteArray &entry) const { writeAll(entryPath(), entry); }
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    QString putTool(QFile::Permissions permissions) const
    {
        const QString tool = folder.filePath(QStringLiteral("bin/tessaline"));
        writeAll(tool, "#!/bin/sh\n");
        EXPECT_TRUE(QFile::setPermissions(tool, permissions));
        return tool;
    }
};

// One test walks through the changes in turn, so a lookup must see the disk as it is now; an
// answer kept from an earlier step would fail the next one.
TEST_F(LibraryApplicationTest, theApplicationItsIconAndItsToolAreFoundTogether)
{
    const QString tool = putTool(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(LibraryLink::appURL(), std::nullopt);
    EXPECT_EQ(LibraryLink::icon(), std::nullopt);
    EXPECT_EQ(LibraryLink::tool(), std::nullopt) << "no tool without the application";

    // Exec names tessaline-app, yet the tool expected is the one on the PATH: the entry shows that
    // the application is there, not where its tool is.
    install("[Desktop Entry]\nType=Application\nName=Tessaline\nExec=tessaline-app %F\n");
    EXPECT_EQ(LibraryLink::appURL(), fileURL(entryPath()));
    EXPECT_EQ(LibraryLink::icon(), std::nullopt) << "an entry without an icon";
    EXPECT_EQ(LibraryLink::tool(), tool);

    // The second group has an Icon too. The one under [Desktop Entry] must win, so keys of later
    // groups may not be mixed in.
    install("[Desktop Entry]\nName=Tessaline\nIcon=com.calderwick.Tessaline\nExec=tessaline-app\n"
            "[Desktop Action New]\nIcon=other\n");
    EXPECT_EQ(LibraryLink::icon(), QStringLiteral("com.calderwick.Tessaline"));

    // setPermissions replaces the whole set, so leaving out ExeOwner takes the execute right away.
    ASSERT_TRUE(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(LibraryLink::tool(), std::nullopt) << "a tessaline that is not executable";

    // The system entry is still installed, so both folders now hold one under the same ID and the
    // order of the lookup decides.
    const QString userEntry
        = folder.filePath(QStringLiteral("data/applications/") + LibraryLink::desktopEntryID);
    writeAll(userEntry, "[Desktop Entry]\nName=Tessaline\nExec=mine\n");
    EXPECT_EQ(LibraryLink::appURL(), fileURL(userEntry)) << "the user's entry comes first";
}

TEST_F(LibraryApplicationTest, openingStartsTheApplicationWithTheFolder)
{
    // The space in the program's name means the quotes around it in Exec have to be understood;
    // split at spaces, the command would name no existing file.
    const QString recorder = folder.filePath(QStringLiteral("bin/tessaline app"));
    const QString record = folder.filePath(QStringLiteral("arguments"));
    // The script writes its arguments one per line to a side file and then moves it into place, so
    // once the record exists it is complete. mv needs its full path because PATH holds just the
    // test's bin folder; printf is built into the shell.
    writeAll(recorder,
             QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
                 .arg(record)
                 .toUtf8());
    ASSERT_TRUE(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    install(
        QStringLiteral("[Desktop Entry]\nName=Tessaline\nExec=\"%1\" --open %f\n").arg(recorder).toUtf8());

    // Spaces, quotes and a command substitution in the name: the folder must arrive as one
    // argument, letter for letter, which passing it unquoted through a shell would break.
    const QString library = folder.filePath(QStringLiteral("My \"Clips\" $(touch x)"));
    LibraryLink::open(fileURL(library));
    // The application runs as a separate process, so the record turns up some time after open()
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 20000));
    EXPECT_EQ(QString::fromUtf8(readAll(record)), QStringLiteral("--open\n") + library + QLatin1Char('\n'));
}

// setUrlHandler finds its slot by name, which needs the meta-object. As the class is defined in a
// .cpp file, the moc output is included at the end of it.
struct OpenedPages : QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

TEST_F(LibraryApplicationTest, withoutTheApplicationOpeningShowsTheDownloadPage)
{
    OpenedPages pages;
    // Takes https links for the length of the call, so no browser starts. It is unset again before
    // pages goes out of scope, and the URLs are checked without waiting, so the page has to be
    // opened within open() itself.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &pages, "open");
    LibraryLink::open(fileURL(folder.filePath(QStringLiteral("Clips"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(pages.urls, QList<QUrl> {LibraryLink::downloadPage});
}

TEST(LibraryLinkTint, isTheLibraryBlue)
{
    EXPECT_EQ(LibraryLink::tint(), (RGBAColor {0.16, 0.47, 0.96, 1}));
}

// Stops right before the number of libraries, which the tests add themselves: "one:" for a single
// library, "3:" for three.
const QString kHead = QStringLiteral(
    "## Libraries\n\nA media folder can be a Tessaline library: a folder of imported clips with names, "
    "descriptions, tags, a status and highlights (named ranges inside a clip), kept by the Tessaline app in "
    "`library.db` next to the footage in `originals/`. This workspace uses ");
// Closes the section with or without the tool, so both forms are compared against the same text.
const QString kRules = QStringLiteral(
    "\n\nRules: never `clips delete` (it trashes the original, which videos here may use); do not change a "
    "clip's status or tags unless asked, since the library is the user's record of the footage, not of the "
    "edit; and never write to `library.db` or the library's folders yourself.\n\n");

TEST(LibraryGuideSection, oneLibraryWithTheToolByteForByte)
{
    // Both paths have a space. In the commands they must come out in double quotes, while the list
    // and the CLAUDE.md line show them bare.
    const QString library = QStringLiteral("/media/Shoot Days/Clips");
    const QString tool = QStringLiteral("/opt/Tess Line/tessaline");
    const QString expected
        = kHead
        + QStringLiteral(
              "one:\n\n    Clips                       /media/Shoot Days/Clips\n\nThe originals are used in "
              "place, "
              "never copied. The library answers what file names cannot: which clips are approved (`ready`), "
              "what each shows, and where the good part is. Read the library's own CLAUDE.md before using "
              "it; "
              "it is the full reference for its tool and holds the owner's notes:\n\n"
              "    /media/Shoot Days/Clips/CLAUDE.md\n\n"
              "The tool ships with Tessaline and is found on this computer's PATH. Commands run from this "
              "folder, not from the library, so always pass the library's path (`tsl` stands for the full "
              "command below; there is no `tsl` on this computer, always type the full path). `--json` on "
              "any "
              "command gives machine-readable output; prefer it.\n\n"
              "    \"/opt/Tess Line/tessaline\" <command> --library \"/media/Shoot Days/Clips\" --json\n\n"
              "Quick check that everything is wired:\n\n"
              "    \"/opt/Tess Line/tessaline\" info --library \"/media/Shoot Days/Clips\" --json\n\n"
              "From the library to the timeline, with `<lib>` standing for the library's path above and "
              "`vsl` "
              "for this app's command (see Running commands):\n\n"
              "    tsl clips list --library <lib> --shelf library --search \"knife sharpening\" --json    "
              "the "
              "approved clips that match\n"
              "    tsl clips show --library <lib> <clip-id> --json                                       "
              "everything about one clip\n"
              "    tsl highlights list --library <lib> --clip <clip-id> --json                          the "
              "good "
              "parts of a clip\n"
              "    vsl clip-add v1 --path <path> --in <inSeconds> --out <outSeconds>                      "
              "that "
              "range on the timeline\n\n"
              "`clips list` and `clips show` answer with each clip's `path` (the original, inside the "
              "library, "
              "so it is used in place and nothing is copied) and its `highlights`; a highlight has a `name`, "
              "`inSeconds` and `outSeconds` in the original. `clips path <clip-id>` prints the path "
              "alone.\n\n"
              "The library's tool can also cut highlights out losslessly (`highlights export`); point it at "
              "a "
              "project's `media/` folder when a trimmed file is wanted rather than a range of the original.")
        + kRules;
    EXPECT_EQ(LibraryLink::guideSection({fileURL(library)}, tool), expected);
}

TEST(LibraryGuideSection, countsPaddingQuotingAndTheMissingApplication)
{
    // Exactly as long as the name column is wide, so a single space must still part it from its
    // path; shorter names are filled up to 28.
    const QString long28 = QStringLiteral("A Twenty-Eight Letter Folder");
    ASSERT_EQ(long28.size(), 28);
    // The last name is written with a combining accent, which takes no column of its own: its ten
    // code units count as nine and get 19 spaces.
    const QList<QUrl> three {fileURL(QStringLiteral("/v/") + long28), fileURL(QStringLiteral("/v/Съёмки")),
                             fileURL(QStringLiteral("/v/Cafe\u0301 $(x)"))};
    const QString withTool = LibraryLink::guideSection(three, QStringLiteral("/usr/bin/tessaline"));
    const QString lines = QStringLiteral("    A Twenty-Eight Letter Folder /v/A Twenty-Eight Letter Folder\n"
                                         "    Съёмки                      /v/Съёмки\n"
                                         "    Cafe\u0301 $(x)                   /v/Cafe\u0301 $(x)\n\n");
    EXPECT_TRUE(withTool.startsWith(kHead + QStringLiteral("3:\n\n") + lines)) << withTool.toStdString();
    EXPECT_TRUE(withTool.contains(QStringLiteral("    /v/Cafe\u0301 $(x)/CLAUDE.md\n\n")));
    // With several libraries the examples use the first, and a sentence says so. The tool's path
    // has nothing to quote here and stays bare.
    EXPECT_TRUE(withTool.contains(QStringLiteral(
        "prefer it. The examples use the first library; the others work the same way.\n\n"
        "    /usr/bin/tessaline <command> --library \"/v/A Twenty-Eight Letter Folder\" --json")));

    // The quoting follows the path: $(x) would still run inside double quotes, so it gets single
    // ones, while a path with an apostrophe cannot sit in single quotes and gets double ones.
    const QList<QUrl> quoted {fileURL(QStringLiteral("/v/Cafe\u0301 $(x)"))};
    EXPECT_TRUE(LibraryLink::guideSection(quoted, QStringLiteral("/t/it's/tessaline"))
                    .contains(QStringLiteral(
                        "    \"/t/it's/tessaline\" info --library '/v/Cafe\u0301 $(x)' --json")));

    // Without the tool the heading, the list and the rules stay, and a note on getting the
    // application takes the place of the commands.
    const QString without = LibraryLink::guideSection(three, std::nullopt);
    EXPECT_TRUE(without.startsWith(kHead + QStringLiteral("3:\n\n") + lines));
    EXPECT_TRUE(without.endsWith(
        QStringLiteral(
            "    /v/Cafe\u0301 $(x)/CLAUDE.md\n\nTessaline is not installed on this computer (or was moved), "
            "so its command-line tool is not available here: the library still works as a media "
            "folder, and its `library.db` is not to be read or written directly. Get the app at ")
        + LibraryLink::downloadPage.toString()
        + QStringLiteral(
            "; open Vistrel again after installing so this file is refreshed with the tool's path and "
            "the handoff.")
        + kRules));
    // No libraries means no section at all, even when the tool is installed.
    EXPECT_EQ(LibraryLink::guideSection({}, QStringLiteral("/usr/bin/tessaline")), QString());
}

} // namespace

#include "LibraryLinkTest.moc"
