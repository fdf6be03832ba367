// The reel download with a fake yt-dlp (a script that records its arguments and writes a fixture
// movie) and once with the real one over a loopback HTTP server: the exact argument list, the
// folder emptied first, where the file is found and which printed paths are believed, the duration's
// sources, and every message of a failed fetch.
#include "ToolFolder.h"

#include "fixtures/Await.h"
#include "fixtures/FakeRelay.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "templates/ReelDownloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ReelDownloader::Download;
using tools::ToolFolder;

// The fake script never contacts this address. It has to pass `looksLikeURL`, and the argument
// test expects it back, without surrounding spaces, as the last argument.
const QString kLink = QStringLiteral("https://www.instagram.com/reel/C0ffee/");
// In yt-dlp's format syntax slashes separate choices tried from left to right: H.264 video merged
// with AAC audio, then one file with H.264 video, then the best video and audio of whatever codec,
// then the best single file. The argument test compares this string literally, so a change to the
// downloader's selector has to be made here too.
const QString kFormat = QStringLiteral("bv*[vcodec^=avc1]+ba[acodec^=mp4a]/b[vcodec^=avc1]/bv*+ba/b");

// Each test gets a fresh tool folder, cache folder and log. A test first plants a script with
// `fakeYtDlp`, then calls `fetch`, then looks at the result, the recorded arguments and the log.
// The download folder is not created by the fixture, which lets tests put a link, old files or an
// obstacle in its place first.
class ReelDownload : public ::testing::Test
{
protected:
    // yt-dlp as a script: `$out` is the output template it was given, `$dir` its folder.
    QString fakeYtDlp(const QString &body, const QString &name = QStringLiteral("yt-dlp"))
    {
        // The loop remembers the previous argument, so the one after `-o` ends up in `$out`. With
        // `-o /c/reels/0123456789ab/reel.%(ext)s`, `dirname` leaves `/c/reels/0123456789ab`. The
        // body is appended after these lines and can therefore use both variables. The returned
        // path is what the log tests compare with.
        return tools.recordingScript(
            name,
            QStringLiteral("for a; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
                           "dir=$(dirname \"$out\")\n")
                + body);
    }
    // A script body that writes the portrait fixture as `name` and prints `json`.
    QString writesMovie(const QString &name, const QString &json = {})
    {
        // All three values go into one `arg` call, which replaces the markers in a single pass, so
        // a percent sign inside a path or the JSON is not taken for a marker. The shell's `%s` is
        // left alone because no digit follows it. The JSON stands between single quotes and so
        // must not contain one itself.
        return QStringLiteral("cp '%1' \"$dir/%2\"\nprintf '%s\\n' '%3'")
            .arg(fixtures::media(QStringLiteral("portrait.mp4")), name, json);
    }
    Result<Download> fetch(const QString &link = kLink, const QString &browser = {})
    {
        // The callback writes into the fixture's `log`. That works because `await` hands back the
        // finished result, so the fixture is still alive while lines arrive.
        return fixtures::await(ReelDownloader::download(
            link, folder(), browser, [this](const QString &line) { log.append(line); }, {}, {}));
    }
    // The path is fixed so that a test can prepare the place before the download starts. Both
    // helpers only join text and do not touch the disk.
    QString folder() const { return cache.filePath(QStringLiteral("reels/0123456789ab")); }
    QString inFolder(const QString &name) const { return QDir(folder()).filePath(name); }

    ToolFolder tools;
    QTemporaryDir cache;
    // `fetch` appends and does not clear, so a test that fetches twice and compares the log has to
    // clear it in between.
    QStringList log;
};

TEST(ReelLink, OnlyHttpLinksWithADottedHostCount)
{
    const struct
    {
        const char *text;
        bool isLink;
    } cases[] = {
        {"https://www.instagram.com/reel/abc/", true},
        {"  HTTP://YouTube.com/shorts/x \n", true},
        {"https://www.tiktok.com/@a/video/1?lang=en", true},
        {"www.instagram.com/reel/abc/", false},
        {"ftp://example.com/reel.mp4", false},
        {"file:///home/user/reel.mp4", false},
        {"http://localhost/reel", false},
        {"https://", false},
        {"https://exa mple.com/reel", false},
        {"", false},
        {"not a link", false},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ReelDownloader::looksLikeURL(QString::fromUtf8(row.text)), row.isLink) << row.text;
}

TEST_F(ReelDownload, TheArgumentsAreExactWithTheTrimmedLinkLast)
{
    const QString ytDlp = fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")));
    // These arguments come first in every run; the optional ones follow and the link closes the
    // list. `%(ext)s` stays as it is, because yt-dlp fills in the ending itself.
    const QStringList common {"--no-playlist",
                              "--no-warnings",
                              "--no-progress",
                              "--no-mtime",
                              "-f",
                              kFormat,
                              "--merge-output-format",
                              "mp4",
                              "--print-json",
                              "-o",
                              inFolder("reel.%(ext)s")};
    const struct
    {
        // Whether a script named ffmpeg lies in the tool folder. The downloader is expected to
        // pass on the folder, not the path of the program.
        bool ffmpeg;
        QString browser;
        QStringList rows;
    } cases[] = {
        {false, {}, {}},
        {true, {}, {"--ffmpeg-location", tools.path()}},
        {false, QStringLiteral("safari"), {"--cookies-from-browser", "safari"}},
        {true,
         QStringLiteral("firefox"),
         {"--ffmpeg-location", tools.path(), "--cookies-from-browser", "firefox"}},
    };
    for (const auto &row : cases) {
        // The previous row may have left its ffmpeg behind. Without this removal the third row
        // would find the one from the second and get an unexpected `--ffmpeg-location`.
        QFile::remove(tools.path() + QStringLiteral("/ffmpeg"));
        if (row.ffmpeg)
            tools.script(QStringLiteral("ffmpeg"), QStringLiteral("exit 0"));
        log.clear();
        // White space is put on both sides of the link here, while the expected list ends with the
        // bare `kLink`.
        ASSERT_TRUE(fetch(QStringLiteral(" \n") + kLink + QStringLiteral("\t\n"), row.browser).ok());
        EXPECT_EQ(tools.recordedArguments(QStringLiteral("yt-dlp")), common + row.rows + QStringList {kLink});
        EXPECT_EQ(log, QStringList {QStringLiteral("Fetching with ") + ytDlp});
    }
}

TEST_F(ReelDownload, StandInDownloadersAreTakenInOrder)
{
    // With youtube-dl as the one script present, it is used although it is the last choice.
    const QString youtubeDl
        = fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")), QStringLiteral("youtube-dl"));
    ASSERT_TRUE(fetch().ok());
    EXPECT_EQ(log, QStringList {QStringLiteral("Fetching with ") + youtubeDl});
    // The youtube-dl script is still there, so the second fetch has two candidates and must prefer
    // yt-dlc.
    const QString ytDlc = fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")), QStringLiteral("yt-dlc"));
    log.clear();
    ASSERT_TRUE(fetch().ok());
    EXPECT_EQ(log, QStringList {QStringLiteral("Fetching with ") + ytDlc});
}

TEST_F(ReelDownload, WithoutADownloaderOrALinkNothingStarts)
{
    // The link is valid here and no script has been written yet, so the missing tool is what
    // fails.
    Result<Download> fetched = fetch();
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error().message,
              "yt-dlp is not installed. Install it with `sudo apt install yt-dlp` (and "
              "ffmpeg) and try again.");
    // From here on the tool exists, which leaves the link without a scheme as the reason to fail.
    fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")));
    fetched = fetch(QStringLiteral(" www.instagram.com/reel/abc "));
    ASSERT_FALSE(fetched.ok());
    // The message quotes the link as it was given, spaces included, which explains the two spaces
    // before "is".
    EXPECT_EQ(fetched.error().message, " www.instagram.com/reel/abc  is not a link.");
    // Neither attempt may reach the script or announce a fetch, so both the recorded arguments and
    // the log stay empty.
    EXPECT_TRUE(tools.recordedArguments(QStringLiteral("yt-dlp")).isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReelDownload, TheFolderIsEmptiedBeforeTheDownload)
{
    // Three kinds of leftovers are planted: a finished file, a part inside a subfolder and a
    // hidden file. A cleanup that looked only at visible files at the top would miss two of them.
    fixtures::writeAll(inFolder(QStringLiteral("reel.webm")), "old reel");
    fixtures::writeAll(inFolder(QStringLiteral("old/reel.mp4.part")), "old part");
    fixtures::writeAll(inFolder(QStringLiteral(".hidden")), "old");
    // `ls -A` runs before the movie is copied, so the listing shows the folder as the downloader
    // handed it over, hidden names included. The listing is written to the tool folder because the
    // shell creates the target before `ls` starts, and inside `$dir` the listing would contain
    // itself.
    fakeYtDlp(QStringLiteral("ls -A \"$dir\" > '%1/listing'\n").arg(tools.path())
              + writesMovie(QStringLiteral("reel.mp4")));
    const Result<Download> fetched = fetch();
    ASSERT_TRUE(fetched.ok());
    EXPECT_TRUE(fixtures::readAll(tools.path() + QStringLiteral("/listing")).isEmpty());
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {"reel.mp4"});
}

// A link in the folder's place is not followed: the folder it points at is someone else's.
TEST_F(ReelDownload, ALinkInTheFoldersPlaceBecomesAFolderAndWhatItPointedAtStays)
{
    QTemporaryDir outside;
    fixtures::writeAll(outside.filePath(QStringLiteral("keep.txt")), "theirs");
    // Only the parent is made, since the link itself has to take the last part of the path.
    QDir().mkpath(cache.filePath(QStringLiteral("reels")));
    ASSERT_TRUE(QFile::link(outside.path(), folder()));
    fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")));
    const Result<Download> fetched = fetch();
    ASSERT_TRUE(fetched.ok()) << fetched.error().message.toStdString();
    EXPECT_FALSE(QFileInfo(folder()).isSymLink());
    EXPECT_EQ(fetched->file, inFolder(QStringLiteral("reel.mp4")));
    // Emptying through the link would have deleted `keep.txt`, and downloading through it would
    // have added `reel.mp4`. The unchanged list rules out both.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList {QStringLiteral("keep.txt")});
}

TEST_F(ReelDownload, TheFileComesFromThePrintedPathsInsideTheFolderElseTheListing)
{
    QTemporaryDir outside;
    // This is a real, playable movie, so its place outside the folder is the one reason to turn it
    // down.
    const QString usersOwn
        = fixtures::mediaCopy(QStringLiteral("portrait.mp4"), outside.filePath("mine.mp4"));
    // The rows follow the order of sources: `requested_downloads`, then `filepath`, then
    // `_filename`, then a look into the folder. A printed path that names nothing, a folder or
    // something outside counts as no path. In the listing, `reel.info.json` and `reel.mp4.part`
    // are passed over in favour of `reel.webm`.
    const struct
    {
        const char *label;
        QString body;
        QString expected; // in the folder
    } cases[] = {
        {"requested downloads",
         writesMovie(
             "clip.webm",
             R"({"title":"T","requested_downloads":[{"filepath":"DIR/clip.webm"}],"filepath":"DIR/x.mp4"})"),
         "clip.webm"},
        {"top-level filepath",
         writesMovie("a.mkv", R"({"title":"T","filepath":"DIR/a.mkv","_filename":"DIR/b.mp4"})"), "a.mkv"},
        {"file name",
         writesMovie("b.mov", R"({"title":"T","requested_downloads":[],"_filename":"DIR/b.mov"})"), "b.mov"},
        {"no path", writesMovie("reel.mp4", R"({"title":"T"})"), "reel.mp4"},
        {"a path to nothing",
         QStringLiteral("echo '{}' > \"$dir/reel.info.json\"; echo x > \"$dir/reel.mp4.part\"\n")
             + writesMovie("reel.webm", R"({"title":"T","filepath":"DIR/gone.mp4"})"),
         "reel.webm"},
        {"a path to a folder",
         QStringLiteral("mkdir \"$dir/sub\"\n")
             + writesMovie("reel.mp4", R"({"title":"T","filepath":"DIR/sub"})"),
         "reel.mp4"},
        {"a path outside",
         writesMovie("reel.mkv", QStringLiteral(R"({"title":"T","filepath":"%1"})").arg(usersOwn)),
         "reel.mkv"},
    };
    for (const auto &row : cases) {
        // The row is const and `replace` works in place, so a copy is changed. `DIR` stands for
        // the download folder, whose path is known only at run time.
        fakeYtDlp(QString(row.body).replace(QStringLiteral("DIR"), folder()));
        // Each fetch empties the folder first, so files of earlier rows cannot be picked up by the
        // listing.
        const Result<Download> fetched = fetch();
        ASSERT_TRUE(fetched.ok()) << row.label << ": " << fetched.error().message.toStdString();
        EXPECT_EQ(fetched->file, inFolder(row.expected)) << row.label;
        // The title is taken from the printed object even when its path was rejected.
        EXPECT_EQ(fetched->title, "T") << row.label;
    }
    EXPECT_TRUE(QFileInfo(usersOwn).isFile());
}

TEST_F(ReelDownload, WithoutAFileTheFolderIsNamed)
{
    // The script ends with success but leaves only a description and an unfinished part, neither
    // of which counts as the movie.
    fakeYtDlp(QStringLiteral(
        "echo '{\"title\":\"T\"}' > \"$dir/reel.info.json\"; echo x > \"$dir/reel.mp4.part\""));
    const Result<Download> fetched = fetch();
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error().message,
              QStringLiteral("yt-dlp finished but left no file in %1.").arg(folder()));
}

TEST_F(ReelDownload, TheInformationAndDurationAreReadFromThePrintedObject)
{
    // A positive number is taken, also when it comes as text with spaces around it. Zero, a
    // negative number, a word and 1e308 are turned down and the movie is measured instead. As
    // 1e308 is still a finite double, a check for infinity alone would let it through.
    const struct
    {
        const char *json;
        std::optional<double> duration; // absent: measured from the two-second fixture
    } cases[] = {
        {R"({"title":"T","uploader":"U","duration":12.5})", 12.5},
        {R"({"title":"T","uploader":"U","duration":" 12.5 "})", 12.5},
        {R"({"title":"T","uploader":"U","duration":0})", std::nullopt},
        {R"({"title":"T","uploader":"U","duration":"abc"})", std::nullopt},
        {R"({"title":"T","uploader":"U","duration":1e308})", std::nullopt},
        {R"({"title":"T","uploader":"U","duration":-3})", std::nullopt},
        {R"({"title":"T","uploader":"U"})", std::nullopt},
    };
    for (const auto &row : cases) {
        // Four lines come before the real object: an array, a bare string, an object without a
        // title and something that is not JSON. The reader has to pass over them all.
        fakeYtDlp(QStringLiteral("printf '[1,2]\\n\"text\"\\n{\"no\":\"title\"}\\nnot json\\n'\n")
                  + writesMovie(QStringLiteral("reel.mp4"), QString::fromUtf8(row.json)));
        const Result<Download> fetched = fetch();
        ASSERT_TRUE(fetched.ok()) << row.json;
        EXPECT_EQ(fetched->title, "T");
        EXPECT_EQ(fetched->uploader, "U");
        EXPECT_EQ(fetched->info, JSONValue::parse(row.json).value());
        ASSERT_TRUE(fetched->duration.has_value()) << row.json;
        // Rows without an expected value fall back to 2.0, the length of the fixture. The
        // tolerance allows for a measured length that is not exactly two seconds.
        EXPECT_NEAR(*fetched->duration, row.duration.value_or(2.0), 0.05) << row.json;
    }
}

TEST_F(ReelDownload, GarbageOutputAndAnUnreadableFileGiveNoInformation)
{
    // The bare `echo` ends the three million random bytes with a line break, so the JSON starts on
    // a line of its own. The movie is random bytes too, so measuring its duration must fail.
    fakeYtDlp(
        QStringLiteral("head -c 3000000 /dev/urandom; echo\nhead -c 100000 /dev/urandom > \"$dir/reel.mp4\"\n"
                       "printf '{\"title\": 5, \"uploader\": null}\\n'"));
    const Result<Download> fetched = fetch();
    ASSERT_TRUE(fetched.ok());
    EXPECT_EQ(fetched->file, inFolder(QStringLiteral("reel.mp4")));
    // A number or null in these fields gives no value rather than a converted text, yet `info`
    // below keeps the object as printed. The object is still recognised although its title is a
    // number.
    EXPECT_EQ(fetched->title, std::nullopt);
    EXPECT_EQ(fetched->uploader, std::nullopt);
    EXPECT_EQ(fetched->duration, std::nullopt);
    EXPECT_EQ(fetched->info, JSONValue::parse(R"({"title": 5, "uploader": null})").value());
}

TEST_F(ReelDownload, AFailedFetchSaysWhyAndHintsAtALogin)
{
    const QString hint = QStringLiteral(
        "\nThe post may need a login: in Settings › AI, let yt-dlp use a browser's cookies.");
    const QString prefix = QStringLiteral("yt-dlp could not fetch the reel: ");
    // Where lines start with ERROR the last of them is reported: of "first", "noise", "Requested
    // content…" and "later" the third is chosen. Without such a line the whole trimmed output is
    // used, and without output the exit status. The hint follows wording about a login, cookies or
    // "empty media"; "LOG IN" in capitals gets it, "Empty Media" does not.
    const struct
    {
        // This text becomes the format of the shell's `printf`, which turns each `\\n` into a line
        // break. It must therefore hold no percent sign and no single quote.
        QString errors;
        int status;
        // When a browser is set its cookies are already in use, so the chrome row gets no hint
        // although its error mentions a login.
        QString browser;
        QString message;
    } cases[] = {
        {"ERROR: first\\nnoise\\nERROR: [Instagram] abc: Requested content is not available, rate-limit "
         "reached or login required\\nlater",
         1,
         {},
         prefix
             + "ERROR: [Instagram] abc: Requested content is not available, rate-limit reached or login "
               "required"
             + hint},
        {"ERROR: [Instagram] abc: login required", 1, "chrome",
         prefix + "ERROR: [Instagram] abc: login required"},
        {"ERROR: [TikTok] x: This video has empty media",
         1,
         {},
         prefix + "ERROR: [TikTok] x: This video has empty media" + hint},
        {"ERROR: Use --cookies to pass them", 1, {}, prefix + "ERROR: Use --cookies to pass them" + hint},
        {"ERROR: Empty Media", 1, {}, prefix + "ERROR: Empty Media"},
        {"  something went wrong\\n  second line  ", 2, {}, prefix + "something went wrong\n  second line"},
        {"Please LOG IN", 2, {}, prefix + "Please LOG IN" + hint},
        {"", 1, {}, prefix + "exit 1"},
        {"", 137, {}, prefix + "exit 137"},
    };
    for (const auto &row : cases) {
        fakeYtDlp(QStringLiteral("printf '%1' >&2; exit %2").arg(row.errors).arg(row.status));
        const Result<Download> fetched = fetch(kLink, row.browser);
        ASSERT_FALSE(fetched.ok()) << row.errors.toStdString();
        EXPECT_EQ(fetched.error().message, row.message);
    }
}

TEST_F(ReelDownload, AFolderThatCannotBeMadeStopsBeforeTheDownload)
{
    fakeYtDlp(writesMovie(QStringLiteral("reel.mp4")));
    // A plain file named `reels` makes it impossible to create a folder below it, whatever rights
    // the user running the test has.
    fixtures::writeAll(cache.filePath(QStringLiteral("reels")), "a file where the folder goes");
    const Result<Download> fetched = fetch();
    ASSERT_FALSE(fetched.ok());
    EXPECT_TRUE(fetched.error().message.contains(folder()));
    // The folder has to be ready before the tool is started, so a failure here leaves no recorded
    // run.
    EXPECT_TRUE(tools.recordedArguments(QStringLiteral("yt-dlp")).isEmpty());
}

TEST_F(ReelDownload, TheRealYtDlpFetchesAMovieFromALoopbackServer)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/yt-dlp")).isExecutable())
        GTEST_SKIP() << "yt-dlp is not installed (scripts/setup installs it)";
    // The fixture's own folder is no longer searched after this, so the installed program is found
    // and the log names its path.
    ReelDownloader::replaceSearchDirectories({QStringLiteral("/usr/bin")});
    const QByteArray movie = fixtures::readAll(fixtures::media(QStringLiteral("portrait.mp4")));
    FakeRelay server;
    ASSERT_TRUE(server.listen());
    // Each request gets the whole movie, whatever its path or method. The handler refers to
    // `movie`, which is declared before the server and therefore outlives it.
    server.answerWith(
        [&](const HttpRequest &) { return HttpAnswer {200, movie, {{"Content-Type", "video/mp4"}}}; });
    const Result<Download> fetched = fetch(server.base() + QStringLiteral("/reel.mp4"));
    ASSERT_TRUE(fetched.ok()) << fetched.error().message.toStdString();
    EXPECT_EQ(fetched->file, inFolder(QStringLiteral("reel.mp4")));
    // The bytes must come through unchanged, without a new container or encoding.
    EXPECT_EQ(fixtures::readAll(fetched->file), movie);
    ASSERT_TRUE(fetched->duration.has_value());
    EXPECT_NEAR(*fetched->duration, 2.0, 0.05);
    // The server sends no title, so it comes from the file name in the link, without its ending.
    EXPECT_EQ(fetched->title, "reel");
    EXPECT_EQ(log, QStringList {QStringLiteral("Fetching with /usr/bin/yt-dlp")});
}

} // namespace
