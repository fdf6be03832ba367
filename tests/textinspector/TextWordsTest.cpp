// The text inspector's layout, lock and details, and its words field: the draft, the live edits of
// a run of typing, its one step, and the focus request of a new text.
#include "TextInspectorFixture.h"

#include "editor/state/ViewerState.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "styles/widgets/StyleThumbnail.h"
#include "texts/TextCommands.h"
#include "texts/inspector/TextInspectorRows.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>

namespace {

// The titles of the sections in the order they are laid out, and where the preview stands.
QStringList laidOut(TextClipSections *sections)
{
    QStringList shown;
    QLayout *column = sections->layout();
    for (int i = 0; i < column->count(); ++i) {
        // widget() is null for a spacer or a nested layout, and qobject_cast passes null through,
        // so such items are skipped. So are widgets that are neither a section nor the preview.
        QWidget *widget = column->itemAt(i)->widget();
        if (auto *section = qobject_cast<SidebarSection *>(widget))
            shown << section->objectName();
        else if (widget == sections->preview())
            shown << QStringLiteral("preview");
    }
    return shown;
}

TEST_F(TextInspectorTest, theSectionsFollowTheHeaderAndPreviewInOrder)
{
    // The blank first line and the spaces around the second are there for the title, which is the
    // first line with words in it, trimmed.
    show(text(QStringLiteral("\n  Big news  \nsecond line")));
    EXPECT_EQ(
        laidOut(sections),
        (QStringList {QStringLiteral("preview"), QStringLiteral("Text"), QStringLiteral("Favorites"),
                      QStringLiteral("Font"), QStringLiteral("Box"), QStringLiteral("Shadow"),
                      QStringLiteral("Outline"), QStringLiteral("Position"), QStringLiteral("Details")}));
    EXPECT_EQ(sections->preview()->height(), 150);
    EXPECT_EQ(sections->title(), QStringLiteral("Big news"));
    EXPECT_TRUE(sections->lockBanner()->isHidden());
    // The badge is the track's name, "Titles", in capitals.
    EXPECT_EQ(child<QLabel>(QStringLiteral("TrackBadge"))->text(), QStringLiteral("TITLES"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("KindWord"))->text(), QStringLiteral("On-screen text"));
}

TEST_F(TextInspectorTest, aLockedTrackDisablesTheEditsButNotTheDetails)
{
    show(text(QStringLiteral("Hello")), true);
    EXPECT_TRUE(sections->lockBanner()->isVisibleTo(sections));
    QStringList banner;
    // The banner may hold several labels, so all their texts are collected and the sentence is
    // looked for among them.
    for (QLabel *label : sections->lockBanner()->findChildren<QLabel *>())
        banner << label->text();
    EXPECT_TRUE(banner.contains(QStringLiteral("Titles is locked. Unlock it to edit this text.")));
    EXPECT_FALSE(sections->wordsField()->isEnabled());
    for (const QString &name :
         {QStringLiteral("Favorites"), QStringLiteral("Font"), QStringLiteral("Box"),
          QStringLiteral("Shadow"), QStringLiteral("Outline"), QStringLiteral("Position")})
        EXPECT_FALSE(child<SidebarSection>(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(child<SidebarSection>(QStringLiteral("Details"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Deselect"))->isEnabled());
    // Unlocking elsewhere frees them again.
    Project project = state.project();
    // The inspector was built with a locked copy of the track. It comes free only if it reads the
    // lock from the state's project after the commit.
    project.tracks[0].isLocked = false;
    commit(project);
    EXPECT_TRUE(sections->wordsField()->isEnabled());
    EXPECT_TRUE(child<SidebarSection>(QStringLiteral("Font"))->isEnabled());
    EXPECT_TRUE(sections->lockBanner()->isHidden());
}

TEST_F(TextInspectorTest, theDetailsGiveTheTimesWithHundredths)
{
    // The values are the duration, the range on the timeline and the track's kind. In the first
    // row 3.0 - 0 lasts 3 s, and starting at 1.5 it ends at 4.5. In the second, 65.37 s is one
    // minute and 5.37 s, with the seconds padded to two digits.
    const struct
    {
        double start, in, out;
        bool magnetic;
        QStringList values;
    } cases[] = {
        {1.5, 0, 3.0, false, {"0:03.00", "0:01.50 – 0:04.50", "Free"}},
        {0, 0, 65.37, true, {"1:05.37", "0:00.00 – 1:05.37", "Magnetic"}},
    };
    for (const auto &c : cases) {
        Clip clip = text(QStringLiteral("Hi"));
        clip.timelineStart = c.start;
        clip.sourceStart = c.in;
        clip.sourceEnd = c.out;
        Track track = make::track(TrackKind::text, QStringLiteral("Titles"), {clip});
        track.isMagnetic = c.magnetic;
        open(make::project({track}));
        // Built without a window, and destroyed at the end of each round before open() replaces
        // the project.
        TextClipSections shown(state, clip, track);
        QStringList values;
        for (DetailRow *row : shown.details())
            values << row->value();
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(TextInspectorTest, fiveLettersAreFiveLiveChangesAndOneStepThatUndoRevertsInTheField)
{
    show(text(QStringLiteral("Hi")));
    TextWordsField *field = sections->wordsField();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hi"));
    focus(field);
    // Typing goes in at the cursor, so it is moved behind "Hi" first.
    field->moveCursor(QTextCursor::End);
    QString expected = QStringLiteral("Hi");
    for (const char letter : {'t', 'h', 'e', 'r', 'e'}) {
        QTest::keyClick(field, letter);
        expected += QLatin1Char(letter);
        // Checked after each key, so a change that reached the project only at the end of the run
        // would fail here.
        EXPECT_EQ(stored().text, expected);
    }
    // The project already holds the new words, but the undo step is made only when the run ends,
    // here by the focus leaving.
    EXPECT_TRUE(steps().isEmpty());
    leave();
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Text")});
    state.undo();
    EXPECT_EQ(stored().text, QStringLiteral("Hi"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hi"));
}

// A click on something that takes no focus (a label, the preview) leaves the focus in the field
// and is no focus change to end the run on; the click itself ends it. One inside the field does not.
TEST_F(TextInspectorTest, aClickOutsideTheFieldEndsTheRunWhereTheFocusStays)
{
    show(text(QStringLiteral("Hi")));
    TextWordsField *field = sections->wordsField();
    focus(field);
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral(" the"));
    // The click lands near the top left corner and puts the cursor before "Hi", which is why "re"
    // is then typed in front: "re" + "Hi the". It goes to the viewport, the part of a text edit
    // that takes the mouse.
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClicks(field, QStringLiteral("re"));
    EXPECT_TRUE(steps().isEmpty()) << "a click in the field's own text goes on with the run";
    EXPECT_EQ(stored().text, QStringLiteral("reHi the"));

    QLabel *kind = child<QLabel>(QStringLiteral("KindWord"));
    QTest::mouseClick(kind, Qt::LeftButton, {}, kind->rect().center());
    // Had the focus moved, the step could have come from that and the test would say nothing about
    // the click.
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Text")});
    EXPECT_TRUE(state.isDirty());
    state.undo();
    EXPECT_EQ(stored().text, QStringLiteral("Hi"));
    // One undo empties the history, so the typing before and after the inner click made a single
    // step.
    EXPECT_FALSE(undo().canUndo());
}

// With no window manager the inspector's window may hold the keyboard without being the active
// window (a file panel left the X focus elsewhere): the field is its window's focus and takes the
// keys, yet the application names no widget as focused. What the field shows is still the text's,
// and the run of typing still ends in its step when the field goes (another selection) without
// ever losing a focus it never had.
TEST_F(TextInspectorTest, wordsTypedInAWindowThatIsNotActiveReachTheText)
{
    show(text(QStringLiteral("Your text")));
    TextWordsField *field = sections->wordsField();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // In a window that is not active, this only makes the field its window's focus widget;
    // hasFocus() stays false until the window is activated.
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(field->hasFocus());
    field->moveCursor(QTextCursor::Start);
    // QTest sends the keys straight to the field, whether or not it has the focus.
    for (const char letter : {'A', 'b', 'c'})
        QTest::keyClick(field, letter);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("AbcYour text"));
    EXPECT_EQ(stored().text, QStringLiteral("AbcYour text"));
    EXPECT_TRUE(steps().isEmpty());

    // Deleting the inspector deletes the field too, so `field` must not be used from here on. The
    // step may come later than the delete, hence the wait, which ends as soon as a step is there.
    delete sections.data();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !steps().isEmpty(); }, 60000));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Text")});
    EXPECT_EQ(stored().text, QStringLiteral("AbcYour text"));
}

// Megabytes pasted into the field would be laid out by the field and then on every frame of the
// preview: the draft takes what fits, and typing past the limit changes nothing.
TEST_F(TextInspectorTest, aPasteTakesWhatFitsAndTypingStopsAtTheLongestText)
{
    show(text(QStringLiteral("Hi")));
    TextWordsField *field = sections->wordsField();
    focus(field);
    field->moveCursor(QTextCursor::End);
    // 8 << 20 is 8,388,608 letters.
    QGuiApplication::clipboard()->setText(QString(8 << 20, QLatin1Char('w')));
    field->paste();
    // "Hi" takes two of the characters allowed, so maxLength - 2 of the pasted ones fit.
    const QString longest = QStringLiteral("Hi") + QString(TextOverlay::maxLength - 2, QLatin1Char('w'));
    EXPECT_EQ(field->toPlainText(), longest);
    EXPECT_EQ(stored().text, longest);
    // The field is exactly full, so one more letter has to be refused.
    QTest::keyClick(field, 'x');
    EXPECT_EQ(field->toPlainText(), longest);

    // With everything selected, the full field has room for maxLength characters again, since the
    // paste replaces the selection.
    field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Sale"));
    field->paste();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Sale"))
        << "a paste over a selection has the selection's room";
    leave();
    EXPECT_EQ(stored().text, QStringLiteral("Sale"));
}

TEST_F(TextInspectorTest, focusingAndLeavingWithoutTypingLeavesNoStep)
{
    show(text(QStringLiteral("Hi")));
    focus(sections->wordsField());
    leave();
    EXPECT_TRUE(steps().isEmpty());
    // A run that changed nothing must not touch the project either, or looking at a text would ask
    // for a save.
    EXPECT_FALSE(state.isDirty());
}

TEST_F(TextInspectorTest, anOutsideChangeLeavesTheDraftWhileFocusedAndShowsOtherwise)
{
    show(text(QStringLiteral("Hi")));
    TextWordsField *field = sections->wordsField();
    EXPECT_TRUE(setTextContent(state, clip.id, QStringLiteral("From the command line"), false));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("From the command line"));
    focus(field);
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, '!');
    EXPECT_TRUE(setTextContent(state, clip.id, QStringLiteral("Again from outside"), false));
    // While the field has the focus, the draft wins over what the project now holds, so nobody's
    // typing is replaced under the cursor.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("From the command line!"));
    leave();
    // Ending the run leaves the draft in the project, in place of the words set from outside
    // meanwhile.
    EXPECT_EQ(stored().text, QStringLiteral("From the command line!"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit Text"));
}

TEST_F(TextInspectorTest, aNewTextsFieldTakesTheFocusAfterItSettles)
{
    const Clip added = text(QStringLiteral("Your text"));
    // The request is made before the inspector exists, so it has to be picked up when the
    // inspector is built for that clip.
    viewerState(state).textFocusClip.set(added.id);
    QElapsedTimer clock;
    clock.start();
    show(added);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sections->wordsField()->hasFocus(); }, 5000));
    // The clock has run since before show(), so the time to bring up the window counts towards the
    // 55 ms.
    EXPECT_GE(clock.elapsed(), 55);
    // A served request is cleared, so it can't pull the focus back later.
    EXPECT_EQ(viewerState(state).textFocusClip(), std::nullopt);
}

TEST_F(TextInspectorTest, aFocusRequestForAnotherTextIsLeftAlone)
{
    show(text(QStringLiteral("Hi")));
    const QUuid other = QUuid::createUuid();
    viewerState(state).textFocusClip.set(other);
    // Runs what is already queued, so that a focus change posted by the request would have
    // happened by the check below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sections->wordsField()->hasFocus());
    // The request stays for the inspector of the text it names.
    EXPECT_EQ(viewerState(state).textFocusClip(), other);
}

TEST_F(TextInspectorTest, aTextThatGoesLeavesTheInspectorOnItsLastWordsAndEditsNothing)
{
    show(text(QStringLiteral("Hi")));
    Project project = state.project();
    project.tracks[0].clips.clear();
    commit(project, QStringLiteral("Delete"));
    // Removes the "Delete" step, so that steps() shows only what the inspector itself adds.
    undo().removeAllActions();
    EXPECT_EQ(sections->overlay().text, QStringLiteral("Hi"));
    focus(sections->wordsField());
    // Typing, leaving and centring are the inspector's ways to edit. With the clip gone, each must
    // end without a step and without putting the clip back.
    QTest::keyClick(sections->wordsField(), 'x');
    leave();
    child<QPushButton>(QStringLiteral("Center"))->click();
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_TRUE(state.project().tracks[0].clips.isEmpty());
}

TEST(TextInspectorRows, theOverlayFallsBackToTheHandedInClipThenToTheFirstPreset)
{
    Clip handed = make::text(0, 3, QStringLiteral("Handed in"));
    const Project empty = make::project({make::track(TrackKind::text)});
    EXPECT_EQ(inspectedOverlay(empty, handed).text, QStringLiteral("Handed in"));
    // The live clip has the handed one's id but other words, so the result tells which of the two
    // was read.
    Project live = make::project(
        {make::track(TrackKind::text, {make::withID(handed.id, make::text(0, 3, QStringLiteral("Live")))})});
    EXPECT_EQ(inspectedOverlay(live, handed).text, QStringLiteral("Live"));
    // Without a text in the project or in the clip, what is left is an empty text in the first
    // preset's look, in the centre.
    handed.text.reset();
    const TextOverlay fallback = inspectedOverlay(empty, handed);
    EXPECT_EQ(fallback, (TextOverlay {QString(), CaptionStyle::textPresets().first(), 0.5, 0.5}));
}

} // namespace
