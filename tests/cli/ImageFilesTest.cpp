// Where the client writes the images of a reply, and what it skips or refuses.
#include "client/ImageFiles.h"
#include "client/FolderPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Turns a UTC date into seconds since the epoch. timegm ignores the local time zone, unlike
// mktime, so the expected file names hold on any machine. tm counts years from 1900 and months
// from 0: March 2026 becomes 126 and 2.
std::time_t utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return timegm(&time);
}

// The common starting point, which tests copy and adjust. Its time appears in default names as
// 2026-03-01T091542Z.
const ImagePlace place {"/work/w", "/home/me", false, "/tmp/t", utc(2026, 3, 1, 9, 15, 42)};

// Without `out` the user chose no name, and the image gets a default folder and a time-stamped
// name.
CLIInvocation invocation(const std::string &name, std::optional<std::string> out = std::nullopt)
{
    CLIInvocation made;
    made.name = name;
    made.out = std::move(out);
    return made;
}

std::string inFolder(const QTemporaryDir &folder, const char *name)
{
    return folder.filePath(QString::fromUtf8(name)).toStdString();
}

// The test makes none of these folders, so the expected paths must follow from the text alone.
TEST(ImageFiles, placesEachImage)
{
    ImagePlace workspace = place;
    // Default names then go to cache/frames under the current folder instead of the temporary
    // folder.
    workspace.workspace = true;
    ImagePlace atRoot = place;
    // Guards the joins at the root: "/" and "x" must give "/x.png", without a double slash.
    atRoot.currentFolder = "/";
    atRoot.homeFolder = "/";
    // An ending .png counts in either case and only in the last part, so "a.png/b" still gets one.
    // "~" means home only alone or before a slash. From /work/w, "../../../up//x/" uses two of its
    // ".." to reach the root and keeps the third, giving "/../up/x.png".
    const struct
    {
        CLIInvocation invocation;
        ImagePlace place;
        // Counts from 0, while the number in the name counts from 1 and appears only when there
        // are several images: index 1 of 2 turns x.png into x.2.png. The extension is then written
        // anew, so SHOT.PNG becomes SHOT.1.png.
        int index;
        int count;
        std::string path;
    } cases[] = {
        {invocation("frame", "shots/a"), place, 0, 1, "/work/w/shots/a.png"},
        {invocation("frame", "shot.jpg"), place, 0, 1, "/work/w/shot.jpg.png"},
        {invocation("frame", "SHOT.PNG"), place, 0, 1, "/work/w/SHOT.PNG"},
        {invocation("frame", "a.png/b"), place, 0, 1, "/work/w/a.png/b.png"},
        {invocation("frame", "~/x"), place, 0, 1, "/home/me/x.png"},
        {invocation("frame", "~"), place, 0, 1, "/home/me.png"},
        {invocation("frame", "~x"), place, 0, 1, "/work/w/~x.png"},
        {invocation("frame", "/abs/./b/../c"), place, 0, 1, "/abs/c.png"},
        {invocation("frame", "../../../up//x/"), place, 0, 1, "/../up/x.png"},
        {invocation("frame", "x"), atRoot, 0, 1, "/x.png"},
        {invocation("frame", "~/x"), atRoot, 0, 1, "/x.png"},
        {invocation("frame", "x.png"), place, 1, 2, "/work/w/x.2.png"},
        {invocation("frame", "SHOT.PNG"), place, 0, 3, "/work/w/SHOT.1.png"},
        {invocation("contact_sheet"), workspace, 0, 1,
         "/work/w/cache/frames/contact-sheet-2026-03-01T091542Z.png"},
        {invocation("frame"), place, 0, 1, "/tmp/t/frame-2026-03-01T091542Z.png"},
        {invocation("frame"), place, 1, 2, "/tmp/t/frame-2026-03-01T091542Z.2.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::imagePath(c.invocation, c.index, c.count, c.place), c.path) << c.path;
}

// The folders as the editor's Qt side finds them, so that the request's folder and the images'
// places read alike at both ends.
TEST(ImageFiles, findsTheFoldersAsQtDoes)
{
    EXPECT_EQ(FolderPaths::current(), QDir::currentPath().toStdString());
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath("real")));
    ASSERT_TRUE(QFile::link(folder.filePath("real"), folder.filePath("link")));
    // The environment belongs to the whole process, so both values are kept to be put back for
    // later tests.
    const QByteArray home = qgetenv("HOME");
    const QByteArray temporary = qgetenv("TMPDIR");
    // Among the values are a link with trailing slashes, a folder that does not exist and a path
    // with "." and ".." in it. The expected results come from Qt under the same variables, not
    // from literals.
    for (const QByteArray &value : {QByteArray(), (folder.path() + "/link//").toUtf8(),
                                    (folder.path() + "/missing").toUtf8(), QByteArray("/a/./b/..")}) {
        qputenv("HOME", value);
        qputenv("TMPDIR", value);
        EXPECT_EQ(FolderPaths::home(), QDir::homePath().toStdString()) << value.toStdString();
        EXPECT_EQ(FolderPaths::temporary(), QDir::tempPath().toStdString()) << value.toStdString();
    }
    // The loop uses EXPECT, not ASSERT, so a mismatch still reaches this restore.
    qputenv("HOME", home);
    qputenv("TMPDIR", temporary);
}

TEST(ImageFiles, writesIntoNewFoldersAndSaysWhyItCannot)
{
    QTemporaryDir folder;
    const std::string path = inFolder(folder, "a/b/shot.png");
    ASSERT_TRUE(CLIClient::writeImage(path, "first").ok());
    // Shorter than the first content on purpose: a write that did not truncate would leave
    // "2irst".
    ASSERT_TRUE(CLIClient::writeImage(path, "2").ok());
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("2"));

    // The parent is a regular file, so no folder can be made there. Only the start of the message
    // is checked, which leaves the system's reason open.
    const std::string underFile = inFolder(folder, "a/b/shot.png/x.png");
    const Outcome<void> refused = CLIClient::writeImage(underFile, "x");
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.failure().starts_with("Could not write " + underFile + ": ")) << refused.failure();
    const Outcome<void> aFolder = CLIClient::writeImage(inFolder(folder, "a"), "x");
    EXPECT_EQ(aFolder.failure(), "Could not write " + inFolder(folder, "a") + ": Is a directory");
}

// An unreadable file gives an empty string, which fails the comparisons here because each expected
// content has text.
std::string contentsOf(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(ImageFiles, defaultNamesNeverReplaceAnotherCallsImage)
{
    QTemporaryDir folder;
    ImagePlace here = place;
    here.temporaryFolder = folder.path().toStdString();
    const std::string stamp = inFolder(folder, "frame-2026-03-01T091542Z");
    // The order of the rows matters, as each meets the files of those before. All share one time
    // stamp: the second single image finds its name taken and gets "-2", the first pair is free to
    // use ".1" and ".2", and the third single image moves on to "-3".
    const struct
    {
        int count;
        std::vector<std::string> images;
        std::vector<std::string> paths;
    } calls[] = {
        {1, {"first"}, {stamp + ".png"}},
        {1, {"second"}, {stamp + "-2.png"}},
        {2, {"a1", "a2"}, {stamp + ".1.png", stamp + ".2.png"}},
        {2, {"b1", "b2"}, {stamp + "-2.1.png", stamp + "-2.2.png"}},
        {1, {"third"}, {stamp + "-3.png"}},
    };
    for (const auto &c : calls) {
        // The images of one call share this copy; the next call starts again from `here`.
        ImagePlace call = here;
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            const Outcome<std::string> saved
                = CLIClient::saveImage(invocation("frame"), static_cast<int>(i), c.count, call, c.images[i]);
            ASSERT_TRUE(saved.ok());
            EXPECT_EQ(*saved, c.paths[i]);
        }
    }
    // Read back only after all the saves, so that a later call overwriting an earlier image would
    // show.
    for (const auto &c : calls)
        for (std::size_t i = 0; i < c.images.size(); ++i)
            EXPECT_EQ(contentsOf(c.paths[i]), c.images[i]) << c.paths[i];

    // A name the user chose is the opposite case: the second save replaces the file and returns
    // the same path, with no suffix.
    ImagePlace chosen = here;
    const std::string out = inFolder(folder, "shot.png");
    ASSERT_TRUE(CLIClient::saveImage(invocation("frame", out), 0, 1, chosen, "old").ok());
    const Outcome<std::string> replaced = CLIClient::saveImage(invocation("frame", out), 0, 1, chosen, "new");
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(*replaced, out);
    EXPECT_EQ(contentsOf(out), "new");
}

TEST(ImageFiles, parallelCallsInOneSecondEachWriteTheirOwnFile)
{
    QTemporaryDir folder;
    ImagePlace here = place;
    // The calls also race to create cache/frames, which does not exist yet.
    here.workspace = true;
    here.currentFolder = folder.path().toStdString();
    constexpr int calls = 8;
    // Sized beforehand, so each thread writes its own element and the vector never moves. A slot
    // left unfilled reads as a failure.
    std::vector<Outcome<std::string>> saved(calls, Outcome<std::string>(Failure {}));
    std::vector<std::thread> clients;
    for (int i = 0; i < calls; ++i)
        clients.emplace_back([&, i] {
            ImagePlace own = here;
            saved[i] = CLIClient::saveImage(invocation("frame"), 0, 1, own, std::to_string(i));
        });
    // All threads must be joined before the results are read, and before an ASSERT can return:
    // destroying a joinable thread ends the program.
    for (std::thread &client : clients)
        client.join();
    // The set drops duplicates, so its size proves that no two calls were given the same path.
    std::set<std::string> paths;
    for (int i = 0; i < calls; ++i) {
        ASSERT_TRUE(saved[i].ok());
        paths.insert(*saved[i]);
        EXPECT_EQ(contentsOf(*saved[i]), std::to_string(i));
    }
    EXPECT_EQ(paths.size(), size_t(calls));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("cache/frames"))).entryList(QDir::Files).size(), calls);
}

} // namespace
