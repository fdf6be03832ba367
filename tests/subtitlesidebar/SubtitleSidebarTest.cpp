// The subtitle sidebar over a real editor state: its header and empty state, seeking from the time
// button, typing into a bar, the bar menus, the lock, and the list following the editor state row
// by row.
#include "SidebarFixture.h"

#include "editor/commands/CaptionBarEdits.h"
#include "media/Preview.h"
#include "model/overlays/TextLengths.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleState.h"
#include "subtitles/widgets/SubtitleSidebarTexts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

#include <functional>

namespace {

// Takes the menu over and deletes it, so call it on a menu made for this one look. A separator is
// listed as "-", which lets a test check where it stands among the titles.
QStringList titles(QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->text());
    delete menu;
    return names;
}

// Also deletes the menu it is given. A title that matches no action triggers nothing and reports
// nothing, so the caller has to check what the action should have changed.
void trigger(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            action->trigger();
    }
    delete menu;
}

// The region a widget repaints, gathered from its paint events.
struct Repaints : QObject
{
    // Qt drops the filter by itself when this object is destroyed, so it may go before the widget
    // does.
    explicit Repaints(QWidget *widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on, so the widget still paints as usual while it is being
        // watched.
        return false;
    }

    // Runs `change` and gives what it repainted, once the first repaint came and the event loop
    // has nothing more to do for it.
    QRegion after(const std::function<void()> &change)
    {
        // Paints still due from earlier steps are let through first and then forgotten, or they
        // would be counted as the work of `change`.
        QCoreApplication::processEvents();
        region = {};
        change();
        // A change that repaints nothing fails here after five seconds, and the region given back
        // is then empty.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !region.isEmpty(); }, 5000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return region;
    }

    // In the watched widget's own coordinates. For a list's viewport these are the ones
    // visualRect() uses, so the two can be subtracted directly.
    QRegion region;
};

// Whether what the list shows on screen is what painting it afresh gives: rows that moved their
// pixels rather than painting again must have landed where they belong. The open field, whose
// caret blinks on its own clock, is left out of both.
void expectShownAsPainted(QWidget *viewport, QWidget *field)
{
    // The screen is grabbed by window, so the viewport's place has to be given relative to the
    // window's corner.
    const QPoint at = viewport->mapTo(viewport->window(), QPoint());
    QImage shown
        = viewport->screen()
              ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
              .toImage()
              .convertToFormat(QImage::Format_RGB32);
    // This one has the widget paint itself again into a pixmap. Both images take the same format,
    // so that only a difference in colour can make them unequal.
    QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (field) {
        // Goes over pointers so that the two images themselves are blacked out, not copies of
        // them.
        for (QImage *image : {&shown, &painted})
            QPainter(image).fillRect(field->geometry(), Qt::black);
    }
    EXPECT_TRUE(shown == painted);
}

// What follows the count in the hint of an unlocked track. It starts with a space, so a test only
// puts the number before it.
const QString unlockedHint = QStringLiteral(" bars · click a time to seek · ⋯ to merge, split or delete");

TEST(SubtitleSidebarTexts, theHintCountsBarsInOneFormAndNamesALockedTrack)
{
    EXPECT_EQ(subtitleSidebarHint(0, false, QStringLiteral("Captions")), QStringLiteral("0") + unlockedHint);
    EXPECT_EQ(subtitleSidebarHint(1, false, QStringLiteral("Captions")), QStringLiteral("1") + unlockedHint);
    // The title holds a percent sign and a "%1" on purpose: it must come out as typed, not be
    // taken for a place to fill in.
    EXPECT_EQ(subtitleSidebarHint(12, true, QStringLiteral("100% %1 Talk")),
              QStringLiteral("12 bars · 100% %1 Talk is locked; unlock it to edit"));
}

TEST_F(SidebarTest, anEmptyTrackShowsWhetherATranscriptionRuns)
{
    show({});
    EXPECT_EQ(sidebar->hint(), QStringLiteral("0") + unlockedHint);
    EXPECT_EQ(sidebar->emptyMessage(), QStringLiteral("No subtitles yet."));
    // Any track being transcribed shows the status, or a word for it without one.
    subtitleState(state).transcribingTrackID.set(QUuid::createUuid());
    // The id is a fresh one that belongs to no track of this project, and the sidebar still
    // reports the transcription.
    EXPECT_EQ(sidebar->emptyMessage(), QStringLiteral("Transcribing…"));
    subtitleState(state).transcriptionStatus.set(QStringLiteral("Transcribing 2 of 5…"));
    EXPECT_EQ(sidebar->emptyMessage(), QStringLiteral("Transcribing 2 of 5…"));
    // Bars arriving replace the empty state with the list.
    EXPECT_TRUE(updateSubtitles(state, trackID, QStringLiteral("Generate"), false, [](SubtitleData &data) {
        data.bars = {make::bar(0, 1, QStringLiteral("Hello"))};
    }));
    EXPECT_EQ(sidebar->emptyMessage(), std::nullopt);
    EXPECT_EQ(sidebar->hint(), QStringLiteral("1") + unlockedHint);
}

TEST_F(SidebarTest, aTrackWithoutSubtitleDataCountsAsEmpty)
{
    show({});
    // A changed copy is committed, so the sidebar meets the missing data as an ordinary change of
    // the project while it is open.
    Project project = state.project();
    project.tracks[0].subtitles.reset();
    commit(project);
    EXPECT_EQ(sidebar->hint(), QStringLiteral("0") + unlockedHint);
    EXPECT_EQ(sidebar->emptyMessage(), QStringLiteral("No subtitles yet."));
}

TEST_F(SidebarTest, theTimeButtonSelectsTheBarAndSeeksToItsFirstThirtieth)
{
    // The expected time is the first thirtieth of a second at or after the start, unless that
    // falls past the end. 1.01 × 30 is 30.3, so 31/30 is sought, about 1.033. For the bar from
    // 1.01 to 1.03 that is already too late, and the start itself is used. 8.3 × 30 comes out a
    // hair above 249 in doubles; plain rounding up would give 250/30, a whole step late.
    const struct
    {
        double start, end, expected;
    } cases[] = {
        {1.01, 2.50, 31.0 / 30}, {1.0, 2.5, 1.0}, {1.01, 1.03, 1.01},
        {8.3, 10.0, 8.3},        {3.0, 2.0, 3.0}, // a bar ending before it starts is sought at its start
    };
    QList<CaptionBar> shown;
    for (const auto &c : cases)
        shown.append(make::bar(c.start, c.end, QStringLiteral("Words")));
    show(shown);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        // 20 lies past the end of each bar, so a click that failed to seek can't pass on the time
        // left by the row before.
        preview(state).seek(20);
        click(parts(row).time.center());
        EXPECT_DOUBLE_EQ(preview(state).currentTime(), cases[row].expected) << cases[row].start;
        EXPECT_EQ(state.selectedCaption(), bars().at(row).id);
        EXPECT_TRUE(list().selectionModel()->isRowSelected(row));
    }
    // The playhead inside a bar makes its row the active one.
    click(parts(1).time.center());
    // At 1.0 this is the only bar under the playhead: rows 0 and 2 start at 1.01, the others later
    // still.
    EXPECT_EQ(sidebar->model()->activeRow(), 1);
    EXPECT_TRUE(sidebar->model()->index(1).data(SubtitleBarModel::activeRole).toBool());
}

TEST_F(SidebarTest, typingChangesTheBarAtEveryKeyAndEndsAsOneStep)
{
    enum class End { returnKey, focusElsewhere, otherRow };
    // Each pass opens a new project and sidebar through show(), so a step or field from the last
    // way of ending can't carry over.
    for (const End end : {End::returnKey, End::focusElsewhere, End::otherRow}) {
        show({make::bar(0, 1, QStringLiteral("Hi")), make::bar(1, 2, QStringLiteral("There"))});
        NoteEdit *field = sidebar->editRow(0);
        ASSERT_TRUE(field);
        // Puts the letters after "Hi", wherever the caret stands when the field opens.
        field->moveCursor(QTextCursor::End);
        QString expected = QStringLiteral("Hi");
        for (const QChar letter : QStringLiteral(" you")) {
            QTest::keyClick(field, letter.toLatin1());
            expected += letter;
            EXPECT_EQ(bars().at(0).text, expected);
        }
        // The project already holds the new text, yet no undo step exists until the editing ends.
        EXPECT_TRUE(steps().isEmpty());
        switch (end) {
        case End::returnKey:
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case End::focusElsewhere:
            focus(elsewhere);
            break;
        case End::otherRow:
            focus(sidebar->editRow(1));
            break;
        }
        EXPECT_EQ(bars().at(0).text, QStringLiteral("Hi you"));
        EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Subtitle")});
        // One undo takes back all four characters, the space included, which shows that the step
        // spans the whole edit and not its last key.
        state.undo();
        EXPECT_EQ(bars().at(0).text, QStringLiteral("Hi"));
    }
}

TEST_F(SidebarTest, focusingAFieldAndLeavingItLeavesNoStep)
{
    show({make::bar(0, 1, QStringLiteral("Hi"))});
    ASSERT_TRUE(sidebar->editRow(0));
    focus(elsewhere);
    // Opening a field and leaving it with the text untouched must not add an undo step that would
    // undo nothing.
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(SidebarTest, aKeystrokeChangesOneRowAndATickAtMostTwo)
{
    show(secondBars(50));
    // The spies are set up after show(), so filling the model at the start isn't counted.
    QSignalSpy changed(sidebar->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(sidebar->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(sidebar->model(), &QAbstractItemModel::rowsInserted);
    NoteEdit *field = sidebar->editRow(10);
    ASSERT_TRUE(field);
    QTest::keyClick(field, 'x');
    ASSERT_EQ(changed.size(), 1);
    // The signal's first argument is the top left index of the change. With exactly one signal,
    // its row is the one that was typed into.
    EXPECT_EQ(changed.first().at(0).value<QModelIndex>().row(), 10);
    changed.clear();
    // The playhead starts in bar 0. Going to 3.5 changes rows 0 and 3, 3.7 is still inside bar 3
    // and changes nothing, and 4.2 changes rows 3 and 4: four signals in all.
    playTo(3.5);
    playTo(3.7);
    playTo(4.2);
    // Each bar the playhead enters repaints the row it left and its own.
    EXPECT_EQ(changed.size(), 4);
    // Rebuilding or inserting rows would also bring the list up to date, but at the cost of far
    // more than the rows concerned.
    EXPECT_EQ(reset.size() + inserted.size(), 0);
}

TEST_F(SidebarTest, aKeystrokeOrATickRepaintsOnlyTheRowsItChanged)
{
    show(secondBars(50));
    NoteEdit *field = sidebar->editRow(10);
    ASSERT_TRUE(field);
    field->moveCursor(QTextCursor::End);
    // Measures the rows at the moment it is called. In the checks below C++ may work out either
    // side of the minus first; that makes no difference, because neither change moves a row.
    const auto rows = [this](std::initializer_list<int> numbers) {
        QRegion region;
        for (const int row : numbers)
            region += list().visualRect(sidebar->model()->index(row));
        return region;
    };
    Repaints repaints(viewport());
    // A letter that keeps the row's lines; the playhead moving from the first bar to the fourth.
    EXPECT_EQ(repaints.after([field] { QTest::keyClick(field, 'x'); }) - rows({10}), QRegion());
    EXPECT_EQ(repaints.after([this] { playTo(3.5); }) - rows({0, 3}), QRegion());
}

TEST_F(SidebarTest, aRowTakingAnotherLineMovesTheRowsBelowIt)
{
    show(secondBars(50));
    QScrollBar *scroll = list().verticalScrollBar();
    // A row amid the list, and the last one, whose growth only the list's length shows.
    for (const int row : {10, 49}) {
        const QRect before = list().visualRect(sidebar->model()->index(row));
        // The scroll bar's maximum stands for the length of the whole list. It is read before the
        // field opens, together with the row's old height.
        const int length = scroll->maximum();
        NoteEdit *field = sidebar->editRow(row);
        ASSERT_TRUE(field);
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, QStringLiteral(" and a good many more words than a line holds"));
        const QRect after = list().visualRect(sidebar->model()->index(row));
        EXPECT_GT(after.height(), before.height()) << row;
        // The list must grow by just what the row grew. If a row went from 30 to 45 pixels, the
        // maximum would have to rise by 15.
        EXPECT_EQ(scroll->maximum(), length + after.height() - before.height()) << row;
        // QRect::bottom() is the last pixel inside the row, so the next row starts one below it: a
        // row at 100 that is 40 high ends at 139, and the next begins at 140. Row 49 has none
        // after it.
        if (row + 1 < sidebar->model()->rowCount())
            EXPECT_EQ(list().visualRect(sidebar->model()->index(row + 1)).top(), after.bottom() + 1);
    }
}

TEST_F(SidebarTest, aRowChangingItsLinesPaintsItselfAndWhatTheMoveUncovers)
{
    show(secondBars(50));
    NoteEdit *field = sidebar->editRow(5);
    ASSERT_TRUE(field);
    field->moveCursor(QTextCursor::End);
    Repaints repaints(viewport());
    const auto height = [this] { return list().visualRect(sidebar->model()->index(5)).height(); };
    const int oneLine = height();
    QRegion painted;
    while (height() == oneLine && bars().at(0).text.size() < 500)
        painted = repaints.after([field] { QTest::keyClick(field, 'w'); });
    ASSERT_GT(height(), oneLine);
    const QRect row = list().visualRect(sidebar->model()->index(5));
    // `painted` holds only the repaint of the last key, the one that added the line. The row is
    // measured at its new height. Rows below it changed place, yet must not appear here, since
    // their pixels are moved and not painted again.
    EXPECT_EQ(painted - row, QRegion());
    expectShownAsPainted(viewport(), field);
    // Losing the line again moves the rows below up and uncovers a strip at the bottom; the
    // field, shorter now, uncovers what it covered.
    const QRect taller = field->geometry();
    painted = repaints.after([field] { QTest::keyClick(field, Qt::Key_Backspace); });
    ASSERT_EQ(height(), oneLine);
    // As high as the line that was lost. If the row shrank from 50 to 34 pixels, the rows below
    // would move up by 16 and leave the lowest 16 of the viewport to be painted.
    const QRect strip(0, viewport()->height() - (row.height() - oneLine), viewport()->width(),
                      row.height() - oneLine);
    EXPECT_EQ(painted - list().visualRect(sidebar->model()->index(5)) - strip - taller, QRegion());
    expectShownAsPainted(viewport(), field);
}

TEST_F(SidebarTest, aTickThatScrollsPaintsTheTwoRowsAndTheUncoveredStrip)
{
    show(secondBars(300));
    Repaints repaints(viewport());
    // The list follows the playhead only while playing; without this the ticks below would not
    // scroll it.
    preview(state).isPlaying.set(true);
    // Brings the list from its top to row 20. What that jump paints is thrown away, so that the
    // tick measured next moves on by a single bar.
    repaints.after([this] { playTo(20.5); });
    const int before = list().verticalScrollBar()->value();
    const QRegion painted = repaints.after([this] { playTo(21.5); });
    const int moved = list().verticalScrollBar()->value() - before;
    // Without a scroll the strip would be empty and the checks below would prove nothing about
    // moved pixels.
    ASSERT_GT(moved, 0);
    // Scrolling on shifts the content up by `moved` pixels, so the part not seen before is that
    // high and lies at the bottom.
    const QRect strip(0, viewport()->height() - moved, viewport()->width(), moved);
    QRegion rows;
    // The row the playhead left and the one it entered, both measured where they stand after the
    // scroll.
    for (const int row : {20, 21})
        rows += list().visualRect(sidebar->model()->index(row));
    EXPECT_EQ(painted - rows - strip, QRegion());
    expectShownAsPainted(viewport(), nullptr);
}

TEST_F(SidebarTest, aClickBesideARowsPartsOrTheArrowKeysSelectABar)
{
    show(secondBars(50));
    // Two pixels from the left edge, at the height of row 3: inside the row but beside its time,
    // text and menu.
    click(QPoint(2, list().visualRect(sidebar->model()->index(3)).center().y()));
    EXPECT_EQ(state.selectedCaption(), bars().at(3).id);
    // Key events only move the selection when the list has the focus. The arrow then goes on from
    // the row that was clicked.
    focus(&list());
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(state.selectedCaption(), bars().at(4).id);
    QTest::keyClick(&list(), Qt::Key_End);
    EXPECT_EQ(state.selectedCaption(), bars().at(49).id);
    EXPECT_TRUE(inView(49));
    QTest::keyClick(&list(), Qt::Key_PageUp);
    // How far a page goes depends on the height of the view and the rows, so the row is read back
    // from the selection, and only its direction and visibility are checked.
    const int paged = sidebar->model()->rowOf(*state.selectedCaption());
    EXPECT_LT(paged, 49);
    EXPECT_TRUE(inView(paged));
}

TEST_F(SidebarTest, theMenusMergeSplitAndDeleteAsNamedSteps)
{
    // Lays the words end to end, half a second each: words(1, {"three", "four"}) runs from 1 to
    // 1.5 and from 1.5 to 2. Timed words are what the bar is built from.
    const auto words = [](double start, std::initializer_list<const char *> texts) {
        QList<CaptionWord> list;
        for (const char *text : texts) {
            list.append(make::word(QString::fromLatin1(text), start, start + 0.5));
            start += 0.5;
        }
        return make::barOf(list);
    };
    show({words(0, {"one", "two"}), words(1, {"three", "four"}), words(2, {"five"})});
    EXPECT_EQ(titles(sidebar->barMenu(0)),
              (QStringList {QStringLiteral("Merge with next"), QStringLiteral("Split in half"),
                            QStringLiteral("-"), QStringLiteral("Delete")}));
    EXPECT_EQ(titles(sidebar->contextMenu(0)),
              (QStringList {QStringLiteral("Seek here"), QStringLiteral("Merge with next"),
                            QStringLiteral("Split in half"), QStringLiteral("-"), QStringLiteral("Delete")}));
    trigger(sidebar->barMenu(0), QStringLiteral("Merge with next"));
    // Stops the test if the merge failed, as the steps below address rows by number and rely on
    // this count.
    ASSERT_EQ(bars().size(), 2);
    EXPECT_EQ(bars().at(0).text, QStringLiteral("one two three four"));
    trigger(sidebar->contextMenu(0), QStringLiteral("Split in half"));
    EXPECT_EQ(bars().size(), 3);
    // After the split the bars are the two halves and "five", so row 2 is the last bar.
    trigger(sidebar->barMenu(2), QStringLiteral("Delete"));
    EXPECT_EQ(bars().size(), 2);
    EXPECT_EQ(sidebar->model()->rowCount(), 2);
    // The newest step comes first, so the list reads backwards from the order of the calls above.
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Delete Subtitle"), QStringLiteral("Split Subtitle"),
                            QStringLiteral("Merge Subtitles")}));
    // Done after the steps were compared. Seeking from the menu selects the bar as well, like the
    // time button.
    trigger(sidebar->contextMenu(1), QStringLiteral("Seek here"));
    EXPECT_EQ(state.selectedCaption(), bars().at(1).id);
}

TEST_F(SidebarTest, aLockedTrackOffersNoEditButSeeksAndSelects)
{
    show({make::bar(0, 1, QStringLiteral("Hi")), make::bar(2, 3, QStringLiteral("There"))}, true);
    EXPECT_EQ(sidebar->hint(), QStringLiteral("2 bars · Captions is locked; unlock it to edit"));
    EXPECT_FALSE(sidebar->model()->flags(sidebar->model()->index(0)) & Qt::ItemIsEditable);
    // A null field is how editRow() refuses, so callers have to check what it returns. The clicks
    // below try the same through the mouse.
    EXPECT_EQ(sidebar->editRow(0), nullptr);
    click(parts(0).text.center());
    EXPECT_EQ(sidebar->field(), nullptr);
    click(parts(0).menu.center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The context menu shrinks to the one entry that changes nothing in the project.
    EXPECT_EQ(titles(sidebar->contextMenu(0)), QStringList {QStringLiteral("Seek here")});
    click(parts(1).time.center());
    // The bar starts on a whole thirtieth, 60/30, so the time sought is the start itself and can
    // be compared exactly.
    EXPECT_EQ(preview(state).currentTime(), 2.0);
    EXPECT_EQ(state.selectedCaption(), bars().at(1).id);
    EXPECT_TRUE(steps().isEmpty());
    // Refusing is silent: none of the attempts above may leave an error for the user.
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

TEST_F(SidebarTest, theListFollowsThePlayheadOnlyWhilePlayingWithNoFieldFocused)
{
    show(secondBars(300));
    ASSERT_TRUE(inView(0));
    playTo(150.5);
    EXPECT_FALSE(inView(150)) << "paused: the list stays";
    preview(state).isPlaying.set(true);
    playTo(151.5);
    EXPECT_TRUE(inView(151));
    const QRect row = list().visualRect(sidebar->model()->index(151));
    // The active row is brought to the middle, give or take one row's height, and not just to the
    // nearest edge.
    EXPECT_NEAR(row.center().y(), viewport()->rect().center().y(), row.height());
    // A gap between bars makes no row active and moves nothing.
    EXPECT_TRUE(updateSubtitles(state, trackID, QStringLiteral("Gap"), false,
                                [](SubtitleData &data) { data.bars.remove(200); }));
    // With that bar removed nothing covers the second from 200 to 201. Only the rows after it
    // moved up by one, so rows 151, 90 and 40 used here keep their numbers.
    playTo(200.5);
    EXPECT_EQ(sidebar->model()->activeRow(), -1);
    EXPECT_TRUE(inView(151));
    // A focused field holds the list where it is.
    NoteEdit *field = sidebar->editRow(151);
    ASSERT_TRUE(field);
    focus(field);
    // Playing is still on, so the focused field alone is what keeps the list from going to row 40.
    playTo(40.5);
    EXPECT_FALSE(inView(40));
    // A bar selected elsewhere is brought into view even then.
    state.selectedCaption.set(bars().at(90).id);
    EXPECT_TRUE(inView(90));
    EXPECT_TRUE(list().selectionModel()->isRowSelected(90));
    // Bringing the selected bar into view must not take the caret away from someone who is typing.
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(SidebarTest, theSelectedBarIsInViewWhenTheSidebarAppears)
{
    QList<CaptionBar> many = secondBars(300);
    Track track = make::subtitles(QStringLiteral("Captions"), many);
    open(make::project({track}));
    // Selected before the sidebar is made, so it gets no change signal and has to read the
    // selection when it starts. This is why the test doesn't use show(), which makes the sidebar
    // itself.
    state.selectedCaption.set(many.at(250).id);
    SubtitleSidebar shown(state, track.id);
    shown.resize(SubtitleSidebar::width, 500);
    shown.show();
    // Being on screen is enough here; no key is pressed, so the window needn't be the active one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const QModelIndex index = shown.model()->index(250);
    EXPECT_TRUE(shown.list()->viewport()->rect().contains(shown.list()->visualRect(index)));
    EXPECT_TRUE(shown.list()->selectionModel()->isRowSelected(250));
}

TEST_F(SidebarTest, aBarThatGoesWhileItsFieldIsOpenLeavesNoTrace)
{
    show({make::bar(0, 1, QStringLiteral("Hi")), make::bar(1, 2, QStringLiteral("There"))});
    NoteEdit *field = sidebar->editRow(0);
    ASSERT_TRUE(field);
    QTest::keyClick(field, 'x');
    EXPECT_TRUE(deleteCaption(state, bars().at(0).id, trackID));
    EXPECT_EQ(sidebar->model()->rowCount(), 1);
    // Leaving the field ends an edit whose bar is gone. It must not write "Hix" into "There",
    // which has moved up to row 0, nor add a step for the typed letter.
    focus(elsewhere);
    EXPECT_EQ(bars().size(), 1);
    EXPECT_EQ(bars().at(0).text, QStringLiteral("There"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Subtitle")});
}

TEST_F(SidebarTest, anOutsideChangeShowsInTheOpenField)
{
    show({make::bar(0, 1, QStringLiteral("Hi"))});
    NoteEdit *field = sidebar->editRow(0);
    ASSERT_TRUE(field);
    EXPECT_TRUE(
        setCaptionText(state, bars().at(0).id, trackID, QStringLiteral("From the command line"), false));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("From the command line"));
    // The field must not put back the "Hi" it opened with when it loses the focus.
    focus(elsewhere);
    EXPECT_EQ(bars().at(0).text, QStringLiteral("From the command line"));
}

TEST_F(SidebarTest, aHugeBarTakesAtMostFourLines)
{
    show({make::bar(0, 1, QString(100000, QLatin1Char('w'))), make::bar(1, 2, QStringLiteral("Short"))});
    // Both heights are taken before typing, because the edit below shortens the long bar.
    const int four = list().visualRect(sidebar->model()->index(0)).height();
    const int one = list().visualRect(sidebar->model()->index(1)).height();
    EXPECT_GT(four, one);
    EXPECT_LE(four, BarRowLayout::textHeight(4) + 6);
    NoteEdit *field = sidebar->editRow(0);
    ASSERT_TRUE(field);
    // A single key is enough: the text, 100,000 letters and one more, is cut to the limit as the
    // edit is applied.
    QTest::keyClick(field, 'x');
    EXPECT_EQ(bars().at(0).text.size(), TextLengths::captionBar) << "an edit keeps a bar to a bar's length";
}

} // namespace
