// The questions about the whole project that the window asks, met by the command line's tools while
// they wait: the recovery question of a start that found unsaved work, and the unsaved-changes
// question before a project goes. Either answer may put another project in place of the open one,
// so until it comes the tools say that the question waits and refuse every change; once a person
// has answered by the question's own buttons, the tools work on the project the answer left. The
// state, the window, the Qt dialogs and the tools' catalogue are the program's own.
#include "RealDialogs.h"
#include "app/Session.h"
#include "app/widgets/dialogs/QtDialogService.h"
#include "app/widgets/window/ProjectWindow.h"
#include "cli/Toolbox.h"
#include "editor/files/Autosave.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "fixtures/Files.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"

#include <gtest/gtest.h>

namespace {

QString notice(const QString &question)
{
    return QStringLiteral("The editor is asking “%1” in its window. Until it is answered there, tools "
                          "that change the project are refused.")
        .arg(question);
}

QString heldSentence(const QString &question)
{
    return QStringLiteral("The editor is asking “%1” in its window, and the answer may replace the open "
                          "project. Answer it there (`app-show` brings the window forward), then run "
                          "text-add again.")
        .arg(question);
}

// A program's editor with its catalogue of tools, called as the server calls it.
struct EditorWithTools
{
    Session session;
    AppState &state = session.state();
    const Toolbox tools {state};

    ToolResult call(const QString &name, JSONValue::Object arguments = {})
    {
        return fixtures::await(tools.call(name, JSONValue(std::move(arguments)), std::nullopt));
    }

    JSONValue status()
    {
        const ToolResult answer = call(QStringLiteral("status"));
        const Result<JSONValue> view = JSONValue::parse(answer.text.toStdString());
        EXPECT_TRUE(view) << answer.text.toStdString();
        return view ? *view : JSONValue();
    }

    ToolResult addText(const QString &words)
    {
        return call(QStringLiteral("text_add"), {{QStringLiteral("text"), words}});
    }

    // While `question` waits: status says so, and an edit is refused and changes nothing.
    void expectHeld(const QString &question)
    {
        EXPECT_EQ(status()["notice"].text(), JSONValue(notice(question)).text());
        const Project before = state.project();
        const ToolResult edit = addText(QStringLiteral("Lost to the answer"));
        EXPECT_TRUE(edit.isError);
        EXPECT_EQ(edit.text, heldSentence(question));
        EXPECT_TRUE(state.project() == before);
    }

    // The words of every text in the open project, sorted.
    QStringList texts() const
    {
        QStringList words;
        for (const Track &track : state.project().tracks) {
            for (const Clip &clip : track.clips) {
                if (clip.text)
                    words.append(clip.text->text);
            }
        }
        words.sort();
        return words;
    }
};

TEST(ProjectQuestions, theRecoveryQuestionHoldsChangesUntilEitherAnswerAndTheyGoOnAfter)
{
    const struct
    {
        const char *answer;
        QStringList texts;
    } cases[] = {
        {"Restore", {QStringLiteral("After the answer"), QStringLiteral("Unsaved work")}},
        {"Discard", {QStringLiteral("After the answer")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        EditorWithTools editor;
        fixtures::writeAll(
            localPath(recoveryURL()),
            ProjectDocument(make::project({make::track(TrackKind::text,
                                                       {make::text(10, 2, QStringLiteral("Unsaved work"))})}),
                            std::nullopt)
                .data()
                .value());
        restoreSession(editor.state);
        ProjectWindow window {editor.state};
        window.show();
        const QPointer<QMessageBox> question = realDialogs::alertBox();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text(), QStringLiteral("Restore unsaved work?"));

        editor.expectHeld(QStringLiteral("Restore unsaved work?"));
        realDialogs::click(question, QString::fromLatin1(c.answer));
        realDialogs::waitUntilGone(question);

        // Sent at once, the tool waits for any open the answer started: it lands on what the answer left.
        EXPECT_FALSE(editor.addText(QStringLiteral("After the answer")).isError);
        EXPECT_EQ(editor.texts(), c.texts);
        EXPECT_EQ(editor.status()["notice"].text(), JSONValue().text());
        clearRecovery();
    }
}

TEST(ProjectQuestions, theUnsavedChangesQuestionHoldsChangesUntilItIsAnswered)
{
    const struct
    {
        const char *answer;
        bool startsAnew;
        QStringList texts;
    } cases[] = {
        {"Cancel", false, {QStringLiteral("After the answer"), QStringLiteral("Typed before")}},
        {"Don’t Save", true, {QStringLiteral("After the answer")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        EditorWithTools editor;
        QWidget window;
        window.show();
        QtDialogService::install(editor.state, [&window] { return &window; });
        ASSERT_FALSE(editor.addText(QStringLiteral("Typed before")).isError);

        // File › New, which asks before the project goes; its task runs until the question is up.
        QCoro::Task<bool> starting = newProject(editor.state);
        const QPointer<QMessageBox> question = realDialogs::alertBox();
        ASSERT_TRUE(question);
        const QString title = QStringLiteral("Do you want to save the changes made to “Untitled”?");
        EXPECT_EQ(question->text(), title);

        editor.expectHeld(title);
        realDialogs::click(question, QString::fromUtf8(c.answer));
        EXPECT_EQ(fixtures::await(std::move(starting)), c.startsAnew);

        EXPECT_FALSE(editor.addText(QStringLiteral("After the answer")).isError);
        EXPECT_EQ(editor.texts(), c.texts);
        EXPECT_EQ(editor.status()["notice"].text(), JSONValue().text());
    }
}

} // namespace
