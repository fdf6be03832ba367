// The frame, contact-sheet and export tools through the real `cli` client against a real editor
// child: the client writes the PNGs, the export's MP4 is read back with ffprobe, and the editor keeps
// answering while an export runs.
#include "EditorChild.h"
#include "fixtures/MediaFixtures.h"
#include "model/json/JSONValue.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Runs each command as a separate client process against an editor child and judges it by exit
// code, output and the files left behind. A success exits with 0 and reports on standard output; a
// refusal exits with 1 and puts its message on standard error. Every test first adds its own clip,
// since the tools need something on the timeline.
struct ViewToolsInTheEditor : SharedEditorChild
{
};

QSize pictureSize(const QString &path)
{
    // A missing or unreadable file loads as a null image of size 0 by 0, so the size check also
    // fails when nothing was written.
    return QImage(path).size();
}

TEST_F(ViewToolsInTheEditor, framesAndSheetsArriveAsFiles)
{
    ASSERT_EQ(run({"clip-add", "v1", "--path", "ten-seconds.mp4"}).exitCode, 0);

    const QString still = editor.path(QStringLiteral("still.png"));
    const EditorProcess::Outcome frame = run({"frame", "2", "--out", still});
    ASSERT_EQ(frame.exitCode, 0) << frame.standardError.toStdString();
    EXPECT_TRUE(frame.standardOutput.startsWith("Frame at 0:02.00 of 0:10.00."))
        << frame.standardOutput.toStdString();
    EXPECT_EQ(pictureSize(still), QSize(360, 640));

    // The path has no extension; the client adds ".png", as the size check below shows.
    const QString sheet = editor.path(QStringLiteral("sheet"));
    const EditorProcess::Outcome contact = run({"contact-sheet", "--out", sheet});
    ASSERT_EQ(contact.exitCode, 0) << contact.standardError.toStdString();
    EXPECT_TRUE(contact.standardOutput.startsWith("12 frames, left to right then down, at 0:00.00, "));
    EXPECT_TRUE(contact.standardOutput.contains(". Piece runs 0:10.00."));
    // Four cells of 240 and five gaps of 6 make 990; three rows of 427 and four gaps of 6 make
    // 1305.
    EXPECT_EQ(pictureSize(sheet + QStringLiteral(".png")), QSize(990, 1305));

    // Ten seconds at a step of 1e-9 would be 10000000000 frames. The count has to be refused
    // before any list of times is built, and the editor must survive it.
    const EditorProcess::Outcome refused = run({"contact-sheet", "--every", "1e-9"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.standardError.startsWith("10000000000 frames is too many for one sheet;"))
        << refused.standardError.toStdString();
    EXPECT_TRUE(editor.running());
}

// One export runs while status answers and a second export is refused; the file it writes is
// the preview's size.
TEST_F(ViewToolsInTheEditor, statusAnswersWhileAnExportRuns)
{
    ASSERT_EQ(run({"clip-add", "v1", "--path", "long.mp4"}).exitCode, 0);
    const QString movie = editor.path(QStringLiteral("cut"));

    // Started without waiting, so the test can send other commands meanwhile. It needs the
    // editor's environment to reach the same editor.
    QProcess exporting;
    exporting.setProcessEnvironment(editor.environment());
    exporting.start(QStringLiteral(VISTREL_EXECUTABLE), {"cli", "export", movie, "--preview"});
    bool sawExport = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const EditorProcess::Outcome status = run({"status"});
            sawExport = status.standardOutput.contains("\"exporting\"");
            // Also stops once the client has ended, so an export that fails early does not hold
            // the test for the full two minutes; the flag then tells the two outcomes apart.
            return sawExport || exporting.state() == QProcess::NotRunning;
        },
        120000));
    EXPECT_TRUE(sawExport) << "status answered while the export ran";
    const EditorProcess::Outcome second = run({"export", editor.path(QStringLiteral("second.mp4"))});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.standardError, QByteArray("An export is already running.\n"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return exporting.state() == QProcess::NotRunning; }, 300000));
    const QByteArray reply = exporting.readAllStandardOutput();
    EXPECT_EQ(exporting.exitCode(), 0) << exporting.readAllStandardError().toStdString();
    ASSERT_TRUE(reply.startsWith("Exported.\n")) << reply.toStdString();
    // The JSON starts after the "Exported." line, so the reply is cut behind its first line break.
    const Result<JSONValue> view = JSONValue::parse(reply.mid(reply.indexOf('\n') + 1).toStdString());
    ASSERT_TRUE(view);
    EXPECT_EQ((*view)["path"], JSONValue(movie + QStringLiteral(".mp4")));
    EXPECT_EQ((*view)["duration"], JSONValue(30));

    QProcess ffprobe;
    // This output format prints bare values, width then height, separated by a comma.
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height", "-of",
                   "csv=p=0", movie + ".mp4"});
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    EXPECT_EQ(ffprobe.readAllStandardOutput().trimmed(), QByteArray("540,960"));
    EXPECT_FALSE(QFileInfo::exists(editor.path(QStringLiteral("second.mp4"))));
}

} // namespace
