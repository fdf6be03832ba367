// The projects pane over real project folders: the list's order and facts, posters (corrupt,
// landscape, huge), the hover border, opening with unsaved changes, the card commands, the empty
// state, and a thousand projects of which only the visible keep posters.
#include "workspace/widgets/projects/ProjectGrid.h"
#include "WorkspaceLayoutFixture.h"
#include "kit/TypeScale.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/projects/PosterCache.h"
#include "workspace/widgets/projects/ProjectCardDelegate.h"
#include "workspace/widgets/projects/ProjectListModel.h"
#include "workspace/widgets/welcome/NoVideosYet.h"
#include "workspace/widgets/welcome/ProjectsPane.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

namespace {

// Drives a real ProjectsPane over project folders on disk and checks it through its model, its
// poster cache and its rendered pixels. Tests usually write folders, call refresh() and only then
// show(), because grid() and the helpers built on it need the pane that show() makes. From there
// row() turns a name into a model row, card() turns a row into a rectangle in the viewport, and
// kept() looks up that row's cached poster. Much of the work finishes on a later turn of the event
// loop, so results are waited for rather than read at once. The fixed time here is the pane's
// clock, which makes age texts such as "3 days ago" repeatable.
const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::LocalTime);

struct ProjectGridTest : WorkspaceLayoutTest
{
    // Null until show() runs. As a member of the derived fixture it is destroyed before the base
    // fixture's members, so the pane goes before anything it uses there.
    std::unique_ptr<ProjectsPane> pane;

    // An ASSERT inside a helper leaves only the helper, so a pane that is never exposed is
    // recorded as a failure while the calling test runs on.
    void show()
    {
        pane = std::make_unique<ProjectsPane>(state, [] { return now; });
        pane->resize(680, 640);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }
    ProjectGrid &grid() const { return *pane->grid(); }
    // Finds the first row with this text, or -1 when there is none. Tests use the sign to wait for
    // a project to appear or to disappear.
    int row(const QString &name) const
    {
        for (int index = 0; index < grid().projects().rowCount(); ++index) {
            if (grid().projects().index(index).data().toString() == name)
                return index;
        }
        return -1;
    }
    // The cell is wider than the card, so hit tests and pixel checks have to start from cardRect()
    // and not from visualRect(). The result moves with scrolling, so take it again after the view
    // has scrolled.
    QRect card(int row) const
    {
        return ProjectCardDelegate::cardRect(grid().visualRect(grid().projects().index(row)));
    }
    // The poster kept for the row's thumbnail, if any.
    std::optional<PosterCache::Poster> kept(int row) const
    {
        // A project without a thumbnail and a poster that is not in the cache both come back as
        // nullopt.
        const std::optional<QUrl> thumbnail = grid().projects().entry(row).thumbnail();
        return thumbnail ? grid().posters().kept(thumbnail->toLocalFile()) : std::nullopt;
    }
    // Waits until every visible card's poster is decoded or has failed.
    void settlePosters()
    {
        // Renders the viewport synchronously, so the visible cards have been painted at least once
        // before the wait begins.
        grid().viewport()->grab();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                // The visible rows are asked for again at each poll, so the wait stays right if
                // the layout changes meanwhile. A failed poster counts as settled. A visible
                // project with no thumbnail never does and would use up the whole minute, so tests
                // that call this give each project one.
                for (int shown : grid().visibleRows()) {
                    const std::optional<PosterCache::Poster> poster = kept(shown);
                    if (!poster || poster->state == PosterCache::State::pending)
                        return false;
                }
                return true;
            },
            60000));
    }
    // Renders afresh at each call, so calls before and after an event can be compared.
    QColor pixel(const QPoint &point) const { return grid().viewport()->grab().toImage().pixelColor(point); }
    // The caller owns the menu that makeContextMenu() returns. Separators come out as "-", so that
    // their place is compared too.
    QStringList menuTitles(int row)
    {
        std::unique_ptr<QMenu> menu(grid().makeContextMenu(row));
        QStringList titles;
        for (QAction *action : menu->actions())
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return titles;
    }
    // Does nothing when no action has this title, so a misspelt title shows up only in the
    // expectation that follows. The menu is gone when this returns, while the action's effect may
    // still be on its way.
    void trigger(int row, const QString &title)
    {
        std::unique_ptr<QMenu> menu(grid().makeContextMenu(row));
        for (QAction *action : menu->actions()) {
            if (action->text() == title)
                action->trigger();
        }
    }
};

TEST_F(ProjectGridTest, theEmptyWorkspaceShowsNoHeadingAndReturnAsksForANewVideo)
{
    openWorkspace();
    show();
    EXPECT_EQ(pane->content(), pane->noVideosYet());
    EXPECT_FALSE(pane->showsHeading());
    QTest::keyClick(pane->noVideosYet(), Qt::Key_Return);
    EXPECT_TRUE(workspaceState(state).newVideoSheet());

    // The pane is already on screen here, so the heading has to come from the change in the list
    // and not from building a new pane.
    writeProject(QStringLiteral("First"));
    refresh();
    EXPECT_TRUE(pane->showsHeading());
    EXPECT_EQ(grid().projects().rowCount(), 1);
}

TEST_F(ProjectGridTest, cardsKeepTheListsOrderWithTheirFacts)
{
    openWorkspace();
    // Written out of order on purpose: the ages are three days, five minutes and 400 days, and the
    // list has to come out newest first.
    writeProject(QStringLiteral("Old"), now.addDays(-3));
    writeProject(QStringLiteral("New"), now.addSecs(-300));
    // 400 days before 15 June 2026 is 11 May 2025, which falls in the previous calendar year and
    // so reads "last year". The name mixes a line break, an emoji and right-to-left text, and has
    // to come back unchanged.
    writeProject(QStringLiteral("Line\nbreak ✈️ שלום"), now.addDays(-400));
    refresh();
    show();
    ASSERT_EQ(grid().projects().rowCount(), 3);
    QStringList names;
    for (int index = 0; index < 3; ++index)
        names << grid().projects().index(index).data().toString();
    EXPECT_EQ(names, (QStringList {"New", "Old", QString::fromUtf8("Line\nbreak ✈️ שלום")}));
    const QString facts = grid().projects().index(1).data(ProjectListModel::factsRole).toString();
    EXPECT_TRUE(facts.startsWith(QString::fromUtf8("0:00 · "))) << facts.toStdString();
    EXPECT_TRUE(facts.endsWith(QString::fromUtf8(" · 3 days ago"))) << facts.toStdString();
    EXPECT_TRUE(grid()
                    .projects()
                    .index(2)
                    .data(ProjectListModel::factsRole)
                    .toString()
                    .endsWith(QString::fromUtf8(" · last year")));
    // Cards sit at their cells' leading edges, 132 wide, in columns at least 146 apart.
    EXPECT_EQ(card(0).width(), 132);
    // 146 is the card's 132 plus the 14 between cards. Columns may lie further apart, since spare
    // width is shared out among them.
    EXPECT_GE(card(1).left() - card(0).left(), 146);
    EXPECT_EQ(card(1).top(), card(0).top());
    // The columns fill the width to its last pixel without the last card wrapping to a row of its own.
    EXPECT_EQ(card(2).top(), card(0).top());
    EXPECT_FALSE(grid().verticalScrollBar()->isVisible()) << "one row fits: there is nothing to scroll";
}

// As many columns as cards of 132 fit 14 apart, whatever the facts; a long name and its facts are
// cut with "…" at the card's edge, leaving the gap to the next card bare.
TEST_F(ProjectGridTest, columnsFitCardsFourteenApartAndTextsEndAtTheCard)
{
    openWorkspace();
    for (int index = 0; index < 8; ++index)
        writeProject(QStringLiteral("A trip along the coast from Lisbon to Porto, part %1").arg(index));
    refresh();
    show();
    // The widths go down, so a viewport still wider than the pane means that the resize has not
    // reached it yet.
    for (const int paneWidth : {680, 560, 440}) {
        SCOPED_TRACE(paneWidth);
        pane->resize(paneWidth, 640);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid().viewport()->width() <= paneWidth; }, 5000));
        const int width = grid().viewport()->width();
        // n cards need n - 1 gaps, so one gap is added to the width before dividing by card plus
        // gap. A viewport of 640 gives 654 / 146, which is 4 columns with 70 left over.
        const int fit = (width + ProjectGrid::columnSpacing) / (132 + ProjectGrid::columnSpacing);
        // Clear of the edge where the room kept for a scroll bar decides.
        ASSERT_GE((width + ProjectGrid::columnSpacing) % (132 + ProjectGrid::columnSpacing), 20) << width;
        // The list lays its cells out on a later turn of the loop.
        const auto columns = [&] {
            // Counts the cards level with the first one, starting at 1 for that card itself. The
            // row count ends the loop when all of them fit in one row.
            int shown = 1;
            while (shown < grid().projects().rowCount() && card(shown).top() == card(0).top())
                ++shown;
            return shown;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return columns() == fit; }, 5000))
            << columns() << " columns in " << width << ", not " << fit;

        // One picture serves all the reads below, so background and gap come from the same paint.
        const QImage shot = grid().viewport()->grab().toImage();
        // A point in the gap beside the poster, above the height where the texts begin, so no ink
        // can reach it.
        const QColor background = shot.pixelColor(card(0).right() + 4, card(0).top() + 4);
        const int textTop = int(ProjectCardDelegate::posterHeight) + 2, textBottom = card(0).bottom();
        for (int y = card(0).top() + textTop; y <= textBottom; ++y) {
            // QRect::right() is the last pixel inside the card. Starting two further on leaves out
            // the first pixel beyond the edge. The ASSERT stops at the first stray pixel instead
            // of reporting each one.
            for (int x = card(0).right() + 2; x < card(1).left(); ++x)
                ASSERT_EQ(shot.pixelColor(x, y), background) << "ink at " << x << ", " << y;
        }
    }
}

TEST_F(ProjectGridTest, postersShowWholeAndUnreadableOnesKeepThePlaceholder)
{
    openWorkspace();
    const QDateTime base = now.addDays(-1);
    // The readable shapes go to extremes: a sliver that shrinks to almost no width, and a square
    // far larger than any card. The unreadable ones have no size, as their bytes are written by
    // hand below.
    const struct
    {
        const char *name;
        QSize size;
        bool readable;
    } rows[] = {
        {"Landscape", {480, 270}, true}, {"Tall", {1, 100000}, true}, {"Huge", {8000, 8000}, true},
        {"Corrupt", {}, false},          {"Empty", {}, false},
    };
    int order = 0;
    for (const auto &shape : rows) {
        const QString name = QString::fromLatin1(shape.name);
        // Each project is one second older than the one before, so the cards keep the order of the
        // table.
        writeProject(name, base.addSecs(-order++));
        if (shape.readable)
            writeThumbnail(name, shape.size, Qt::red);
    }
    // The eight bytes of the PNG signature and then six of text, 14 in all: it looks like a PNG at
    // its start and fails only when decoded. The length is given so that the array does not depend
    // on finding a terminator.
    writeThumbnailBytes(QStringLiteral("Corrupt"), QByteArray("\x89PNG\r\n\x1a\nbroken", 14));
    writeThumbnailBytes(QStringLiteral("Empty"), {});
    refresh();
    show();
    settlePosters();

    for (const auto &shape : rows) {
        const int at = row(QString::fromLatin1(shape.name));
        const std::optional<PosterCache::Poster> poster = kept(at);
        // Failed posters have to be kept as well: an entry marked failed is something other than
        // no entry.
        ASSERT_TRUE(poster) << shape.name;
        EXPECT_EQ(poster->state, shape.readable ? PosterCache::State::ready : PosterCache::State::failed)
            << shape.name;
        if (shape.readable) {
            // Posters are kept at the card's size in device pixels and not at the file's, with one
            // pixel allowed for rounding. At a ratio of 2 the limits are 265 by 471, even for the
            // picture of 8000 by 8000.
            EXPECT_LE(poster->image.width(), 132 * grid().devicePixelRatioF() + 1) << shape.name;
            EXPECT_LE(poster->image.height(), 235 * grid().devicePixelRatioF() + 1) << shape.name;
        }
    }
    // The landscape picture is whole in the middle of the box, with black above it.
    const QRectF box = ProjectCardDelegate::posterRect(card(row(QStringLiteral("Landscape"))));
    EXPECT_EQ(pixel(box.center().toPoint()), QColor(Qt::red));
    // Fitted to a width of 132, 480 by 270 becomes about 74 tall. In a box 235 tall that leaves
    // some 80 above it, so a point 30 below the top is in the black.
    EXPECT_EQ(pixel(QPoint(int(box.center().x()), int(box.top()) + 30)), QColor(Qt::black));
}

TEST_F(ProjectGridTest, theBorderBrightensWhileThePointerIsOverTheCard)
{
    openWorkspace();
    writeProject(QStringLiteral("Hover"));
    refresh();
    show();
    const QRect shown = card(0);
    // On the card's left edge and 60 down, well clear of the corner.
    const QPoint edge(shown.left(), int(shown.top() + 60));
    const int before = pixel(edge).lightness();
    QTest::mouseMove(grid().viewport(), shown.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().hoveredRow() == 0; }, 60000));
    const int during = pixel(edge).lightness();
    EXPECT_GT(during, before + 40);
    // Sent by hand, so it is handled before the next line and needs no wait. The border must then
    // return to exactly its earlier lightness.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid().viewport(), &leave);
    EXPECT_EQ(grid().hoveredRow(), std::nullopt);
    EXPECT_EQ(pixel(edge).lightness(), before);
    // Beside the card, in the rest of its cell, is no card.
    EXPECT_FALSE(grid().indexAt(QPoint(shown.right() + 4, shown.center().y())).isValid());
}

TEST_F(ProjectGridTest, aClickFirstSettlesUnsavedChangesAndCancelOpensNothing)
{
    openWorkspace();
    writeProject(QStringLiteral("Waiting"));
    refresh();
    show();
    state.commitEdit(make::project({make::track(TrackKind::audio, QStringLiteral("Unsaved"))}),
                     QStringLiteral("Edit"), std::nullopt, false);
    ASSERT_TRUE(state.isDirty());
    const Project before = state.project();
    // The answer is put in the script before the click, since the question may be asked as soon as
    // the click is handled.
    dialogs->answerAlert(QStringLiteral("Cancel"));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, card(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->alerts().isEmpty(); }, 60000));
    // Waiting for the alert shows only that it was asked. Another turn of the loop gives an
    // opening that ignored the answer the chance to show itself.
    settle();
    EXPECT_EQ(state.project(), before);
    EXPECT_EQ(state.projectURL(), std::nullopt);

    // The same card is clicked again, so Cancel must also leave the grid able to open it. The
    // earlier alert is still on record, which is why the wait below watches the project's URL
    // instead.
    dialogs->answerAlert(QString::fromUtf8("Don’t Save"));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, card(0).center());
    const QUrl document = QUrl::fromLocalFile(
        QDir(projectFolder(QStringLiteral("Waiting"))).filePath(QStringLiteral("project.json")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.projectURL() == document; }, 10000));
}

TEST_F(ProjectGridTest, aProjectGoneBeforeTheClickSaysSoAndOpensNothing)
{
    openWorkspace();
    writeProject(QStringLiteral("Vanishing"));
    refresh();
    show();
    // No refresh() follows, so the card is still there to be clicked although its folder is gone.
    ASSERT_TRUE(QDir(projectFolder(QStringLiteral("Vanishing"))).removeRecursively());
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, card(0).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000));
    EXPECT_EQ(state.projectURL(), std::nullopt);
}

TEST_F(ProjectGridTest, theMenuRenamesDuplicatesAndTrashesWithoutAQuestion)
{
    openWorkspace();
    writeProject(QStringLiteral("Alpha"), now.addSecs(-10));
    writeProject(QStringLiteral("Beta"), now.addSecs(-20));
    refresh();
    show();
    EXPECT_EQ(menuTitles(0),
              (QStringList {"Open", "Rename…", "Duplicate", "Reveal in File Manager", "-", "Move to Trash"}));

    // nullopt stands for a question that was dismissed, after which the folder must keep its name.
    dialogs->answerText(std::nullopt);
    trigger(row(QStringLiteral("Alpha")), QStringLiteral("Rename…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->asked().isEmpty(); }, 60000));
    // Requests are kept as a variant, and get_if gives null if the last one was of another kind.
    const auto *asked = std::get_if<TextRequest>(&dialogs->asked().last());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, QStringLiteral("Rename Project"));
    EXPECT_EQ(asked->text, QStringLiteral("Alpha"));
    EXPECT_EQ(asked->placeholder, QStringLiteral("Name"));
    settle();
    EXPECT_TRUE(QFileInfo::exists(projectFolder(QStringLiteral("Alpha"))));

    // Differs from the existing "Beta" only in case and still counts as taken. The message repeats
    // the name as typed.
    dialogs->answerText(QStringLiteral("beta"));
    trigger(row(QStringLiteral("Alpha")), QStringLiteral("Rename…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000));
    EXPECT_EQ(*state.errorMessage(), QStringLiteral("There is already a project called beta."));
    EXPECT_TRUE(QFileInfo::exists(projectFolder(QStringLiteral("Alpha"))));

    trigger(row(QStringLiteral("Alpha")), QStringLiteral("Duplicate"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return row(QStringLiteral("Alpha Copy")) >= 0; }, 10000));

    // Earlier questions stay on record, so the count before and after shows whether moving to the
    // trash asked one.
    const qsizetype questions = dialogs->asked().size();
    trigger(row(QStringLiteral("Beta")), QStringLiteral("Move to Trash"));
    EXPECT_EQ(dialogs->asked().size(), questions);
    EXPECT_TRUE(QTest::qWaitFor([&] { return row(QStringLiteral("Beta")) < 0; }, 60000));
}

TEST_F(ProjectGridTest, ofAThousandProjectsOnlyTheVisibleKeepPosters)
{
    openWorkspace();
    // The picture is encoded once and copied a thousand times, which keeps the setup short.
    const QString poster = QDir(workspace).filePath(QStringLiteral("poster.png"));
    QImage image(27, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(poster));
    for (int index = 0; index < 1000; ++index) {
        // Padded to four digits, so 7 becomes "Video 0007". Each project is a second older than
        // the last, so the row equals the index and 999 is the final card.
        const QString name = QStringLiteral("Video %1").arg(index, 4, 10, QLatin1Char('0'));
        writeProject(name, now.addSecs(-index));
        ASSERT_TRUE(QFile::copy(poster, QDir(projectFolder(name)).filePath(QStringLiteral("thumbnail.png"))));
    }
    refresh();
    show();
    ASSERT_EQ(grid().projects().rowCount(), 1000);
    EXPECT_TRUE(grid().verticalScrollBar()->isVisible());
    settlePosters();
    const qsizetype visible = grid().visibleRows().size();
    EXPECT_GT(visible, 0);
    // Without an upper bound, a grid that reported all 1000 rows as visible would also pass the
    // check on the cache below.
    EXPECT_LT(visible, 30);

    // Jumps from one end to the other, so none of the first posters belongs to a card still in
    // view and they have to be let go.
    grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum());
    settlePosters();
    EXPECT_TRUE(grid().visibleRows().contains(999));
    // Gives calls queued by the scrolling their turn before the cache is counted.
    settle();
    EXPECT_LE(grid().posters().size(), grid().visibleRows().size());
}

} // namespace
