// The recovery question as an assistant meets it: an editor ended by SIGTERM with unsaved work, then
// started again by the `cli` client's first call, opens its window under "Restore unsaved work?".
// The client has no window to answer it from, so every answer says the question waits, every tool
// that would change the project is refused with what to do, and nothing changes before the person
// answers; reading goes on.
#include "fixtures/EditorProcess.h"
#include "fixtures/Files.h"
#include "model/json/JSONValue.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kNotice = QStringLiteral(
    "The editor is asking “Restore unsaved work?” in its window. Until it is answered there, tools "
    "that change the project are refused.");

QString heldSentence(const QString &tool)
{
    return QStringLiteral("The editor is asking “Restore unsaved work?” in its window, and the answer may "
                          "replace the open project. Answer it there (`app-show` brings the window "
                          "forward), then run %1 again.")
        .arg(tool);
}

qsizetype clipCount(const JSONValue &timeline)
{
    qsizetype clips = 0;
    for (const JSONValue &track : *timeline["tracks"].elements())
        clips += track["clips"].elements()->size();
    return clips;
}

TEST(RecoveryQuestionInTheEditor, holdsEveryChangeWhileItWaitsAndSaysSo)
{
    EditorProcess home;
    ASSERT_TRUE(home.start());
    ASSERT_TRUE(home.waitForSocket(60000));
    const EditorProcess::Outcome typed
        = home.runClient({QStringLiteral("text-add"), QStringLiteral("--text=Kept through the signal")});
    ASSERT_EQ(typed.exitCode, 0) << typed.standardError.toStdString();
    ASSERT_TRUE(home.signal(SIGTERM));
    ASSERT_TRUE(home.finish(20000).finished);
    const QString copy = home.supportFolder() + QStringLiteral("/Recovery/recovery.vsl");
    const QByteArray kept = fixtures::readAll(copy);
    ASSERT_TRUE(kept.contains("Kept through the signal"));

    // Nothing answers now: the client starts the editor in the background, as a first call does.
    const EditorProcess::Outcome status = home.runClient({QStringLiteral("status")});
    ASSERT_EQ(status.exitCode, 0) << status.standardError.toStdString();
    EXPECT_EQ(status.view()["notice"].text(), JSONValue(kNotice).text());

    const QStringList refused[] = {
        {QStringLiteral("text-add"), QStringLiteral("--text=Lost to the restore")},
        {QStringLiteral("track-add"), QStringLiteral("--kind=video")},
        {QStringLiteral("undo")},
        {QStringLiteral("seek"), QStringLiteral("1")},
        {QStringLiteral("project-save"), QStringLiteral("--path=~/cut.vsl")},
        {QStringLiteral("project-new"), QStringLiteral("--force=true")},
    };
    for (const QStringList &call : refused) {
        const EditorProcess::Outcome outcome = home.runClient(call);
        EXPECT_EQ(outcome.exitCode, 1) << call.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(outcome.standardError).trimmed(), heldSentence(call.first()));
    }

    const EditorProcess::Outcome timeline = home.runClient({QStringLiteral("timeline")});
    ASSERT_EQ(timeline.exitCode, 0) << timeline.standardError.toStdString();
    EXPECT_EQ(timeline.view()["notice"].text(), JSONValue(kNotice).text());
    ASSERT_TRUE(timeline.view()["tracks"].elements()) << timeline.standardOutput.toStdString();
    EXPECT_EQ(timeline.view()["tracks"].elements()->size(), 2) << "no track was added";
    EXPECT_EQ(clipCount(timeline.view()), 0);
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("cut.vsl"))));
    EXPECT_EQ(QString::fromUtf8(fixtures::readAll(copy)), QString::fromUtf8(kept))
        << "the work is still offered";
    EXPECT_TRUE(endEditorAt(home.socketPath()));
}

} // namespace
