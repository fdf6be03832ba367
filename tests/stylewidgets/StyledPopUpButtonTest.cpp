// The styled pop-up and pull-down: the signature rule, the rows they build, choosing rows and
// extras, and a callback that replaces the menu.
#include "styles/widgets/StyledPopUpButton.h"
#include "Choosing.h"
#include "styles/widgets/StyledMenuRows.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using Kind = StyledMenuRow::Kind;
using stylewidgets::choosePopUpRow;

// Every swatch is 30 by 12, whatever its colour, so two of them differ in pixels alone. The icon
// size and the indent of extras are checked against this size.
QImage swatch(QColor colour)
{
    QImage image(30, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The title is the id in upper case, so a test can tell which of the two a row shows: id "a" reads
// "A". No item has a font of its own unless a test sets one.
StyledMenuItem item(const QString &id, bool checked = false, QImage image = {})
{
    return {id, id.toUpper(), std::nullopt, image, checked};
}

// "Looks": a, b and c; no selection and no extras unless a test adds them.
StyledMenu looks()
{
    // As a pop-up this makes four rows: the header at 0 and a, b and c at 1 to 3. A pull-down
    // title adds a row in front, which makes five.
    StyledMenu menu;
    menu.sections = {{QStringLiteral("Looks"), {item("a"), item("b", false, swatch(Qt::red)), item("c")}}};
    return menu;
}

// Notes what a menu's callbacks are called with. The callbacks hold a pointer to this object, so
// it must stay in place and outlive the button; the tests declare it before the button for that
// reason.
struct Recorder
{
    QStringList selected;
    QList<int> extrasRun;

    StyledMenu withCallbacks(StyledMenu menu, int extras = 0)
    {
        menu.onSelect = [this](const QString &id) { selected << id; };
        // n is captured by value, so each action records its own index and not the loop's final
        // count.
        for (int n = 0; n < extras; ++n)
            menu.extras << StyledMenuExtra {QStringLiteral("Extra %1").arg(n), [this, n] { extrasRun << n; }};
        return menu;
    }
};

QList<Kind> kinds(const QComboBox &combo)
{
    QList<Kind> result;
    for (int row = 0; row < combo.count(); ++row)
        result << static_cast<Kind>(combo.itemData(row, StyledMenuRow::kindRole).toInt());
    return result;
}

// Gives -1 when no row has the id. The match is on the id and not on the title, and if two rows
// share an id the first one is returned.
int rowOf(const QComboBox &combo, const QString &id)
{
    return combo.findData(id, StyledMenuRow::idRole);
}

} // namespace

TEST(StyledPopUpButton, onlyAChangedSignatureRebuildsAndANewSelectionIsShown)
{
    StyledMenu menu = looks();
    menu.selection = QStringLiteral("a");
    StyledPopUpButton button(menu);
    QComboBox &combo = *button.popUp();
    // The spy starts after the constructor has built the rows, so the count begins at 0. It
    // watches this one model, so a rebuild must reset the model and not swap in another.
    QSignalSpy rebuilt(combo.model(), &QAbstractItemModel::modelReset);
    EXPECT_EQ(combo.currentText(), QStringLiteral("A"));

    button.setMenu(menu);
    EXPECT_EQ(rebuilt.count(), 0) << "an equal update leaves the menu alone";

    StyledMenu newFont = menu;
    newFont.sections[0].items[0].font = QFont(QStringLiteral("Serif"), 20);
    // The new swatch has the same size as the old one and differs only in colour. The signature
    // notes whether an item has an image, not what is in it, so the rows stay as they were.
    newFont.sections[0].items[1].image = swatch(Qt::blue);
    button.setMenu(newFont);
    EXPECT_EQ(rebuilt.count(), 0) << "a new font, or new pixels of an image, is no new signature";
    // With no rebuild, the row has not received the new font, even though the button's stored menu
    // has it.
    EXPECT_FALSE(combo.itemData(rowOf(combo, "a"), Qt::FontRole).isValid());
    EXPECT_EQ(button.menu().sections[0].items[0].font, newFont.sections[0].items[0].font)
        << "the value is kept whole all the same";

    StyledMenu selectC = menu;
    selectC.selection = QStringLiteral("c");
    button.setMenu(selectC);
    // The selection is part of the signature, so changing it alone rebuilds the rows once.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(combo.currentIndex(), rowOf(combo, "c"));

    StyledMenu unknown = menu;
    unknown.selection = QStringLiteral("nobody");
    button.setMenu(unknown);
    EXPECT_EQ(combo.currentIndex(), -1) << "a selection no row has shows no row";

    // Each change touches one part of the signature. Removing the image counts, unlike the new
    // pixels above, because the item then has no image at all.
    for (auto change : std::initializer_list<std::function<void(StyledMenu &)>> {
             [](StyledMenu &m) { m.sections[0].items[1].title = QStringLiteral("Bee"); },
             [](StyledMenu &m) { m.sections[0].items[1].checked = true; },
             [](StyledMenu &m) { m.sections[0].items[1].image = QImage(); },
             [](StyledMenu &m) { m.sections[0].title = QStringLiteral("Other"); },
             [](StyledMenu &m) { m.extras << StyledMenuExtra {QStringLiteral("More"), {}}; },
         }) {
        StyledMenu changed = unknown;
        change(changed);
        // The count is taken afresh on each pass, because going back to the unchanged menu at the
        // end of the pass is a rebuild too.
        const qsizetype before = rebuilt.count();
        button.setMenu(changed);
        EXPECT_EQ(rebuilt.count(), before + 1);
        button.setMenu(unknown);
    }
}

TEST(StyledPopUpButton, headersOnlyForTitledSectionsAndOneSeparatorBeforeTheExtras)
{
    StyledMenu menu;
    // The rows come out as a at 0, the header at 1, b, c and d at 2 to 4, the separator at 5 and
    // the extras at 6 and 7. The untitled third section gets neither a header nor a separator, so
    // d follows c directly.
    menu.sections = {{QString(), {item("a")}},
                     {QStringLiteral("Titled"), {item("b", true), item("c")}},
                     {QString(), {item("d")}}};
    Recorder recorder;
    StyledPopUpButton button(recorder.withCallbacks(menu, 2));
    const QComboBox &combo = *button.popUp();
    EXPECT_EQ(kinds(combo),
              (QList<Kind> {Kind::item, Kind::header, Kind::item, Kind::item, Kind::item, Kind::separator,
                            Kind::extra, Kind::extra}));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Titled"));
    EXPECT_EQ(combo.itemData(6, StyledMenuRow::idRole), QStringLiteral("extra:0"));
    EXPECT_EQ(combo.itemData(7, StyledMenuRow::idRole), QStringLiteral("extra:1"));
    EXPECT_EQ(combo.itemData(2, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(combo.itemData(3, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const auto *model = static_cast<const QStandardItemModel *>(combo.model());
    // Rows 1 and 5 are the header and the separator. They can't be selected, and having no id they
    // can't be found by rowOf() or reported as a choice.
    for (int row : {1, 5}) {
        EXPECT_FALSE(model->item(row)->flags() & Qt::ItemIsSelectable) << row;
        EXPECT_FALSE(model->item(row)->data(StyledMenuRow::idRole).isValid()) << "no represented object";
    }
}

TEST(StyledPopUpButton, rowsCarryTheirImageAndTheListMakesRoomForIt)
{
    StyledPopUpButton button(looks());
    const QComboBox &combo = *button.popUp();
    const int b = rowOf(combo, "b");
    // QImage compares by content, so a second red swatch equals the one stored in the row although
    // it is a separate image.
    EXPECT_EQ(combo.itemData(b, StyledMenuRow::imageRole).value<QImage>(), swatch(Qt::red));
    EXPECT_FALSE(combo.itemIcon(b).isNull());
    EXPECT_FALSE(combo.itemData(rowOf(combo, "a"), StyledMenuRow::imageRole).isValid());
    // The icon size is that of the one image in the menu. Without it the list would scale the
    // picture to its default icon size.
    EXPECT_EQ(combo.iconSize(), QSize(30, 12));
}

TEST(StyledPopUpButton, choosingARowCallsOnSelectAndAnExtraRunsItsActionAndShowsTheRowAgain)
{
    Recorder recorder;
    StyledMenu menu = looks();
    menu.selection = QStringLiteral("b");
    StyledPopUpButton button(recorder.withCallbacks(menu, 2));
    QComboBox &combo = *button.popUp();

    // Choosing a row makes it the combo box's current one, so after running the action the button
    // has to put the earlier row back.
    choosePopUpRow(combo, rowOf(combo, "extra:0"));
    EXPECT_EQ(recorder.extrasRun, QList<int> {0});
    EXPECT_TRUE(recorder.selected.isEmpty());
    EXPECT_EQ(combo.currentIndex(), rowOf(combo, "b")) << "the action row does not stay shown";

    choosePopUpRow(combo, rowOf(combo, "c"));
    EXPECT_EQ(recorder.selected, QStringList {"c"});
    choosePopUpRow(combo, rowOf(combo, "extra:1"));
    EXPECT_EQ(recorder.extrasRun, (QList<int> {0, 1}));
    // The recorder only notes the choice and never sets a new menu, so the menu's own selection is
    // still b. The row to return to must therefore be the last one chosen, c, and not the menu's
    // selection.
    EXPECT_EQ(combo.currentIndex(), rowOf(combo, "c"))
        << "without a new selection, the row chosen last stays";
}

TEST(StyledPopUpButton, rowsWhoseIdsLookLikeExtrasAreRowsLikeAnyOther)
{
    // An item's id may be any text, even the "extra:0" that the real extra's row also carries. The
    // row's kind must decide what a choice does: going by the id would run the extra, or look for
    // number 99 in a menu with just one.
    for (const QString id : {"extra:abc", "extra:-1", "extra:99", "extra:0", "extra:"}) {
        Recorder recorder;
        StyledMenu menu;
        menu.sections = {{QString(), {item(id), item("plain")}}};
        StyledPopUpButton button(recorder.withCallbacks(menu, 1));
        choosePopUpRow(*button.popUp(), 0);
        EXPECT_EQ(recorder.selected, QStringList {id}) << id.toStdString();
        EXPECT_TRUE(recorder.extrasRun.isEmpty()) << id.toStdString();
    }
}

TEST(StyledPopUpButton, pullDownShowsItsTitleSelectsNothingAndHandsChoicesOn)
{
    Recorder recorder;
    StyledMenu menu = looks();
    menu.pullDownTitle = QStringLiteral("Apply Style");
    menu.selection = QStringLiteral("a");
    // Checks c while the selection is a, so the test can tell which of the two puts the mark on a
    // pull-down's rows.
    menu.sections[0].items[2].checked = true;
    StyledPopUpButton button(recorder.withCallbacks(menu, 1));
    kit::PopUpList &list = *button.popUp();
    ASSERT_TRUE(list.isPullDown());
    EXPECT_EQ(list.placeholderText(), QStringLiteral("Apply Style"));
    EXPECT_EQ(list.currentIndex(), -1) << "a pull-down shows its title, not the selection";
    EXPECT_EQ(kinds(list),
              (QList<Kind> {Kind::title, Kind::header, Kind::item, Kind::item, Kind::item, Kind::separator,
                            Kind::extra}));
    // isRowHidden() belongs to QListView, while view() returns the more general QAbstractItemView,
    // hence the cast.
    const auto &rows = static_cast<const QListView &>(*list.view());
    EXPECT_TRUE(rows.isRowHidden(0)) << "the title is the list's label, not one of its rows";
    EXPECT_FALSE(rows.isRowHidden(1));
    EXPECT_EQ(list.itemData(rowOf(list, "c"), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(list.itemData(rowOf(list, "a"), Qt::CheckStateRole).toInt(), Qt::Unchecked)
        << "the selection checks no row of a pull-down";

    choosePopUpRow(list, rowOf(list, "b"));
    EXPECT_EQ(recorder.selected, QStringList {"b"});
    // A combo box shows its placeholder text only while no row is current. The index must return
    // to -1 after each choice, or the title would give way to the chosen row's name.
    EXPECT_EQ(list.currentIndex(), -1) << "the chosen row took the title's place";
    choosePopUpRow(list, rowOf(list, "extra:0"));
    EXPECT_EQ(recorder.extrasRun, QList<int> {0});
    EXPECT_EQ(recorder.selected, QStringList {"b"});
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(StyledPopUpButton, aPopUpTurnsIntoAPullDownAndBack)
{
    StyledMenu menu = looks();
    menu.selection = QStringLiteral("b");
    StyledPopUpButton button(menu);
    StyledMenu pullDown = menu;
    pullDown.pullDownTitle = QStringLiteral("Style");
    button.setMenu(pullDown);
    ASSERT_TRUE(button.popUp()->isPullDown());
    // The title row joins the four rows of the menu, and it has to go again on the way back.
    EXPECT_EQ(button.popUp()->count(), 5);
    EXPECT_EQ(button.popUp()->currentIndex(), -1);
    button.setMenu(menu);
    EXPECT_FALSE(button.popUp()->isPullDown());
    EXPECT_EQ(button.popUp()->count(), 4);
    // The selection shows again once the title is gone, so the time spent as a pull-down with no
    // current row has not lost it.
    EXPECT_EQ(button.popUp()->currentText(), QStringLiteral("B"));
}

TEST(StyledPopUpButton, aChoiceMayReplaceTheMenuWhoseListItCameFrom)
{
    StyledPopUpButton button(looks());
    StyledMenu replacing = looks();
    // Runs while the button is still handling the choice, and replaces the menu that holds this
    // very callback. The button must not rely on the old menu after making the call. The next menu
    // has no onSelect, so nothing repeats.
    replacing.onSelect = [&button](const QString &id) {
        StyledMenu next = looks();
        next.selection = id;
        next.pullDownTitle = QStringLiteral("Now a pull-down");
        button.setMenu(next);
    };
    button.setMenu(replacing);
    // Taken before the choice and read after it, so setMenu() must keep the same list widget and
    // change only its rows.
    kit::PopUpList &list = *button.popUp();
    choosePopUpRow(list, rowOf(list, "c"));
    EXPECT_EQ(list.placeholderText(), QStringLiteral("Now a pull-down"));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.count(), 5);
}

TEST(StyledMenuRows, theSignatureJoinsEveryPartTheRuleNames)
{
    StyledMenu menu;
    menu.sections
        = {{QStringLiteral("S"), {item("a", true, swatch(Qt::red)), item("b")}}, {QString(), {item("c")}}};
    menu.selection = QStringLiteral("b");
    menu.extras = {{QStringLiteral("X"), {}}, {QStringLiteral("Y"), {}}};
    const QChar sep(0x0001);
    // U+0001 parts the sections' titles and items, and a bar parts the fields of an item. The two
    // separators in a row enclose the empty title of the second section. The selection b and the
    // extras' titles, run together as XY, follow after bars.
    EXPECT_EQ(styledMenuSignature(menu),
              QStringLiteral("S") + sep + "a|A|true|true" + sep + "b|B|false|false" + sep + sep
                  + "c|C|false|false|b|XY");
}

// A narrow panel made the pop-up's list as narrow as its button, cutting the names off.
TEST(StyledPopUpButton, aPopUpsListIsAsWideAsItsWidestRowWhateverTheButtonsWidth)
{
    StyledMenu menu;
    menu.sections = {{QStringLiteral("Looks"),
                      {item("short"), item("a very long caption style name that no narrow panel fits")}}};
    StyledPopUpButton button(menu);
    button.setFixedWidth(90);
    button.show();
    QComboBox &combo = *button.popUp();
    combo.showPopup();
    QWidget *list = combo.view()->window();
    // The list is a window of its own, and its size is read only after it has really been shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // The viewport leaves out the frame and any scroll bar, so this compares the room a row really
    // has with the width that the widest row asks for.
    EXPECT_GE(combo.view()->viewport()->width(), combo.view()->sizeHintForColumn(0));
    EXPECT_GT(list->width(), combo.width());
    combo.hidePopup();
}

namespace {

// The leftmost column of the row in the shown list that something is drawn in: one whose pixels
// are not all alike, as the fill and the list's edge are.
int firstInk(QAbstractItemView &list, int row)
{
    const QImage shot = list.viewport()->grab().toImage();
    const QRect band = list.visualRect(list.model()->index(row, 0));
    for (int x = band.left(); x < band.right(); ++x) {
        for (int y = band.top(); y < band.bottom(); ++y) {
            // Each pixel is compared with the topmost one of its own column, so a plain fill never
            // counts as drawn. A row with nothing in it gives its right edge.
            if (shot.pixel(x, y) != shot.pixel(x, band.top()))
                return x;
        }
    }
    return band.right();
}

} // namespace

// An extra ("Edit Favorites…") is a command of the menu, not a name among the rows: it starts at
// the leading edge, under the images, while the names start past them.
TEST(StyledPopUpButton, aPullDownsExtraStartsUnderTheImagesNotInTheNamesColumn)
{
    StyledMenu menu;
    // The first item's image makes room for images in front of the names. The second has none, so
    // the first thing drawn in its row is its name.
    menu.sections = {{QString(), {item("pictured", false, swatch(Qt::red)), item("plain")}}};
    menu.pullDownTitle = QStringLiteral("Apply Favorite");
    menu.extras << StyledMenuExtra {QStringLiteral("Edit…"), {}};
    StyledPopUpButton button(menu);
    button.show();
    kit::PopUpList &list = *button.popUp();
    list.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()->window()));
    const int name = firstInk(*list.view(), rowOf(list, "plain"));
    const int extra = firstInk(*list.view(), rowOf(list, "extra:0"));
    // The extra must start more than an image's width, 30, to the left of the names. If it stood
    // in their column the two starts would be about equal and this would fail.
    EXPECT_LT(extra + swatch(Qt::red).width(), name);
    list.hidePopup();
}
