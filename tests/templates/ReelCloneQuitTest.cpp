// The built editor ended by SIGTERM, which it takes as Quit, while the `cli` client's reel clone
// runs the yt-dlp stand-in of the editor's home: the stand-in and the job it started end with the
// editor, although they ignore the interrupt that a cancel sends first.
#include "ReelCloneFixture.h"
#include "fixtures/EditorProcess.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

TEST(ReelCloneQuit, TheEditorsEndEndsTheDownloadersGroup)
{
    EditorProcess editor({{u"QUENLO_API"_s, relay().base()}, {u"QUENLO_TOKEN"_s, u"tok"_s}});
    const QString childFile = editor.path(u"child.pid"_s);
    const QString jobFile = editor.path(u"job.pid"_s);
    {
        // The stand-in goes where the editor looks: its own home's .local/bin.
        const fixtures::ScopedVariable editorHome("HOME", editor.path(QString()).toUtf8());
        clonefixture::ReelCloneTest::ytDlpScript(
            u"trap '' INT\nsleep 1000 &\necho $! > '%1'\necho $$ > '%2'\nexec sleep 1000"_s.arg(jobFile,
                                                                                                childFile));
    }
    clonefixture::ReelCloneTest::answerAsTheService();
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForSocket(60000));
    ASSERT_EQ(editor.runClient({u"workspace"_s, u"~/Reels"_s}).exitCode, 0);

    // The clone's call waits for the clone, so the editor is ended from the event loop meanwhile,
    // once the stand-in has said who it is.
    QTimer ender;
    QObject::connect(&ender, &QTimer::timeout, [&] {
        if (QFile::exists(childFile) && QFile::exists(jobFile)) {
            ender.stop();
            editor.signal(SIGTERM);
        }
    });
    ender.start(20);
    const EditorProcess::Outcome cloned = editor.runClient({u"reel-clone"_s, clonefixture::kLink});
    EXPECT_FALSE(ender.isActive()) << cloned.standardError.toStdString();
    const EditorProcess::Outcome ended = editor.finish(60000);
    EXPECT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 0) << ended.standardError.toStdString();
    for (const QString &file : {childFile, jobFile}) {
        const qint64 pid = tools::waitForNumberIn(file);
        EXPECT_TRUE(QTest::qWaitFor([pid] { return tools::hasEnded(pid); }, 60000)) << file.toStdString();
    }
}

} // namespace
