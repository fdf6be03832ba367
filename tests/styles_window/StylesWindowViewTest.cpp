// The styles window over real stores: what it selects when shown, the toolbar's and menus' actions
// and their enabling rules, and how it follows a style file read back from disk.

#include "StylesWindowFixture.h"
#include "fixtures/Files.h"
#include "styles/StyleFile.h"
#include "styles/widgets/StyleEditorView.h"

#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The cast yields null for any widget other than the editor, so the placeholder label, or an empty
// pane, counts as showing no editor.
bool showsEditor(const StylesWindowView &view)
{
    return qobject_cast<StyleEditorView *>(view.detail()) != nullptr;
}

// Gives an empty string when the pane holds something other than a label, so comparing it with the
// expected text also fails if an editor is still in place.
QString placeholderText(const StylesWindowView &view)
{
    const auto *label = qobject_cast<QLabel *>(view.detail());
    return label ? label->text() : QString();
}

TEST_F(StylesWindowTest, opensOnTheDefaultStyleInTheEditor)
{
    const StylesWindowView &shown = open(*captions, false);
    // Guards the comparison below: a missing default would equal a missing selection and the check
    // would pass without proving anything.
    ASSERT_TRUE(captions->defaultStyleID());
    EXPECT_EQ(shown.selection(), captions->defaultStyleID());
    EXPECT_TRUE(showsEditor(shown));
    // With no row selected, value(0) returns an invalid index whose row is -1, so the check fails
    // cleanly instead of reading past an empty list.
    EXPECT_EQ(shown.list()->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(shown.list()->model()->rowCount(), captions->styles().size());
    EXPECT_FALSE(shown.setDefaultButton()->isEnabled());
    EXPECT_TRUE(shown.removeButton()->isEnabled());
}

// A row picked while the window shows puts its editor in the whole pane at once, not a turn of the
// loop later at the size of a widget never laid out.
TEST_F(StylesWindowTest, aPickedStylesEditorFillsThePaneAtOnce)
{
    StylesWindowView &shown = open(*captions, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    // Picks the row through the list itself rather than select(), so the change takes the path of
    // a user's pick.
    shown.list()->setCurrentIndex(shown.list()->model()->index(2, 0));
    ASSERT_EQ(shown.selection(), captions->styles().at(2).id);
    EXPECT_TRUE(showsEditor(shown));
    EXPECT_TRUE(shown.detail()->isVisible());
    // No events are processed between the pick and this check, so a layout put off to the event
    // loop would fail here. A child's geometry is in its parent's coordinates, which is why it can
    // be compared with the parent's own rectangle.
    EXPECT_EQ(shown.detail()->geometry(), shown.detail()->parentWidget()->rect());
}

TEST_F(StylesWindowTest, plusAddsASelectedStyleOfTheTabsTemplate)
{
    struct Case
    {
        bool forText;
        QStringList added;
    };
    // Two clicks per tab show how names repeat: a second caption style takes the same name again,
    // while a second favourite is numbered.
    for (const Case &c :
         {Case {false, {"New Style", "New Style"}}, Case {true, {"New Favorite", "New Favorite 2"}}}) {
        StyleStore &store = c.forText ? *favourites : *captions;
        StylesWindowView &shown = open(store, c.forText);
        // The count taken here marks where the new styles begin. With 5 styles at the start, the
        // two clicks fill rows 5 and 6, so the names from 5 on are the added ones and the last
        // selected row is 5 + 1.
        const qsizetype before = store.styles().size();
        for (int i = 0; i < 2; ++i) {
            shown.addButton()->click();
            EXPECT_EQ(shown.selection(), store.styles().last().id);
            EXPECT_TRUE(showsEditor(shown));
        }
        EXPECT_EQ(names(store).mid(before), c.added) << c.forText;
        EXPECT_EQ(shown.list()->selectionModel()->selectedRows().value(0).row(), before + 1);
    }
}

TEST_F(StylesWindowTest, presetsMenuOffersTheMissingPresetsAndReset)
{
    StylesWindowView &shown = open(*captions, false);
    // The store starts with its presets in place, so there is none to add and the menu holds the
    // reset alone.
    EXPECT_EQ(titles(presetsMenu()), QStringList {"Reset to Presets"});

    CaptionStyle ink = *std::find_if(captions->styles().begin(), captions->styles().end(),
                                     [](const CaptionStyle &style) { return style.name == "Ink"; });
    // Only the name changes and the id stays, so upsert replaces the style in place. That is
    // enough for the preset to count as missing and be offered again.
    ink.name = "My Ink";
    captions->upsert(ink);
    QMenu &menu = presetsMenu();
    EXPECT_EQ(titles(menu), (QStringList {"Ink", "Reset to Presets"}));
    // The heading is a separator that carries text. It is absent from the titles compared above,
    // so it has to be looked for by itself.
    EXPECT_TRUE(std::any_of(menu.actions().begin(), menu.actions().end(),
                            [](QAction *a) { return a->isSeparator() && a->text() == "Add Preset"; }));
    action(menu, "Ink")->trigger();
    EXPECT_EQ(captions->styles().last().name, "Ink");
    // The added preset needs an id of its own; with the id of the renamed style it would have
    // replaced that style instead of joining it.
    EXPECT_NE(captions->styles().last().id, ink.id);
    EXPECT_EQ(shown.selection(), captions->styles().last().id);
    EXPECT_EQ(titles(presetsMenu()), QStringList {"Reset to Presets"});
}

TEST_F(StylesWindowTest, resetReplacesEveryStyleAndSelectsTheFirstPreset)
{
    StylesWindowView &shown = open(*captions, false);
    // The steps up to the reset disturb each thing it has to restore: the number of styles, a
    // value inside one of them, the selection and the default.
    shown.addButton()->click();
    CaptionStyle edited = captions->styles().first();
    edited.fontSize = 99;
    captions->upsert(edited);
    shown.select(captions->styles().at(3).id);
    shown.setDefaultButton()->click();

    action(presetsMenu(), "Reset to Presets")->trigger();
    QStringList presetNames;
    for (const CaptionStyle &preset : CaptionStyle::presets())
        presetNames << preset.name;
    EXPECT_EQ(names(*captions), presetNames);
    // The names alone would match even if the reset had kept the edited style, so the changed size
    // is checked as well.
    EXPECT_NE(captions->styles().first().fontSize, 99);
    EXPECT_EQ(captions->defaultStyleID(), captions->styles().first().id);
    EXPECT_EQ(shown.selection(), captions->styles().first().id);
    EXPECT_TRUE(showsEditor(shown));
}

TEST_F(StylesWindowTest, deletingTheSelectedStyleSelectsTheDefault)
{
    StylesWindowView &shown = open(*captions, false);
    // The id is copied before the deletion because the rows below move up: afterwards index 2 is a
    // different style.
    const QUuid third = captions->styles().at(2).id;
    shown.select(third);
    shown.removeButton()->click();
    // Asking for an id the store no longer holds still returns a style, but with another id, so
    // the mismatch is what shows the removal.
    EXPECT_NE(captions->style(third).id, third);
    EXPECT_EQ(shown.selection(), captions->defaultStyleID());

    // The default itself: the store moves the default to the first style, and the view follows.
    shown.removeButton()->click();
    EXPECT_EQ(captions->defaultStyleID(), captions->styles().first().id);
    EXPECT_EQ(shown.selection(), captions->styles().first().id);
}

TEST_F(StylesWindowTest, rowMenuActsOnItsRowAndKeepsAnotherSelection)
{
    StylesWindowView &shown = open(*captions, false);
    // Row 1 stays selected while the menus of rows 3, 2 and 0 are used, so an action that worked
    // on the selection instead of its own row would be noticed.
    const QUuid selected = captions->styles().at(1).id;
    shown.select(selected);
    const QString fourth = captions->styles().at(3).name;

    std::unique_ptr<QMenu> menu = shown.rowMenu(3);
    ASSERT_TRUE(menu);
    EXPECT_EQ(titles(*menu), (QStringList {"Set as Default", "Duplicate", "Delete"}));
    action(*menu, "Delete")->trigger();
    EXPECT_FALSE(names(*captions).contains(fourth));
    EXPECT_EQ(shown.selection(), selected);

    // The first action is "Set as Default", by the order of titles checked above. It moves the
    // default to row 2 and must leave the selection alone.
    shown.rowMenu(2)->actions().first()->trigger();
    EXPECT_EQ(captions->defaultStyleID(), captions->styles().at(2).id);
    EXPECT_EQ(shown.selection(), selected);
    // Duplicate is the one row action here that moves the selection, to the new copy at the end of
    // the list. The temporary menu lives until the end of the whole statement, so its action is
    // still valid when triggered.
    action(*shown.rowMenu(0), "Duplicate")->trigger();
    EXPECT_EQ(captions->styles().last().name, captions->styles().first().name + " Copy");
    EXPECT_EQ(shown.selection(), captions->styles().last().id);
    // Rows run from 0 to size - 1, so the size itself is the first row past the end and gets no
    // menu.
    EXPECT_EQ(shown.rowMenu(captions->styles().size()), nullptr);
}

TEST_F(StylesWindowTest, theLastStyleCannotBeDeleted)
{
    // Cuts the store to one style before the window opens, so the buttons must be right from the
    // first display and not only after a change.
    captions->setStyles({captions->styles().first()});
    StylesWindowView &shown = open(*captions, false);
    EXPECT_FALSE(shown.removeButton()->isEnabled());
    EXPECT_FALSE(action(*shown.rowMenu(0), "Delete")->isEnabled());
    EXPECT_TRUE(shown.duplicateButton()->isEnabled());
    EXPECT_TRUE(shown.addButton()->isEnabled());
    // The copy makes two styles, and the remove button has to become available in the same open
    // window.
    shown.duplicateButton()->click();
    EXPECT_EQ(captions->styles().size(), 2);
    EXPECT_TRUE(shown.removeButton()->isEnabled());
}

TEST_F(StylesWindowTest, setDefaultIsOfferedForAnyStyleButTheDefault)
{
    StylesWindowView &shown = open(*favourites, true);
    EXPECT_FALSE(shown.setDefaultButton()->isEnabled());
    const QUuid second = favourites->styles().at(1).id;
    shown.select(second);
    // A click on a disabled button does nothing, so the test stops here rather than blame the
    // store for an unchanged default.
    ASSERT_TRUE(shown.setDefaultButton()->isEnabled());
    shown.setDefaultButton()->click();
    EXPECT_EQ(favourites->defaultStyleID(), second);
    EXPECT_FALSE(shown.setDefaultButton()->isEnabled());
}

// A style file read back from disk: the selected style gone, then a single style left.
TEST_F(StylesWindowTest, followsAStyleFileReadBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("caption-styles.json");
    captions->attach(path);
    StylesWindowView &shown = open(*captions, false);
    const QUuid third = captions->styles().at(2).id;
    shown.select(third);

    QList<CaptionStyle> kept = captions->styles();
    kept.removeAt(2);
    // Writes the file without going through the store, as another program would, so the window
    // learns of the change only through the reload.
    fixtures::writeAll(path, *StyleFile {captions->defaultStyleID(), kept}.encoded());
    ASSERT_TRUE(captions->reloadFromDisk());
    EXPECT_EQ(shown.list()->model()->rowCount(), kept.size());
    // Unlike a deletion made in the window, a style that vanishes on a reload does not hand the
    // selection to the default. The old id stays selected, with no row and no editor to match it.
    EXPECT_EQ(shown.selection(), third);
    EXPECT_EQ(placeholderText(shown), "Select a style to edit");
    EXPECT_FALSE(shown.removeButton()->isEnabled());
    EXPECT_FALSE(shown.duplicateButton()->isEnabled());
    EXPECT_FALSE(shown.setDefaultButton()->isEnabled());
    EXPECT_TRUE(shown.list()->selectionModel()->selectedRows().isEmpty());

    // The list kept lacks only the third style, so its index 1 is still the original second one.
    // This file names no default.
    fixtures::writeAll(path, *StyleFile {std::nullopt, {kept.at(1)}}.encoded());
    ASSERT_TRUE(captions->reloadFromDisk());
    shown.list()->setCurrentIndex(shown.list()->model()->index(0, 0));
    EXPECT_EQ(shown.selection(), kept.at(1).id);
    EXPECT_TRUE(showsEditor(shown));
    // The style is selected and its editor is open, yet it cannot be removed, because it is the
    // only one left.
    EXPECT_FALSE(shown.removeButton()->isEnabled());
    EXPECT_FALSE(action(*shown.rowMenu(0), "Delete")->isEnabled());
}

TEST_F(StylesWindowTest, theFavouritesPlaceholderNamesFavourites)
{
    StylesWindowView &shown = open(*favourites, true);
    // Clearing the selection by hand brings up the placeholder without having to remove a style.
    shown.select(std::nullopt);
    EXPECT_EQ(placeholderText(shown), "Select a favorite to edit");
    EXPECT_EQ(shown.addButton()->toolTip(), "New favorite");
}

} // namespace
