// The text inspector's favourites, style controls and position: each reaches its text edit as the
// named step it should be, and refuses what is no number.
#include "TextInspectorFixture.h"

#include "editor/commands/SettingsOpener.h"
#include "editor/state/SheetState.h"
#include "inspectors/widgets/NumberField.h"
#include "kit/widgets/controls/SwitchRow.h"
#include "media/StyleStores.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "styles/StyleStore.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "texts/TextCommands.h"
#include "texts/inspector/TextFavoritesRow.h"
#include "texts/inspector/TextPositionSection.h"
#include "texts/inspector/TextSliders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <cmath>

namespace {

// The helpers read the favourites from the menu's data, without opening a pop-up, and answer the
// name request from a script. All but scriptedDialogs() go through `sections`, so show() has to
// run before them.
struct TextControlsTest : TextInspectorTest
{
    const StyledMenu &favoritesMenu() const { return sections->favorites()->pullDown()->menu(); }

    // The favourites' rows that carry a check mark, by title.
    QStringList checked() const
    {
        QStringList titles;
        // value(0) gives a copy, and an empty section when the menu has none. The loop binds to
        // the copy's data member directly, which keeps the whole copy alive until the loop ends.
        for (const StyledMenuItem &item : favoritesMenu().sections.value(0).items) {
            if (item.checked)
                titles << item.title;
        }
        return titles;
    }

    ScriptedDialogService &scriptedDialogs()
    {
        auto dialogs = std::make_unique<ScriptedDialogService>();
        // Taken before the move, which leaves `dialogs` empty. The state owns the service from
        // then on, so the reference is good only while the state keeps it.
        ScriptedDialogService &held = *dialogs;
        state.setDialogService(std::move(dialogs));
        return held;
    }

    // Saves the text's look as a favourite under the scripted answer; the proposed name.
    QString saveFavorite(const std::optional<QString> &answer)
    {
        ScriptedDialogService &dialogs = scriptedDialogs();
        // The answer has to be in place before the click, which may ask for it at once.
        dialogs.answerText(answer);
        const qsizetype before = textStyles(state).styles().size();
        sections->favorites()->saveButton()->click();
        // With an answer, the save may finish after the click returns, so wait for the store to
        // grow. Without one nothing will grow, and the request is expected to be recorded already.
        if (answer)
            EXPECT_TRUE(QTest::qWaitFor([&] { return textStyles(state).styles().size() > before; }, 5000));
        EXPECT_EQ(dialogs.asked().size(), 1);
        // An empty list or a request of another kind gives null here, so a failure is reported and
        // the helper returns an empty name instead of crashing.
        const auto *asked
            = dialogs.asked().isEmpty() ? nullptr : std::get_if<TextRequest>(&dialogs.asked().first());
        EXPECT_TRUE(asked);
        return asked ? asked->text : QString();
    }
};

TEST_F(TextControlsTest, anAppliedFavouriteIsCheckedAndUndoRestoresTheLook)
{
    show(text(QStringLiteral("Hi")));
    const QList<CaptionStyle> favorites = textStyles(state).styles();
    ASSERT_GE(favorites.size(), 2);
    EXPECT_EQ(favoritesMenu().pullDownTitle, QStringLiteral("Apply Favorite"));
    // The button keeps a fixed title and no selected row; the applied favourite is told by its
    // check mark.
    EXPECT_EQ(favoritesMenu().selection, std::nullopt);
    ASSERT_EQ(favoritesMenu().sections.size(), 1);
    EXPECT_EQ(favoritesMenu().sections.first().items.size(), favorites.size());
    const CaptionStyle before = stored().style;
    // Refers into the local copy of the list, so it stays valid whatever happens to the store.
    const CaptionStyle &chosen = favorites.last();

    favoritesMenu().onSelect(chosen.id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(stored().style, chosen);
    EXPECT_TRUE(checked().contains(chosen.name));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Apply Favorite")});
    state.undo();
    EXPECT_EQ(stored().style, before);
    // The mark follows the look the text has now, not the last pick, so undo takes it away again.
    EXPECT_FALSE(checked().contains(chosen.name));

    // An id that is no identifier does nothing.
    for (const QString &id : {QString(), QStringLiteral("not-a-uuid"), QStringLiteral("{}")})
        favoritesMenu().onSelect(id);
    EXPECT_EQ(stored().style, before);
}

TEST_F(TextControlsTest, editFavoritesOpensSettingsOnTextStyles)
{
    show(text(QStringLiteral("Hi")));
    ASSERT_EQ(favoritesMenu().extras.size(), 1);
    EXPECT_EQ(favoritesMenu().extras.first().title, QStringLiteral("Edit Favorites…"));
    favoritesMenu().extras.first().action();
    // The fixture reads the tab at the moment the shell is asked for the settings, so the action
    // has to choose the tab before it asks.
    EXPECT_EQ(settingsOpened, QList<SettingsTab> {SettingsTab::textStyles});
}

TEST_F(TextControlsTest, theProgramsSettingsActionLandsOnTextStylesWhateverTabWasLast)
{
    Clip shown = text(QStringLiteral("Hi"));
    open(make::project({make::track(TrackKind::text, {shown})}));
    // show() is not used, so the fixture's own shell stays empty and this local one hides it. Its
    // onSettings is not set here; the request is seen in the settingsShown count instead.
    fixtures::RecordingShell shell(state);
    // Starts on another tab, so that ending on textStyles proves the action switched it.
    sheetState(state).settingsTab.set(SettingsTab::ai);
    TextClipSections inspector(state, shown, state.project().tracks.at(0));
    inspector.favorites()->pullDown()->menu().extras.first().action();
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::textStyles);
    EXPECT_EQ(shell.settingsShown, 1);
}

TEST_F(TextControlsTest, saveProposesTheFontLabelAndABlankNameStoresFavorite)
{
    Clip odd = text(QStringLiteral("Hi"));
    odd.text->style.fontName = QStringLiteral("NoSuchFont-Bold");
    show(odd);
    // The three spaces are the name typed; the value compared is the name the dialog proposed. For
    // a font that is not installed, that is the raw font name.
    EXPECT_EQ(saveFavorite(QStringLiteral("   ")), QStringLiteral("NoSuchFont-Bold"));
    const CaptionStyle saved = textStyles(state).styles().last();
    EXPECT_TRUE(saved.name.startsWith(QStringLiteral("Favorite"))) << saved.name.toStdString();
    EXPECT_EQ(saved.fontName, QStringLiteral("NoSuchFont-Bold"));
    // The new row is marked without having been picked from the menu.
    EXPECT_TRUE(checked().contains(saved.name));
    EXPECT_TRUE(steps().isEmpty()) << "saving a favourite is no edit of the project";
}

TEST_F(TextControlsTest, cancellingTheNameStoresNothing)
{
    show(text(QStringLiteral("Hi")));
    const QList<CaptionStyle> before = textStyles(state).styles();
    const QString proposed = saveFavorite(std::nullopt);
    // The name is proposed before the answer is known, so a cancelled request carries it too.
    EXPECT_EQ(proposed, stored().style.fontLabel());
    EXPECT_EQ(textStyles(state).styles(), before);
}

TEST_F(TextControlsTest, aSizeDragFromEndToEndIsOneStepOnALogScale)
{
    show(text(QStringLiteral("Hi")));
    auto *size = child<LabeledSlider>(QStringLiteral("Size"));
    const TextSliderSpec &entry = textSlider(TextSlider::size);
    drag(size, {entry.lower, (entry.lower + entry.upper) / 2});
    // The slider's bounds are positions on the log scale, not points. Their mean is (ln 8 + ln
    // 240) / 2 = ln √1920, which gives about 43.8 pt, where a linear scale would give 124.
    EXPECT_NEAR(stored().style.fontSize, std::sqrt(8.0 * 240.0), 0.01) << "the middle is the geometric mean";
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Text Style")});
    // Clears the history but not the size, so the next drag starts at about 43.8 pt and its step
    // is counted alone.
    undo().removeAllActions();
    drag(size, {entry.lower, entry.upper});
    EXPECT_DOUBLE_EQ(stored().style.fontSize, 240);
    EXPECT_EQ(size->display(), QStringLiteral("240 pt"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Text Style")});
    state.undo();
    // Undo goes back to the size before the drag began, not to the 8 pt the drag passed through.
    EXPECT_NEAR(stored().style.fontSize, std::sqrt(8.0 * 240.0), 0.01);
}

// A drag refreshes the inspector on every step: the font's and the favourites' menus stay as built
// until what they show changes.
TEST_F(TextControlsTest, aDragKeepsTheMenusAsBuiltAndAFontChangeShows)
{
    // A size no favourite has, so that no check mark changes on the way.
    Clip odd = text(QStringLiteral("Hi"));
    odd.text->style.fontSize = 77;
    show(odd);
    auto *font = sections->findChild<FontPopUp *>();
    ASSERT_TRUE(font);
    // The spies are attached after show(), so the first filling of the menus is not counted.
    QSignalSpy fontRows(font->button()->popUp()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy favoriteRows(sections->favorites()->pullDown()->popUp()->model(),
                            &QAbstractItemModel::modelReset);
    const TextSliderSpec &entry = textSlider(TextSlider::size);
    drag(child<LabeledSlider>(QStringLiteral("Size")), {entry.lower, entry.upper, entry.lower});
    EXPECT_EQ(fontRows.count(), 0);
    EXPECT_EQ(favoriteRows.count(), 0) << "the favourites' rows were built again";

    const QString before = stored().style.fontName;
    const QString other = CaptionStyle::fontGroups().first().options.last().name;
    ASSERT_NE(other, before);
    // The font is changed by the command and not through the pop-up, so the menu can only learn of
    // it from the state.
    EXPECT_TRUE(updateTextStyle(state, clip.id, QStringLiteral("Text Style"), false,
                                [&other](CaptionStyle &style) { style.fontName = other; }));
    EXPECT_EQ(font->button()->menu().selection, other);
    // The menu's data and the row the combo box stands on are checked separately, since one could
    // change without the other.
    EXPECT_EQ(font->button()->popUp()->currentData(StyledMenuRow::idRole).toString(), other);
    state.undo();
    EXPECT_EQ(font->button()->popUp()->currentData(StyledMenuRow::idRole).toString(), before);
}

TEST_F(TextControlsTest, theSlidersStoreWholeNumbersOrFractionsAndReadThem)
{
    // The point and pixel sliders round to the nearest whole number: 7.49 gives 7, 5.5 gives 6 and
    // -1.6 gives -2. The two fractions are stored as they are, but their percentage is cut and not
    // rounded: 0.426 is 42.6 %, shown as 42%, and 0.999 shows 99%.
    const struct
    {
        const char *label;
        double position, stored;
        const char *display;
    } cases[] = {
        {"Spacing", 3.4, 3, "3 pt"},      {"Spacing", -1.6, -2, "-2 pt"},    {"Corners", 12.6, 13, "13 px"},
        {"Padding", 7.49, 7, "7 px"},     {"Softness", 2.6, 3, "3 px"},      {"Width", 5.5, 6, "6 px"},
        {"Opacity", 0.426, 0.426, "42%"}, {"Strength", 0.999, 0.999, "99%"},
    };
    Clip everything = text(QStringLiteral("Hi"));
    everything.text->style.backgroundEnabled = true;
    everything.text->style.shadowEnabled = true;
    everything.text->style.outlineEnabled = true;
    show(everything);
    for (const auto &c : cases) {
        auto *slider = child<LabeledSlider>(QString::fromLatin1(c.label));
        drag(slider, {c.position});
        // A QSlider holds whole steps, so a fraction comes back from the nearest step and needs a
        // tolerance.
        EXPECT_NEAR(slider->value(), c.stored, 1e-4) << c.label << " " << c.position;
        EXPECT_EQ(slider->display(), QString::fromUtf8(c.display)) << c.label;
    }
    EXPECT_NEAR(stored().style.backgroundColor.alpha, 0.426, 1e-4);
    // The rows run in order on the same text, so the second Spacing row, -1.6, is the one that
    // stays.
    EXPECT_EQ(stored().style.letterSpacing, -2);
}

TEST_F(TextControlsTest, aSwitchHidesItsControlsAndKeepsTheirValues)
{
    Clip boxed = text(QStringLiteral("Hi"));
    boxed.text->style.padding = 33;
    show(boxed);
    auto *padding = child<LabeledSlider>(QStringLiteral("Padding"));
    // isVisibleTo() asks only about widgets between the slider and the sections, so the answer
    // doesn't depend on the window being shown.
    EXPECT_FALSE(padding->isVisibleTo(sections));
    child<kit::SwitchRow>(QStringLiteral("Background box"))->button()->click();
    EXPECT_TRUE(stored().style.backgroundEnabled);
    EXPECT_TRUE(padding->isVisibleTo(sections));
    EXPECT_EQ(padding->display(), QStringLiteral("33 px"));
    child<kit::SwitchRow>(QStringLiteral("Background box"))->button()->click();
    EXPECT_FALSE(padding->isVisibleTo(sections));
    EXPECT_EQ(stored().style.padding, 33);
    // Two clicks in a row stay two steps, though they share a name. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Text Style"), QStringLiteral("Text Style")}));
}

TEST_F(TextControlsTest, theXFieldMovesTheTextAndRefusesWhatIsNoNumber)
{
    show(text(QStringLiteral("Hi"), 0.5, 0.3));
    QLineEdit *x = sections->position()->xField()->edit();
    // "nan" and "inf" can parse as floating-point values, so a successful parse alone is not
    // enough to accept them; "1e999" is too large for a double.
    for (const QString &typed : {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("1e999"),
                                 QStringLiteral("1,5"), QStringLiteral("abc")}) {
        focus(x);
        x->setText(typed);
        QTest::keyClick(x, Qt::Key_Return);
        // Return puts the stored value back: 0.5 shown as a percentage with one decimal.
        EXPECT_EQ(x->text(), QStringLiteral("50.0")) << typed.toStdString();
    }
    EXPECT_TRUE(steps().isEmpty());
    x->setText(QStringLiteral("25%"));
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(stored().x, 0.25);
    // y starts at 0.3, unlike x, so a move that touched the wrong coordinate or centred the text
    // would show.
    EXPECT_DOUBLE_EQ(stored().y, 0.3);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Move Text")});
    leave();
    // The typed "25%" is rewritten in the field's own form once the focus has left.
    EXPECT_EQ(x->text(), QStringLiteral("25.0"));
}

TEST_F(TextControlsTest, centerIsDisabledWithinHalfAThousandthOfTheCentre)
{
    // 0.5004 is 0.0004 off the centre, inside the 0.0005 limit, so the button is off; 0.5006 is
    // 0.0006 off, so it is on. One row tests y and the other x.
    const struct
    {
        double x, y;
        bool enabled;
    } cases[] = {{0.5, 0.5004, false}, {0.5006, 0.5, true}, {0.5, 0.5, false}, {0.25, 0.75, true}};
    for (const auto &c : cases) {
        const Clip placed = text(QStringLiteral("Hi"), c.x, c.y);
        open(make::project({make::track(TrackKind::text, {placed})}));
        TextPositionSection position(state, placed.id, [this] { return stored(); });
        // This section stands alone, without an inspector to refresh it, so the test does that
        // itself.
        position.refresh(stored());
        EXPECT_EQ(position.centerButton()->isEnabled(), c.enabled) << c.x << ", " << c.y;
    }
    show(text(QStringLiteral("Hi"), 0.25, 0.75));
    sections->position()->centerButton()->click();
    EXPECT_EQ(stored().x, 0.5);
    EXPECT_EQ(stored().y, 0.5);
    EXPECT_FALSE(sections->position()->centerButton()->isEnabled());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Center Text")});
}

} // namespace
