// The style editor over a real style store attached to a real style file, with a test clock for
// the store's 0.3 s rule: what each control shows and writes, the default switch, the previews, the
// shared guide switches, and styles that leave the store or come from a hand-edited file.
#include "styles/widgets/StyleEditorView.h"
#include "Choosing.h"
#include "fixtures/Files.h"
#include "kit/widgets/controls/Switch.h"
#include "platform/preferences/AppDefaults.h"
#include "render/captions/PlacedImages.h"
#include "render/widgets/PlacedImageView.h"
#include "styles/StyleFile.h"
#include "styles/StyleStore.h"
#include "styles/widgets/ColorRow.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyleEditorForm.h"
#include "styles/widgets/StylePreviewPane.h"
#include "styles/widgets/StyleSlider.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "viewer/GuideSwitches.h"
#include "viewer/widgets/GuidesMenu.h"
#include "viewer/widgets/PlacementControls.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Controls are looked up by object name, and this switch is named after its title. The editor for
// texts titles its switch differently, so this name finds it only in caption editors.
const QString captionDefaultTitle = QStringLiteral("Use as default for new subtitle tracks");

struct StyleEditorTest : testing::Test
{
    const QString stylesKey = QStringLiteral("test.editor.styles");
    const QString defaultKey = QStringLiteral("test.editor.defaultID");
    const QString seedKey = QStringLiteral("test.editor.seeded");
    QTemporaryDir folder;
    // Time for the store moves only when a test adds to this value, because the clock handed to
    // the store reads it at each call.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    std::unique_ptr<StyleStore> store;

    StyleEditorTest()
    {
        // Keys left behind by a run that ended early would otherwise be loaded by the new store in
        // place of the presets.
        clearKeys();
        store = std::make_unique<StyleStore>(stylesKey, defaultKey, seedKey, CaptionStyle::presets());
        store->setClock([this] { return now; });
        store->attach(file());
    }
    ~StyleEditorTest() override
    {
        // The store goes first, so nothing it still has to write can put the keys back after they
        // are cleared.
        store.reset();
        clearKeys();
    }
    void clearKeys()
    {
        for (const QString &key : {stylesKey, defaultKey, seedKey})
            AppDefaults::store().remove(key);
        // The guide switches live in the standard settings, apart from the store's keys, and are
        // shared between tests, so they are cleared separately.
        for (ReelSurface surface : ReelSurfaces::all)
            AppDefaults::standard().remove(GuideSwitches::key(surface));
    }

    QString file() const { return folder.filePath(QStringLiteral("caption-styles.json")); }
    // Returns whatever the store now holds at that row, as a reference into its list. Copy it
    // before changing the store, as most tests here do, because a change can replace or move the
    // entry.
    const CaptionStyle &preset(int n) const { return store->styles().at(n); }
    // Searches the list instead of calling style(), so the answer rests only on the styles the
    // store really holds.
    bool holds(const QUuid &id) const
    {
        const QList<CaptionStyle> &styles = store->styles();
        return std::any_of(styles.begin(), styles.end(), [&](const CaptionStyle &s) { return s.id == id; });
    }
    // Decodes the file afresh at each call, so the result is what has been written so far, even
    // when the store is already ahead of it.
    std::optional<CaptionStyle> onDisk(const QUuid &id) const
    {
        const Result<StyleFile> read = StyleFile::decoded(fixtures::readAll(file()));
        for (const CaptionStyle &style : read.value().styles) {
            if (style.id == id)
                return style;
        }
        return std::nullopt;
    }
    // The binding the styles window hands in: the store's style of that id, written back by upsert.
    Binding<CaptionStyle> bindingOf(const QUuid &id)
    {
        // The id is captured by value and looked up at each read, so the editor sees the current
        // style. The write goes by the id inside the style it is given.
        return {[this, id] { return store->style(id); },
                [this](const CaptionStyle &style) { store->upsert(style); }};
    }
    std::unique_ptr<StyleEditorView> editorOf(const CaptionStyle &style, bool forText = false)
    {
        auto editor = std::make_unique<StyleEditorView>(*store, bindingOf(style.id), forText,
                                                        CaptionPlacement {CaptionPosition::bottom, 0.2});
        // Gives the editor a definite size without showing it. Tests that ask about visibility
        // have to call show() themselves.
        editor->resize(1000, 760);
        return editor;
    }
    // A style with these changes, put into the store (and its file) before an editor opens on it.
    CaptionStyle stored(const std::function<void(CaptionStyle &)> &change)
    {
        // Starts from the first preset and keeps its id, so upsert replaces that style and the
        // count stays the same.
        CaptionStyle style = preset(0);
        change(style);
        store->upsert(style);
        // Writes at once, so no delayed write from this setup is mistaken for one made by the
        // editor.
        store->flush();
        return style;
    }
};

// Throws instead of returning null, so a missing or renamed control fails the test with its name
// in the message and callers can use the reference directly.
template<class T> T &child(const QWidget &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return *found;
}

StyleSlider &slider(const QWidget &editor, const char *title)
{
    return child<StyleSlider>(editor, QString::fromUtf8(title));
}

} // namespace

TEST_F(StyleEditorTest, sizeRangesAndValueTextsFollowTheKindOfStyle)
{
    // The size of 200 is beyond the caption slider's end at 120 but inside the range for texts,
    // which reaches 240. The label must show the stored 200, not the nearest value the slider can
    // reach.
    const CaptionStyle style = stored([](CaptionStyle &s) {
        s.fontSize = 200;
        s.maxWidthFraction = 0.4;
        s.letterSpacing = -2;
        s.backgroundColor.alpha = 0.55;
    });
    const auto caption = editorOf(style);
    EXPECT_EQ(slider(*caption, "Size").minimum(), 24);
    EXPECT_EQ(slider(*caption, "Size").maximum(), 120);
    EXPECT_EQ(slider(*caption, "Size").label(), QStringLiteral("200pt"));
    EXPECT_EQ(slider(*caption, "Max width").label(), QStringLiteral("40%"));
    EXPECT_EQ(slider(*caption, "Letter spacing").label(), QStringLiteral("-2pt"));
    EXPECT_EQ(slider(*caption, "Opacity").label(), QStringLiteral("55%"));
    // The lookup throws when the switch is missing, so not throwing is the proof that it is there.
    EXPECT_NO_THROW(child<kit::Switch>(*caption, captionDefaultTitle));

    const auto text = editorOf(style, true);
    EXPECT_EQ(slider(*text, "Size").minimum(), 8);
    EXPECT_EQ(slider(*text, "Size").maximum(), 240);
    EXPECT_NO_THROW(child<kit::Switch>(*text, QStringLiteral("Use for new texts")));
    EXPECT_EQ(text->preview()->placementControls(), nullptr) << "texts are placed by dragging";
    // Both editors have been opened by now, one with a size its slider cannot show, and neither
    // may have stored a clamped value.
    EXPECT_EQ(store->style(style.id), style) << "showing writes nothing";
}

TEST_F(StyleEditorTest, backgroundOffDisablesItsRowsButKeepsThemAndTheirValues)
{
    const CaptionStyle style = stored([](CaptionStyle &s) {
        s.backgroundEnabled = true;
        s.backgroundColor = {0, 0, 0, 0.55};
    });
    const auto editor = editorOf(style);
    // A widget is visible only when its window is shown, so the visibility checks below depend on
    // this call.
    editor->show();
    QWidget &color = child<ColorRow>(*editor, QStringLiteral("Background color"));
    EXPECT_TRUE(color.isEnabled());
    QTest::mouseClick(&child<kit::Switch>(*editor, QStringLiteral("Background")), Qt::LeftButton);
    EXPECT_FALSE(store->style(style.id).backgroundEnabled);
    for (QWidget *row :
         std::initializer_list<QWidget *> {&color, &slider(*editor, "Opacity"),
                                           &slider(*editor, "Corner radius"), &slider(*editor, "Padding")}) {
        EXPECT_FALSE(row->isEnabled()) << row->objectName().toStdString();
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    }
    EXPECT_EQ(slider(*editor, "Opacity").label(), QStringLiteral("55%"));
    EXPECT_TRUE(child<kit::Switch>(*editor, QStringLiteral("Background")).isEnabled());
    // The shadow has its own switch, so turning the background off must leave its rows as that
    // switch has them.
    EXPECT_TRUE(slider(*editor, "Strength").isEnabled() == style.shadowEnabled);
}

TEST_F(StyleEditorTest, swatchesKeepTheBackgroundsAlphaAndMakeTheTextOpaque)
{
    const CaptionStyle style = stored([](CaptionStyle &s) {
        s.backgroundEnabled = true;
        s.backgroundColor = {1, 1, 1, 0.55};
        s.textColor = {1, 1, 1, 0.4};
    });
    const auto editor = editorOf(style);
    QTest::mouseClick(child<ColorRow>(*editor, QStringLiteral("Background color")).swatchButton(1),
                      Qt::LeftButton);
    EXPECT_EQ(store->style(style.id).backgroundColor, (RGBAColor {0, 0, 0, 0.55}));
    EXPECT_EQ(slider(*editor, "Opacity").label(), QStringLiteral("55%"));
    QTest::mouseClick(child<ColorRow>(*editor, QStringLiteral("Text color")).swatchButton(4), Qt::LeftButton);
    EXPECT_EQ(store->style(style.id).textColor, (RGBAColor {0.98, 0.45, 0.4, 1}));
    // Checked again after the text colour changed: a control that wrote back an old copy of the
    // whole style would have undone the earlier click.
    EXPECT_EQ(store->style(style.id).backgroundColor, (RGBAColor {0, 0, 0, 0.55}))
        << "each control writes its field";

    // The End key takes the slider to its maximum, an opacity of 1, and only the alpha may change
    // from 0.55.
    QTest::keyClick(slider(*editor, "Opacity").slider(), Qt::Key_End);
    EXPECT_EQ(store->style(style.id).backgroundColor, (RGBAColor {0, 0, 0, 1}))
        << "the slider keeps the colour";
    // The ring follows the colour alone, so raising the opacity leaves the same swatch marked.
    EXPECT_TRUE(
        child<ColorRow>(*editor, QStringLiteral("Background color")).isSelected(ColorRow::swatches()[1]));
}

TEST_F(StyleEditorTest, controlsWriteIntoTheStoreAtOnce)
{
    const CaptionStyle style = preset(2);
    const auto editor = editorOf(style);
    QLineEdit &name = child<QLineEdit>(*editor, QStringLiteral("Name"));
    name.setFocus();
    // Puts the cursor at the end with nothing selected, so the typed characters are added to the
    // name and do not replace it.
    name.end(false);
    QTest::keyClicks(&name, QStringLiteral(" 2"));
    EXPECT_EQ(store->style(style.id).name, style.name + QStringLiteral(" 2"));
    // Each key press goes to the store and may come back to the field as a refresh. The text must
    // survive that, with the second character landing after the first.
    EXPECT_EQ(name.text(), style.name + QStringLiteral(" 2"));

    QTest::mouseClick(&child<kit::Switch>(*editor, QStringLiteral("Uppercase")), Qt::LeftButton);
    EXPECT_EQ(store->style(style.id).uppercase, !style.uppercase);

    QComboBox &fonts = *editor->findChild<FontPopUp *>()->button()->popUp();
    stylewidgets::choosePopUpRow(fonts, fonts.findData(QStringLiteral("Georgia"), StyledMenuRow::idRole));
    EXPECT_EQ(store->style(style.id).fontName, QStringLiteral("Georgia"));
    EXPECT_EQ(fonts.currentText(), QStringLiteral("Georgia"));

    EXPECT_EQ(store->style(style.id).id, style.id);
    EXPECT_EQ(store->styles().size(), CaptionStyle::presets().size())
        << "edits replace the style, never add one";
}

TEST_F(StyleEditorTest, aSliderDragIsStoredAtEachStepAndWrittenAgainAfterItEnds)
{
    const CaptionStyle style = preset(0);
    const auto editor = editorOf(style);
    QSlider &size = *slider(*editor, "Size").slider();
    // Moves well past the store's 0.3 s interval, so the first step counts as coming after a
    // pause.
    now += 1s;
    QTest::keyClick(&size, Qt::Key_PageUp);
    const double first = store->style(style.id).fontSize;
    EXPECT_NE(first, style.fontSize);
    EXPECT_EQ(onDisk(style.id)->fontSize, first) << "the first step after a quiet moment is written at once";
    // Three steps of 50 ms make 150 ms since the first write, still inside the interval, so they
    // reach the store but not yet the file.
    for (int step = 0; step < 3; ++step) {
        now += 50ms;
        QTest::keyClick(&size, Qt::Key_PageUp);
    }
    const double last = store->style(style.id).fontSize;
    EXPECT_GT(last, first) << "each step is in the store at once";
    EXPECT_EQ(onDisk(style.id)->fontSize, first);
    ASSERT_TRUE(store->isWritePending());
    // The test clock stands still here. The waiting write is finished by the running event loop,
    // which is why the test waits in real time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isWritePending(); }, 5000));
    EXPECT_EQ(onDisk(style.id)->fontSize, last) << "and once more when the drag has rested 0.3 s";
    EXPECT_EQ(slider(*editor, "Size").label(), QString::asprintf("%.0fpt", last));
}

TEST_F(StyleEditorTest, theDefaultSwitchIsOnAndLockedForTheDefaultAndPassesItOn)
{
    // Sets the default explicitly, so the test does not depend on which style a new store picks.
    store->setDefaultStyleID(preset(0).id);
    const auto first = editorOf(preset(0));
    // Both editors are open on the same store, so the click in the second must also reach the
    // first, which nobody touches.
    const auto second = editorOf(preset(1));
    kit::Switch &firstSwitch = child<kit::Switch>(*first, captionDefaultTitle);
    kit::Switch &secondSwitch = child<kit::Switch>(*second, captionDefaultTitle);
    EXPECT_TRUE(firstSwitch.isChecked());
    EXPECT_FALSE(firstSwitch.isEnabled()) << "the editor offers no way to take the default away";
    EXPECT_FALSE(secondSwitch.isChecked());
    EXPECT_TRUE(secondSwitch.isEnabled());

    QTest::mouseClick(&secondSwitch, Qt::LeftButton);
    EXPECT_EQ(store->defaultStyleID(), preset(1).id);
    EXPECT_TRUE(secondSwitch.isChecked());
    EXPECT_FALSE(secondSwitch.isEnabled());
    EXPECT_FALSE(firstSwitch.isChecked());
    EXPECT_TRUE(firstSwitch.isEnabled());
    // An editor made afterwards has seen none of the changes and must read the same state from the
    // store.
    const auto reopened = editorOf(preset(0));
    EXPECT_FALSE(child<kit::Switch>(*reopened, captionDefaultTitle).isChecked());
}

TEST_F(StyleEditorTest, previewsShowTheirSamplesAndPlacementMovesOnlyTheCaption)
{
    const CaptionStyle style = preset(0);
    const QSizeF canvas(1080, 1920);
    const auto text = editorOf(style, true);
    const std::optional<CaptionRenderer::Placement> expectedText = PlacedImages::text(
        TextOverlay {QStringLiteral("Your text\nlooks like this"), style, 0.5, 0.5}, canvas);
    ASSERT_TRUE(text->preview()->sample()->placed());
    // Two images drawn separately have different cache keys even when their pixels agree, so equal
    // keys mean the preview shows the very image that PlacedImages returns.
    EXPECT_EQ(text->preview()->sample()->placed()->image.cacheKey(), expectedText->image.cacheKey());
    EXPECT_EQ(text->preview()->sample()->placed()->frame, expectedText->frame);

    const auto caption = editorOf(style);
    const std::optional<CaptionRenderer::Placement> bottom = PlacedImages::caption(
        QStringLiteral("This is how your captions look"), style, {CaptionPosition::bottom, 0.2}, canvas);
    EXPECT_EQ(caption->preview()->sample()->placed()->image.cacheKey(), bottom->image.cacheKey());
    EXPECT_EQ(caption->preview()->sample()->placed()->frame, bottom->frame);

    // The bytes are kept for comparison at the end, since the placement chosen next belongs to the
    // preview and must not reach the file.
    const QByteArray fileBefore = fixtures::readAll(file());
    caption->preview()->placementControls()->segment(CaptionPosition::top)->click();
    const std::optional<CaptionRenderer::Placement> top = PlacedImages::caption(
        QStringLiteral("This is how your captions look"), style, {CaptionPosition::top, 0.2}, canvas);
    // Only the position differs from the earlier expectation. The offset stays at 0.2, so choosing
    // a segment must not reset it.
    EXPECT_EQ(caption->preview()->sample()->placed()->frame, top->frame);
    EXPECT_EQ(caption->preview()->placement().position, CaptionPosition::top);
    EXPECT_EQ(store->style(style.id), style) << "the style has no placement";
    EXPECT_FALSE(store->isWritePending());
    EXPECT_EQ(fixtures::readAll(file()), fileBefore);
}

TEST_F(StyleEditorTest, theGuidesAreTheViewersSwitchesBothWays)
{
    const auto editor = editorOf(preset(0));
    GuidesMenu &menu = *editor->preview()->guidesMenu();
    QList<GuideOptions> seen;
    QObject viewer;
    // The reader belongs to the object it is given, and that object is declared after the list, so
    // it is destroyed first and the callback cannot outlive the list it fills.
    new GuideOptionsReader([&](const GuideOptions &options) { seen << options; }, &viewer);
    menu.surfaceAction(ReelSurface::feed)->trigger();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.last().contains(ReelSurface::feed)) << "another reader sees it at once";
    // The other direction: the switch is set outside the menu, and the menu's action has to follow
    // without being opened again.
    GuideSwitches::set(ReelSurface::grid, true);
    EXPECT_TRUE(menu.surfaceAction(ReelSurface::grid)->isChecked());
}

TEST_F(StyleEditorTest, aStyleRemovedWhileShownIsNeverWrittenBack)
{
    // A copy, because the entry in the store is about to be removed and its id is needed
    // afterwards.
    const CaptionStyle style = preset(3);
    const auto editor = editorOf(style);
    // Takes row numbers, not ids, and row 3 is the style this editor shows.
    store->remove({3});
    ASSERT_FALSE(holds(style.id));
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FALSE(editor->form()->isEnabled());
    // A disabled form ignores the mouse and keyboard, so the slider is set and the field's signal
    // is sent directly. This reaches the handlers behind the controls, which must refuse to write
    // by themselves.
    slider(*editor, "Size").slider()->setValue(StyleSlider::steps / 2);
    child<QLineEdit>(*editor, QStringLiteral("Name")).textEdited(QStringLiteral("Back"));
    EXPECT_FALSE(holds(style.id)) << "a write would have brought the style back";
    // One fewer than the presets: the removed style has not returned, and no other style was added
    // in its place.
    EXPECT_EQ(store->styles().size(), CaptionStyle::presets().size() - 1);
}

TEST_F(StyleEditorTest, handEditedStylesShowTheirValuesAndAreNotRewritten)
{
    // One size lies below the slider's range and one far above it, so both ends are tried.
    for (const double fontSize : {0.0, 1e7}) {
        CaptionStyle style = preset(0);
        style.fontSize = fontSize;
        style.padding = 1e6;
        style.cornerRadius = -40;
        style.backgroundEnabled = true;
        style.backgroundColor = {2, -1, 0.5, 1.7};
        style.fontName = QStringLiteral("No-Such-Font");
        QList<CaptionStyle> styles = store->styles();
        styles[0] = style;
        // The odd values arrive through the file and a reload, as a hand edit would, and do not
        // pass through any control that might limit them.
        fixtures::writeAll(file(), *StyleFile {style.id, styles}.encoded());
        ASSERT_TRUE(store->reloadFromDisk());
        // Taken after the reload and before the editor exists, so a difference at the end can only
        // come from showing the style.
        const QByteArray bytes = fixtures::readAll(file());

        const auto editor = editorOf(style);
        editor->show();
        // Lets the events of showing and layout run, so a write set off by them would happen
        // before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(slider(*editor, "Size").label(), QString::asprintf("%.0fpt", fontSize));
        EXPECT_EQ(slider(*editor, "Padding").label(), QStringLiteral("1000000px"));
        // A radius of -40 is under the slider's range, so the handle rests at its lowest position
        // while the stored value stays as it was.
        EXPECT_EQ(slider(*editor, "Corner radius").slider()->value(), 0);
        EXPECT_EQ(slider(*editor, "Opacity").label(), QStringLiteral("170%"));
        EXPECT_EQ(editor->findChild<FontPopUp *>()->button()->popUp()->currentIndex(), -1);
        // The whole style is compared, so a clamped size, a corrected colour or a substituted font
        // would each be caught.
        EXPECT_EQ(store->style(style.id), style);
        EXPECT_FALSE(store->isWritePending());
        EXPECT_EQ(fixtures::readAll(file()), bytes);
    }
}
