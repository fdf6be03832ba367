// Two editors, each of its own profile, with one workspace project open: each adds texts, and
// both are told to save at the same moment. Every text an editor confirmed ends in project.json
// and stays in the view of the editor that made it; the other editor reads it back.
#include "fixtures/EditorProcess.h"
#include "fixtures/Files.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTest>

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct TwoEditors : testing::Test
{
    std::array<EditorProcess, 2> editors;
    QString workspace;

    void SetUp() override
    {
        workspace = editors[0].path(QStringLiteral("ws"));
        for (EditorProcess &editor : editors) {
            ASSERT_TRUE(editor.start());
            ASSERT_TRUE(editor.waitForSocket(60000));
            ok(editor, {"workspace", "--path", workspace});
        }
        ok(editors[0], {"project-new", "Shared"});
        ok(editors[1], {"project-open", "Shared"});
    }

    void ok(const EditorProcess &editor, const QStringList &arguments)
    {
        const EditorProcess::Outcome outcome = editor.runClient(arguments);
        ASSERT_EQ(outcome.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << outcome.standardError.toStdString();
    }

    // `project-save` sent to both editors at once; each one's reply.
    std::array<QByteArray, 2> saveBothAtOnce()
    {
        std::array<QByteArray, 2> replies;
        std::array<std::unique_ptr<QProcess>, 2> clients;
        for (int e = 0; e < 2; ++e) {
            clients[e] = std::make_unique<QProcess>();
            clients[e]->setProcessEnvironment(editors[e].environment());
            clients[e]->setWorkingDirectory(editors[e].path(QString()));
        }
        for (int e = 0; e < 2; ++e)
            clients[e]->start(editors[e].executable(), {"cli", "project-save"});
        for (int e = 0; e < 2; ++e) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clients[e]->state() == QProcess::NotRunning; }, 60000));
            EXPECT_EQ(clients[e]->exitCode(), 0) << clients[e]->readAllStandardError().toStdString();
            replies[e] = clients[e]->readAllStandardOutput();
        }
        return replies;
    }

    QByteArray projectFile() const
    {
        return fixtures::readAll(QDir(workspace).filePath(QStringLiteral("projects/Shared/project.json")));
    }
    QByteArray view(const EditorProcess &editor) const
    {
        return editor.runClient({"timeline"}).standardOutput;
    }
    QStringList asideFiles() const
    {
        return QDir(QDir(workspace).filePath(QStringLiteral("projects/Shared")))
            .entryList({QStringLiteral("project on disk *")}, QDir::Files);
    }
};

QByteArray marker(int editor, int round)
{
    return QStringLiteral("%1%2").arg(QChar(u'a' + editor)).arg(round).toUtf8();
}

TEST_F(TwoEditors, textsSavedAtTheSameMomentEndInTheFileAndStayInTheirEditors)
{
    constexpr int rounds = 6;
    for (int round = 1; round <= rounds; ++round) {
        for (int e = 0; e < 2; ++e)
            ok(editors[e],
               {"text-add", "--text", marker(e, round), "--at", QString::number(round + 0.5 * e),
                "--duration", "0.4"});
        for (const QByteArray &reply : saveBothAtOnce())
            EXPECT_TRUE(reply.startsWith("Saved.")) << reply.toStdString();
        // Both answered "Saved.": each one's texts so far are in the file, and in its own view.
        const QByteArray saved = projectFile();
        for (int e = 0; e < 2; ++e) {
            const QByteArray shown = view(editors[e]);
            for (int earlier = 1; earlier <= round; ++earlier) {
                EXPECT_TRUE(saved.contains(marker(e, earlier)))
                    << "round " << round << ": " << marker(e, earlier).data();
                EXPECT_TRUE(shown.contains(marker(e, earlier)))
                    << "round " << round << ": " << marker(e, earlier).data();
            }
        }
    }
    EXPECT_TRUE(asideFiles().isEmpty()) << asideFiles().join(", ").toStdString();
    // Each editor reads the other's texts back.
    for (const EditorProcess &editor : editors)
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QByteArray shown = view(editor);
                for (int e = 0; e < 2; ++e)
                    for (int round = 1; round <= rounds; ++round)
                        if (!shown.contains(marker(e, round)))
                            return false;
                return true;
            },
            60000));
}

} // namespace
