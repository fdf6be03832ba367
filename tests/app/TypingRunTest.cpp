// A run of typing in the text inspector's words field, in the launched shell's project window: the
// project is unsaved from the first key, whatever the focus does after; a click on the preview,
// which takes no focus, ends the run in its step; a close, an autosave, a workspace project's save
// or a signal's stop made while the run is open keeps its words.
#include "ShellFixture.h"
#include "app/Termination.h"
#include "app/widgets/preview/PreviewArea.h"
#include "editor/files/Autosave.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "fixtures/Files.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "model/workspace/WorkspaceRecognition.h"
#include "platform/UndoManager.h"
#include "subtitles/WorkspaceSettings.h"
#include "texts/inspector/TextWordsField.h"
#include "workspace/state/WorkspaceCommands.h"

#include <QTemporaryDir>

namespace {

class TypingRunTest : public ShellFixture
{
protected:
    ~TypingRunTest() override { detachSettings(state); }

    QString looseDocument() const { return files.filePath(QStringLiteral("Trip.vsl")); }
    QString workspaceDocument() const
    {
        return files.filePath(QStringLiteral("Work/projects/Trip/project.json"));
    }

    void attachWorkspace()
    {
        fixtures::writeAll(files.filePath(QStringLiteral("Work/")) + Workspace::markerName, "{}");
        ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(files.filePath(QStringLiteral("Work"))), false));
    }

    // Starts from a clean untitled project, writes one text clip saying "Hi" as the document at
    // `path`, opens it and selects the text; the words field of its inspector in the project window.
    TextWordsField *openText(const QString &path)
    {
        resetToUntitled(state);
        const Clip text = make::text(0, 3, QStringLiteral("Hi"));
        fixtures::writeAll(
            path,
            ProjectDocument(make::project({make::track(TrackKind::text, {text})}), std::nullopt)
                .data()
                .value());
        EXPECT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(path))));
        state.selection.set(text.id);
        const ProjectWindow &window = projectWindow();
        TextWordsField *field = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                field = window.findChild<TextWordsField *>();
                return field && field->isVisible();
            },
            5000));
        return field;
    }

    // Clicks into the field, which takes the focus, and types after its words. A click into a
    // window makes it the active one first, as the window manager does: only the active window's
    // widgets take the focus, and the window a closed project left behind may activate late.
    static void typeAfterWords(TextWordsField *field, const QString &typed)
    {
        field->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, typed);
    }

    QString words() const { return state.project().tracks.at(0).clips.at(0).text->text; }

    QTemporaryDir files;
};

// The preview area's places that take no focus: the grey around the picture, and the picture where
// no text or handle is.
TEST_F(TypingRunTest, aClickOnThePreviewEndsTheRunThatMadeTheProjectUnsavedAtOnce)
{
    const struct
    {
        const char *name;
        QPoint (*spot)(const PreviewArea &);
    } spots[] = {
        {"beside the picture",
         [](const PreviewArea &area) { return QPoint(PreviewArea::previewInset / 2, area.height() / 2); }},
        {"on the picture, away from the text",
         [](const PreviewArea &area) { return area.preview()->geometry().topLeft() + QPoint(8, 8); }},
    };
    for (const auto &place : spots) {
        SCOPED_TRACE(place.name);
        TextWordsField *field = openText(looseDocument());
        ASSERT_TRUE(field);
        typeAfterWords(field, QStringLiteral(" there"));
        EXPECT_EQ(words(), QStringLiteral("Hi there"));
        EXPECT_TRUE(state.isDirty());
        EXPECT_EQ(delegate->projectWindow()->windowTitle(), QStringLiteral("Trip — Edited"));

        auto *area = delegate->projectWindow()->findChild<PreviewArea *>();
        ASSERT_TRUE(area && area->preview()->isVisible());
        const QPoint at = place.spot(*area);
        QWidget *target = area->childAt(at) ? area->childAt(at) : area;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(area, at));
        ASSERT_TRUE(field->hasFocus()) << "the preview takes no focus";
        EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Edit Text"));
        state.undo();
        EXPECT_EQ(words(), QStringLiteral("Hi"));
        EXPECT_FALSE(state.undoManager().canUndo()) << "the whole run is one step";
    }
}

// Closed with the focus still in the field: a document asks the unsaved-changes question and saves
// on "Save"; a workspace project saves itself without asking.
TEST_F(TypingRunTest, aCloseRightAfterTypingKeepsTheWords)
{
    attachWorkspace();
    const struct
    {
        const char *name;
        QString document;
        QStringList questions;
    } cases[] = {
        {"a document", looseDocument(), {QStringLiteral("Do you want to save the changes made to “Trip”?")}},
        {"a workspace project", workspaceDocument(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TextWordsField *field = openText(c.document);
        ASSERT_TRUE(field);
        typeAfterWords(field, QStringLiteral(" there"));
        const qsizetype askedBefore = dialogs->alerts().size();
        if (!c.questions.isEmpty())
            dialogs->answerAlert(QStringLiteral("Save"));
        press(Qt::CTRL | Qt::Key_W);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate->projectWindow()->isVisible(); }, 10000));
        QStringList asked;
        for (const AlertRequest &alert : dialogs->alerts().mid(askedBefore))
            asked << alert.title;
        EXPECT_EQ(asked, c.questions);
        EXPECT_TRUE(fixtures::readAll(c.document).contains("Hi there"));
    }
}

// What the editor writes while the run is still open (the focus never left the field) holds the
// words typed so far, and the run is then a step of its own.
TEST_F(TypingRunTest, whatIsWrittenWhileTheRunIsOpenHoldsItsWords)
{
    attachWorkspace();
    const struct
    {
        const char *name;
        bool workspace;
        void (*write)(AppState &);
    } writes[] = {
        {"an autosave of a document", false, [](AppState &editor) { autosave(editor); }},
        {"a signal's stop, a document", false,
         [](AppState &editor) { Termination::keepUnsavedWork(&editor); }},
        {"a signal's stop, a workspace project", true,
         [](AppState &editor) { Termination::keepUnsavedWork(&editor); }},
        {"the debounced save of a workspace project", true, [](AppState &) {}},
    };
    for (const auto &w : writes) {
        SCOPED_TRACE(w.name);
        TextWordsField *field = openText(w.workspace ? workspaceDocument() : looseDocument());
        ASSERT_TRUE(field);
        typeAfterWords(field, QStringLiteral(" there"));
        w.write(state);
        const QString written = w.workspace ? workspaceDocument() : localPath(recoveryURL());
        EXPECT_TRUE(QTest::qWaitFor([&] { return fixtures::readAll(written).contains("Hi there"); }, 10000));
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Edit Text"));
        state.undo();
        EXPECT_EQ(words(), QStringLiteral("Hi"));
    }
}

} // namespace
