// The frame, contact-sheet and export tools over a real editor state with media made by ffmpeg:
// the sizes of the PNGs they return, the times a sheet shows, the files an export writes (read back
// with ffprobe), and every refusal before anything is drawn or written.
#include "app/Session.h"
#include "cli/ContactSheet.h"
#include "cli/Toolbox.h"
#include "export/ExportState.h"
#include "export/FrameRenderer.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "kit/Palette.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Runs the frame, contact_sheet and export tools in process on a piece of a real movie and
// measures what they produce. A test lays the piece through the clip_add tool, calls the tool
// under test, then decodes the returned PNG, or parses the reply and probes the written MP4.
// Output goes to a temporary folder that belongs to the fixture, so a test can check the whole
// folder for leftovers. Most calls are awaited at once; the test of two exports keeps the first
// task open instead.
const QString kMovieFile = QStringLiteral("ten-seconds.mp4");

struct ViewTools : EditorTestOf<Session>
{
    const Toolbox toolbox = Toolbox(state);
    QTemporaryDir folder;

    // Hands back the task without waiting for it, so a test can act while the tool is still at
    // work. Whoever starts one should await it before the fixture, and with it the toolbox, goes
    // away.
    QCoro::Task<ToolResult> start(const QString &name, JSONValue::Object arguments)
    {
        return toolbox.call(name, JSONValue(std::move(arguments)), std::nullopt);
    }

    ToolResult call(const QString &name, JSONValue::Object arguments = {})
    {
        return fixtures::await(start(name, std::move(arguments)));
    }

    // A piece of `movie` on the first video track, `length` seconds long, on a canvas of `aspect`.
    void openPiece(double length = 10, AspectPreset aspect = AspectPreset::portrait,
                   const QString &movie = kMovieFile)
    {
        // The aspect is set before the project opens, so the canvas choice is no step in the
        // history.
        Project project = make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))});
        project.aspect = aspect;
        open(project);
        // Adding the clip through the tool leaves an "Add Clip" step, which the export test later
        // expects to find still on top.
        const ToolResult added
            = call(QStringLiteral("clip_add"),
                   {{"track", "v1"}, {"path", fixtures::media(movie)}, {"duration", length}});
        // A failed ASSERT leaves only this helper, not the test that called it; the test runs on
        // with an empty track.
        ASSERT_FALSE(added.isError) << added.text.toStdString();
    }

    QString out(const QString &name) const { return folder.filePath(name); }
};

QImage picture(const ToolResult &result)
{
    // EXPECT is used because ASSERT cannot return from a function with a value. Without an image
    // the result is a null picture, so the caller's size checks fail rather than the access to a
    // first element.
    EXPECT_EQ(result.images.size(), 1) << result.text.toStdString();
    return result.images.isEmpty() ? QImage() : QImage::fromData(result.images.first(), "PNG");
}

// Width, height and duration of a movie's picture, as ffprobe reads them.
struct Probed
{
    // The zeros stay when ffprobe cannot run or finds no video stream, so the comparisons in the
    // tests fail by themselves.
    int width = 0;
    int height = 0;
    double duration = 0;
};

Probed probe(const QString &path)
{
    QProcess ffprobe;
    // Prints one "key=value" line for each entry, so the order in which ffprobe writes them does
    // not matter.
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries",
                   "stream=width,height:format=duration", "-of", "default=noprint_wrappers=1", path});
    ffprobe.waitForFinished(60000);
    Probed probed;
    for (const QByteArray &line : ffprobe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        // The output ends with a line break, so the split leaves an empty last piece without a
        // value.
        if (pair.size() != 2)
            continue;
        if (pair[0] == "width")
            probed.width = pair[1].toInt();
        else if (pair[0] == "height")
            probed.height = pair[1].toInt();
        else if (pair[0] == "duration")
            probed.duration = pair[1].toDouble();
    }
    return probed;
}

JSONValue replyView(const ToolResult &result)
{
    // Skips the sentence on the first line and parses the rest. Without a line break, indexOf
    // gives -1 and the whole text is parsed; a failed parse gives a null value.
    const Result<JSONValue> value
        = JSONValue::parse(result.text.mid(result.text.indexOf('\n') + 1).toStdString());
    return value ? *value : JSONValue();
}

TEST_F(ViewTools, frameIsAsWideAsAskedWithinItsBounds)
{
    openPiece();
    // A null width stands for leaving the argument out, which gives 360. Others are held to 90 to
    // 1080, so 50 becomes 90 and 5000 becomes 1080, and 359.5 rounds to 360. A number may come as
    // text, and a huge one is clamped like any other.
    const struct
    {
        JSONValue width;
        int expected;
    } rows[] = {{JSONValue(), 360}, {50, 90}, {5000, 1080}, {359.5, 360}, {"1e300", 1080}, {-1e300, 90}};
    for (const auto &row : rows) {
        JSONValue::Object arguments {{"at", 2}};
        if (!row.width.isNull())
            arguments.insert(QStringLiteral("width"), row.width);
        const ToolResult result = call(QStringLiteral("frame"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(result.text, QStringLiteral("Frame at 0:02.00 of 0:10.00."));
        const QImage image = picture(result);
        EXPECT_EQ(image.width(), row.expected) << row.width.text().toStdString();
        EXPECT_NEAR(double(image.height()) / image.width(), 16.0 / 9, 0.01);
    }
}

TEST_F(ViewTools, frameAtTheEndShowsTheLastFrameAndNamesTheEnd)
{
    openPiece();
    const ToolResult atEnd = call(QStringLiteral("frame"), {{"at", "end"}});
    ASSERT_FALSE(atEnd.isError) << atEnd.text.toStdString();
    EXPECT_EQ(atEnd.text, QStringLiteral("Frame at 0:10.00 of 0:10.00."));
    // At 30 frames a second the last frame of ten seconds starts at 10 - 1/30. "end" has to show
    // that same picture, though its reply still says 0:10.00.
    const ToolResult before = call(QStringLiteral("frame"), {{"at", 10 - 1.0 / 30}});
    EXPECT_EQ(picture(atEnd), picture(before));
    // A frame from the middle must differ, or the equality above would also hold for a movie that
    // looks the same throughout.
    EXPECT_NE(picture(atEnd), picture(call(QStringLiteral("frame"), {{"at", 5}})));
}

TEST_F(ViewTools, frameOnALandscapeCanvasIsLandscape)
{
    openPiece(10, AspectPreset::landscape);
    const QImage image = picture(call(QStringLiteral("frame"), {{"at", 1}, {"width", 1080}}));
    // 1080 * 9 / 16 is 607.5, which rounds up to 608.
    EXPECT_EQ(image.size(), QSize(1080, 608));
}

TEST_F(ViewTools, frameRefusals)
{
    openPiece();
    // "inf" and "nan" are refused as not being numbers, unlike a huge finite width, which is
    // clamped.
    const struct
    {
        JSONValue::Object arguments;
        const char *message;
    } rows[] = {
        {{}, "at is required."},
        {{{"at", 1}, {"width", "inf"}}, "width must be a number."},
        {{{"at", 1}, {"width", "nan"}}, "width must be a number."},
        {{{"at", "soon"}}, "at must be seconds (4.5), m:ss.ss, \"end\" or \"playhead\", not \"soon\"."},
    };
    for (const auto &row : rows) {
        const ToolResult result = call(QStringLiteral("frame"), row.arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, QString::fromUtf8(row.message));
        EXPECT_TRUE(result.images.isEmpty());
    }
    // A track without pieces is refused as an empty timeline, although the time itself is valid.
    open(make::project({make::track(TrackKind::video)}), true);
    EXPECT_EQ(call(QStringLiteral("frame"), {{"at", 1}}).text,
              QStringLiteral("Nothing on the timeline yet."));
}

TEST_F(ViewTools, sheetDefaultsToTwelveFramesOverThePiece)
{
    openPiece();
    const ToolResult result = call(QStringLiteral("contact_sheet"));
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    // Twelve frames in four columns make three rows. Each cell is 240 by 427, as 240 * 16 / 9 is
    // 426.67, with 6 pixels around and between: 4 * 240 + 5 * 6 = 990 and 3 * 427 + 4 * 6 = 1305.
    EXPECT_EQ(picture(result).size(), QSize(990, 1305));
    // The step is 10 / 12 seconds. Times are cut to hundredths, not rounded: the third frame, at
    // 1.667, reads 0:01.66.
    EXPECT_EQ(
        result.text,
        QStringLiteral("12 frames, left to right then down, at 0:00.00, 0:00.83, 0:01.66, 0:02.50, 0:03.33, "
                       "0:04.16, 0:05.00, 0:05.83, 0:06.66, 0:07.50, 0:08.33, 0:09.16. Piece runs 0:10.00."));
}

TEST_F(ViewTools, sheetOfAShortPieceStepsAQuarterSecond)
{
    openPiece(2);
    const ToolResult result = call(QStringLiteral("contact_sheet"));
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    // Twelve frames over two seconds would be 0.167 apart. The step does not go below 0.25 here,
    // which leaves eight frames, the last at 1.75 because the end itself is not included.
    EXPECT_EQ(
        result.text,
        QStringLiteral("8 frames, left to right then down, at 0:00.00, 0:00.25, 0:00.50, 0:00.75, 0:01.00, "
                       "0:01.25, 0:01.50, 0:01.75. Piece runs 0:02.00."));
}

TEST_F(ViewTools, sheetTimesKeepTheirOrderAndClampIntoThePiece)
{
    openPiece();
    // The times are neither sorted nor refused when they lie past the end: 40 becomes the last
    // frame at 10 - 1/30, which is 9.967 and reads 0:09.96.
    const ToolResult ordered = call(QStringLiteral("contact_sheet"), {{"times", "3,1,2,40"}});
    ASSERT_FALSE(ordered.isError) << ordered.text.toStdString();
    EXPECT_EQ(ordered.text,
              QStringLiteral("4 frames, left to right then down, at 0:03.00, 0:01.00, 0:02.00, "
                             "0:09.96. Piece runs 0:10.00."));
    // The times may also come as a JSON array instead of text with commas.
    const ToolResult one = call(QStringLiteral("contact_sheet"), {{"times", JSONValue::Array {0}}});
    EXPECT_EQ(one.text, QStringLiteral("1 frames, left to right then down, at 0:00.00. Piece runs 0:10.00."));
    // A single frame keeps the four-column width of 990; only the number of rows follows the frame
    // count.
    EXPECT_EQ(picture(one).size(), QSize(990, 427 + 12));
}

TEST_F(ViewTools, sheetColumnsAndWidthsClampAndRowsFillFromTheLeft)
{
    openPiece();
    // Columns are held to 1 to 8 and cell widths to 90 to 540. Eight columns of 240 need nine
    // gaps, so 8 * 240 + 54, even with three frames. Nine frames in eight columns need a second
    // row: 2 * 427 + 18. The width of 1e300 becomes 540, with cells 960 high.
    const struct
    {
        JSONValue::Object arguments;
        QSize size;
    } rows[] = {
        {{{"times", "1,2,3"}, {"columns", 0}}, QSize(240 + 12, 3 * 427 + 24)},
        {{{"times", "1,2,3"}, {"columns", 20}}, QSize(8 * 240 + 54, 427 + 12)},
        {{{"times", "1,2,3,4,5,6,7,8,9"}, {"columns", 20}}, QSize(8 * 240 + 54, 2 * 427 + 18)},
        {{{"times", "1,2"}, {"width", "1e300"}, {"columns", -1e300}}, QSize(540 + 12, 2 * 960 + 18)},
        {{{"times", "1"}, {"width", 10}}, QSize(4 * 90 + 30, 160 + 12)},
    };
    for (const auto &row : rows) {
        const ToolResult result = call(QStringLiteral("contact_sheet"), row.arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(picture(result).size(), row.size) << JSONValue(row.arguments).text().toStdString();
    }

    const QImage five = picture(call(QStringLiteral("contact_sheet"), {{"times", "1,2,3,4,5"}}));
    ASSERT_EQ(five.size(), QSize(4 * 240 + 30, 2 * 427 + 18));
    const QRgb grey = kit::colour(kit::Colour::window).rgba();
    // This point lies inside the 6-pixel margin, so it shows the sheet's background.
    EXPECT_EQ(five.pixel(3, 3), grey);
    // x is 372, the middle of the second column, and y is 639, which is 200 pixels into the second
    // row. Five frames in four columns leave that cell empty.
    EXPECT_EQ(five.pixel(6 + 240 + 6 + 120, 6 + 427 + 6 + 200), grey) << "no second cell on row 2";
    EXPECT_NE(five.pixel(6 + 120, 6 + 427 + 6 + 200), grey) << "the fifth frame starts row 2";
}

TEST_F(ViewTools, sheetRefusalsComeBeforeAnyDrawing)
{
    openPiece();
    // Ten seconds at 0.1 are 100 frames, over the limit of 48. The steps of 1e-9 and 1e-300 need
    // the count worked out by arithmetic: a list of that many times could not be built just to be
    // counted. 1e301 also fits no integer type, so the count is a double.
    const struct
    {
        JSONValue::Object arguments;
        const char *message;
    } rows[] = {
        {{{"start", 5}, {"end", 5}}, "end must be after start."},
        {{{"every", 0}}, "every must be positive."},
        {{{"every", -1}}, "every must be positive."},
        {{{"every", 0.1}},
         "100 frames is too many for one sheet; use a larger every or a narrower start/end (48 at most)."},
        {{{"every", 1e-9}},
         "10000000000 frames is too many for one sheet; use a larger every or a narrower start/end (48 at "
         "most)."},
        {{{"every", 1e-300}},
         "1e+301 frames is too many for one sheet; use a larger every or a narrower start/end (48 at most)."},
        {{{"every", "inf"}}, "every must be a number."},
        {{{"times", "1,two"}}, "times must be numbers."},
        {{{"columns", "nan"}}, "columns must be a number."},
        {{{"width", "-inf"}}, "width must be a number."},
        {{{"start", "later"}},
         "start must be seconds (4.5), m:ss.ss, \"end\" or \"playhead\", not \"later\"."},
    };
    for (const auto &row : rows) {
        const ToolResult result = call(QStringLiteral("contact_sheet"), row.arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, QString::fromUtf8(row.message));
    }
    open(make::project({make::track(TrackKind::video)}));
    // Both arguments are bad or out of range as well, but the empty timeline is reported first.
    EXPECT_EQ(call(QStringLiteral("contact_sheet"), {{"every", -1}, {"times", "-5"}}).text,
              QStringLiteral("Nothing on the timeline yet."));
}

// The count is the loop's own, also where the step does not divide the span in doubles.
TEST(ContactSheetCount, equalsTheTimesTheLoopMakes)
{
    // Both sides come from ContactSheet, so the test needs no expected counts. 0.3 / 0.1 comes out
    // just below 3 in doubles, and 0.1 and 1/3 have no exact double. The other spans try a step
    // longer than the span and a start below zero.
    const struct
    {
        double start;
        double end;
        double every;
    } spans[] = {{0, 10, 0.1}, {0, 0.3, 0.1}, {0, 1, 1.0 / 3}, {0.7, 10, 0.7}, {2, 3, 5}, {-3, 4, 0.25}};
    for (const auto &span : spans)
        EXPECT_EQ(ContactSheet::frameCount(span.start, span.end, span.every),
                  double(ContactSheet::times(span.start, span.end, span.every).size()))
            << span.start << " " << span.end << " " << span.every;
}

TEST_F(ViewTools, exportSizesFollowThePreviewOrTheHeight)
{
    openPiece();
    // With preview on, the size is 540 by 960 and the height of 5 is ignored, though it would be
    // refused alone. A height of 1080 gives a width of 607.5, rounded to 608. 479.5 rounds to 480
    // and so just passes the lower limit.
    const struct
    {
        JSONValue::Object arguments;
        int width;
        int height;
    } rows[] = {
        {{{"preview", true}, {"height", 5}}, 540, 960},
        {{{"height", 1080}}, 608, 1080},
        {{{"height", 479.5}}, 270, 480},
    };
    for (const auto &row : rows) {
        JSONValue::Object arguments = row.arguments;
        // The path has no extension and is the same for each row, so every export after the first
        // has to replace an existing sized.mp4.
        arguments.insert(QStringLiteral("path"), out(QStringLiteral("sized")));
        // Half a second is enough to check the size and keeps the encoding short.
        arguments.insert(QStringLiteral("end"), 0.5);
        const ToolResult result = call(QStringLiteral("export"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        ASSERT_TRUE(result.text.startsWith(QStringLiteral("Exported.\n")));
        const JSONValue view = replyView(result);
        EXPECT_EQ(view["width"], JSONValue(row.width));
        EXPECT_EQ(view["height"], JSONValue(row.height));
        EXPECT_EQ(view["hdr"], JSONValue(false));
        EXPECT_EQ(view["path"], JSONValue(out(QStringLiteral("sized.mp4"))));
        EXPECT_EQ(view["bytes"], JSONValue(double(QFileInfo(out(QStringLiteral("sized.mp4"))).size())));
        const Probed probed = probe(out(QStringLiteral("sized.mp4")));
        EXPECT_EQ(probed.width, row.width);
        EXPECT_EQ(probed.height, row.height);
    }
    // The clip added by openPiece is still the latest step, so exporting three times put nothing
    // in the history.
    EXPECT_TRUE(undo().canUndo() && undo().undoActionName() == QStringLiteral("Add Clip"));
    EXPECT_FALSE(state.errorMessage());
}

TEST_F(ViewTools, exportRangesAreCutToThePiece)
{
    openPiece(4);
    // The piece runs from 0 to 4. A range of -3 to 0.5 is cut to 0 to 0.5, one of 3.5 to 99 to 3.5
    // to 4, and a start of 3.25 without an end runs to the end of the piece, 0.75 long.
    const struct
    {
        JSONValue::Object arguments;
        double duration;
    } rows[] = {
        {{{"start", -3}, {"end", 0.5}}, 0.5},
        {{{"start", 3.5}, {"end", 99}}, 0.5},
        {{{"start", 3.25}}, 0.75},
    };
    for (const auto &row : rows) {
        JSONValue::Object arguments = row.arguments;
        arguments.insert(QStringLiteral("path"), out(QStringLiteral("part.mp4")));
        arguments.insert(QStringLiteral("preview"), true);
        const ToolResult result = call(QStringLiteral("export"), arguments);
        ASSERT_FALSE(result.isError) << result.text.toStdString();
        EXPECT_EQ(replyView(result)["duration"], JSONValue(row.duration));
        // The reply gives the exact range, but a file holds whole frames, so its length may differ
        // a little.
        EXPECT_NEAR(probe(out(QStringLiteral("part.mp4"))).duration, row.duration, 0.05);
    }
}

TEST_F(ViewTools, exportRefusalsWriteNothing)
{
    openPiece();
    const QString source = fixtures::media(kMovieFile);
    // The source file is recognised through "/./" too, so the paths cannot be compared as written.
    // 479.4 rounds to 479 and fails where 479.5 passes. A range from 5 to 5.05 counts as empty
    // although its end is after its start, and a start of 12 lies past the ten-second piece.
    const struct
    {
        JSONValue::Object arguments;
        QString message;
    } rows[] = {
        {{}, "Give a path (the project is not in a workspace, so there is no exports folder)."},
        {{{"path", out("missing/cut.mp4")}}, "The folder " + out("missing") + " does not exist."},
        {{{"path", source + "/cut.mp4"}}, source + " is a file, not a folder."},
        {{{"path", source}}, "That path is one of the project's source files; export somewhere else."},
        {{{"path", QFileInfo(source).path() + "/./" + kMovieFile}},
         "That path is one of the project's source files; export somewhere else."},
        {{{"path", out("a")}, {"height", 479.4}}, "height must be 480 to 4320."},
        {{{"path", out("a")}, {"height", 4321}}, "height must be 480 to 4320."},
        {{{"path", out("a")}, {"height", "1e300"}}, "height must be 480 to 4320."},
        {{{"path", out("a")}, {"height", "inf"}}, "height must be a number."},
        {{{"path", out("a")}, {"preview", "maybe"}}, "preview must be true or false."},
        {{{"path", out("a")}, {"start", 5}, {"end", 5.05}}, "The range is empty."},
        {{{"path", out("a")}, {"start", 12}}, "The range is empty."},
    };
    for (const auto &row : rows) {
        const ToolResult result = call(QStringLiteral("export"), row.arguments);
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, row.message);
    }
    // One check after the loop covers all the refusals: no movie, no partial file and no "missing"
    // folder may be there.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    open(make::project({make::track(TrackKind::video)}));
    EXPECT_EQ(call(QStringLiteral("export"), {{"path", out("a")}}).text,
              QStringLiteral("Nothing to export yet."));
}

// A workspace project exports into its own exports folder, made on the way, under a time stamp.
TEST_F(ViewTools, aWorkspaceProjectExportsIntoItsExportsFolder)
{
    openPiece();
    const QString project = out(QStringLiteral("projects/Launch"));
    ASSERT_TRUE(QDir().mkpath(project));
    // The project's location is what gives the export a default folder. Without it, a call with no
    // path is refused, as the first row of the refusals shows.
    state.projectURL.set(QUrl::fromLocalFile(project + QStringLiteral("/project.json")));

    const ToolResult result = call(QStringLiteral("export"), {{"preview", true}, {"end", 0.5}});
    ASSERT_FALSE(result.isError) << result.text.toStdString();
    const QString path = *replyView(result)["path"].string();
    // The folder's path is escaped because it goes into a pattern and may hold characters with a
    // meaning there. The name is built from the project folder, eight digits, six digits and the
    // preview mark.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(project)
                                   + QStringLiteral("/exports/Launch-\\d{8}-\\d{6}-preview\\.mp4"))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    EXPECT_EQ(probe(path).height, 960);

    ASSERT_TRUE(QDir(project + QStringLiteral("/exports")).removeRecursively());
    // A plain file now takes the name of the exports folder, so creating the folder has to fail,
    // whichever user runs the test.
    QFile blocking(project + QStringLiteral("/exports"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    const ToolResult refused = call(QStringLiteral("export"), {{"preview", true}});
    // Only the start is compared, since the reason after the colon is not fixed by this test.
    EXPECT_TRUE(
        refused.text.startsWith(QStringLiteral("Could not create ") + project + QStringLiteral("/exports: ")))
        << refused.text.toStdString();
}

// The workspace guide's line, `export --path exports/hook-v2.mp4 --preview` run from the workspace
// folder, makes the missing exports folder there; no other missing folder is made.
TEST_F(ViewTools, anExportsFolderMissingInTheWorkspaceIsMade)
{
    openPiece();
    const QString workspace = out(QStringLiteral("ws"));
    ASSERT_TRUE(QDir().mkpath(workspace + QStringLiteral("/projects/Launch")));
    workspaceState(state).workspaceURL.set(QUrl::fromLocalFile(workspace));
    // Passes the workspace as the folder the command was run from, which relative paths are
    // resolved against. The other tests pass none and use absolute paths.
    const auto exportTo = [&](const QString &path) {
        const JSONValue arguments = JSONValue::object({{"path", path}, {"preview", true}, {"end", 0.5}});
        return fixtures::await(
            toolbox.call(QStringLiteral("export"), arguments, QUrl::fromLocalFile(workspace)));
    };

    const ToolResult made = exportTo(QStringLiteral("exports/hook-v2.mp4"));
    ASSERT_FALSE(made.isError) << made.text.toStdString();
    const QString written = workspace + QStringLiteral("/exports/hook-v2.mp4");
    EXPECT_EQ(replyView(made)["path"], JSONValue(written));
    EXPECT_EQ(probe(written).height, 960);

    // A different name, an exports folder inside another missing one, and an exports folder
    // outside the workspace: none is the workspace's own, so each is refused. The message gives
    // the full path with ".." resolved.
    const struct
    {
        QString path;
        QString folder;
    } refused[] = {
        {QStringLiteral("export/cut.mp4"), workspace + QStringLiteral("/export")},
        {QStringLiteral("missing/exports/cut.mp4"), workspace + QStringLiteral("/missing/exports")},
        {QStringLiteral("../exports/cut.mp4"), out(QStringLiteral("exports"))},
    };
    for (const auto &row : refused) {
        EXPECT_EQ(exportTo(row.path).text, QStringLiteral("The folder ") + row.folder + " does not exist.");
        // Refusing is not enough; the folder must not have been made before the refusal either.
        EXPECT_FALSE(QFileInfo::exists(row.folder)) << row.folder.toStdString();
    }
}

TEST_F(ViewTools, aSecondExportIsRefusedWhileTheFirstRuns)
{
    openPiece();
    // Kept as a task instead of awaited, so the export is still under way during the next checks.
    QCoro::Task<ToolResult> first
        = start(QStringLiteral("export"), {{"path", out("first.mp4")}, {"preview", true}, {"end", 1}});
    // Progress has to be set by the time the call returns its task. The refusal of a second export
    // rests on that, with no gap in which both could start.
    ASSERT_TRUE(exportState(state).exportProgress());
    EXPECT_EQ(call(QStringLiteral("export"), {{"path", out("second.mp4")}}).text,
              QStringLiteral("An export is already running."));
    EXPECT_TRUE(Toolbox::statusJSON(state)["exporting"].number());
    // The first export has to finish before the test ends, because it still uses the fixture's
    // state and writes into its folder.
    const ToolResult done = fixtures::await(std::move(first));
    EXPECT_FALSE(done.isError) << done.text.toStdString();
    // Cleared progress is what lets a later export start again.
    EXPECT_FALSE(exportState(state).exportProgress());
    EXPECT_FALSE(QFileInfo::exists(out("second.mp4")));
}

// The exporter's failures come back in the reply, leave no alert of their own, close none the user
// had up, and keep the file that was there.
TEST_F(ViewTools, aFailedExportKeepsTheEarlierFile)
{
    // Works on a copy, because the source is deleted below and the other tests need the original
    // movie.
    const QString copy = fixtures::mediaCopy(kMovieFile, out(QStringLiteral("source.mp4")));
    openPiece(10, AspectPreset::portrait, copy);
    const QString earlier = out(QStringLiteral("cut.mp4"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the earlier export");
    file.close();
    // Deleted only after the clip is on the timeline, so the project still refers to it and the
    // failure comes while exporting, not while adding.
    ASSERT_TRUE(QFile::remove(copy));

    const ToolResult gone = call(QStringLiteral("export"), {{"path", earlier}, {"preview", true}});
    EXPECT_TRUE(gone.isError);
    EXPECT_TRUE(gone.text.startsWith(QStringLiteral("Export failed: "))) << gone.text.toStdString();
    EXPECT_FALSE(state.errorMessage());
    // The old content must be intact, so the export may not open or empty the target before it has
    // succeeded.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the earlier export"));
    // The source copy is gone by now, so cut.mp4 alone means the failed export left no partial
    // file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("cut.mp4")});

    // A folder nobody may write in, not even root; the alert the user was reading stays up.
    state.errorMessage.set(QStringLiteral("An earlier alert."));
    const ToolResult unwritable
        = call(QStringLiteral("export"), {{"path", "/proc/vistrel-cut.mp4"}, {"preview", true}});
    EXPECT_TRUE(unwritable.text.startsWith(QStringLiteral("Export failed: ")))
        << unwritable.text.toStdString();
    EXPECT_EQ(state.errorMessage(), QStringLiteral("An earlier alert."));
}

} // namespace
