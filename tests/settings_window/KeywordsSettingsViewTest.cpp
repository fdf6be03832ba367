// The Keywords tab over real settings files: adding, refusing, removing and deleting keywords.

#include "subtitles/widgets/KeywordsSettingsView.h"
#include "TranscriptionFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using KeywordsTabTest = TranscriptionTest;

// Every setting other than the keywords keeps its default. The list is stored as given, duplicates
// included, so a test can start from a file that the tab's own field would refuse to produce.
TranscriptionSettings::Values withKeywords(QStringList keywords)
{
    TranscriptionSettings::Values values;
    values.keywords = std::move(keywords);
    return values;
}

// Every case gets its own settings file and view, so none depends on the one before. The result is
// checked in four places: the settings, the field, the file and the list.
TEST_F(KeywordsTabTest, addKeywordTrimsAndRefusesBlanksAndExactDuplicates)
{
    struct Case
    {
        QStringList before;
        QString typed;
        QStringList after;
        // An accepted keyword empties the field; a refused one stays there exactly as typed,
        // blanks included.
        QString fieldAfter;
        // The button's state before Return is pressed. Only blank text disables it: a second
        // "Acme" leaves it enabled and is refused on adding.
        bool addEnabled;
    };
    const QString longKeyword(10000, QLatin1Char('k'));
    // "  Acme  " is stored as "Acme", while "acme" beside "Acme" counts as a new keyword because
    // the comparison minds case. The 10000 letters show that length is no ground for refusal.
    const Case cases[] = {
        {{}, "  Acme  ", {"Acme"}, "", true},       {{}, "\tBrand:2 ", {"Brand:2"}, "", true},
        {{"Acme"}, "Acme", {"Acme"}, "Acme", true}, {{"Acme"}, "acme", {"Acme", "acme"}, "", true},
        {{"Acme"}, "   ", {"Acme"}, "   ", false},  {{}, longKeyword, {longKeyword}, "", true},
    };
    for (const Case &c : cases) {
        attach(withKeywords(c.before));
        KeywordsSettingsView view(settings);
        view.entryField()->setText(c.typed);
        EXPECT_EQ(view.addButton()->isEnabled(), c.addEnabled) << c.typed.left(20).toStdString();
        // Return is pressed rather than the button clicked, so the blank case really tries to add
        // something although its button is disabled.
        QTest::keyClick(view.entryField(), Qt::Key_Return);
        EXPECT_EQ(settings.keywords(), c.after) << c.typed.left(20).toStdString();
        EXPECT_EQ(view.entryField()->text(), c.fieldAfter) << c.typed.left(20).toStdString();
        // Read straight after the key press with no wait, so the change must be on disk by the
        // time adding returns.
        EXPECT_EQ(TranscriptionSettings::Values::decoded(fixtures::readAll(file))->keywords, c.after);
        EXPECT_EQ(view.list()->count(), c.after.size());
    }
}

// The list and the field stand on the window's own background, where the style's frame, a shade
// darker than a dark window, cannot be seen: each must show an edge clearly lighter than the window
// around it.
TEST_F(KeywordsTabTest, theListAndTheFieldShowAnEdgeOnADarkWindow)
{
    attach();
    KeywordsSettingsView view(settings);
    QPalette dark = view.palette();
    // By qGray() this window colour is 31 and the Base below is 22, so a frame drawn in Base would
    // be darker than its surroundings. Mid comes to 60 and would pass.
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1f, 0x22));
    dark.setColor(QPalette::Base, QColor(0x16, 0x17, 0x19));
    dark.setColor(QPalette::Button, QColor(0x2b, 0x2d, 0x31));
    dark.setColor(QPalette::Mid, QColor(0x3a, 0x3c, 0x41));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    view.setPalette(dark);
    view.resize(1200, 740);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.grab().toImage();
    for (QWidget *framed : {static_cast<QWidget *>(view.entryField()), static_cast<QWidget *>(view.list())}) {
        const QPoint origin = framed->mapTo(&view, QPoint());
        // Halfway down the left side, clear of the corners, where a rounded frame would show the
        // background.
        const int y = origin.y() + framed->height() / 2;
        const int outside = qGray(shot.pixel(origin.x() - 3, y));
        const int edge = qGray(shot.pixel(origin.x(), y));
        // The difference is signed, so a darker edge fails as well. With the background at 31, the
        // edge has to reach 47.
        EXPECT_GE(edge - outside, 16) << framed->metaObject()->className();
    }
}

// A line break is no blank: it stays, and the keyword is stored as typed.
TEST_F(KeywordsTabTest, aKeywordWithALineBreakIsStoredAsTyped)
{
    attach();
    KeywordsSettingsView view(settings);
    view.entryField()->setText(" two\nlines ");
    view.addButton()->click();
    EXPECT_EQ(settings.keywords(), QStringList {"two\nlines"});
    EXPECT_EQ(view.list()->item(0)->text(), "two\nlines");
}

TEST_F(KeywordsTabTest, removeTakesEveryEntryOfTheSelectedKeyword)
{
    // "Acme" is in rows 0 and 2. Selecting row 2 and pressing the button removes both, because the
    // button goes by keyword and not by row.
    attach(withKeywords({"Acme", "Zed", "Acme"}));
    KeywordsSettingsView view(settings);
    EXPECT_FALSE(view.removeButton()->isEnabled());
    view.list()->setCurrentRow(2);
    EXPECT_EQ(view.selection(), "Acme");
    ASSERT_TRUE(view.removeButton()->isEnabled());
    view.removeButton()->click();
    EXPECT_EQ(settings.keywords(), QStringList {"Zed"});
    EXPECT_EQ(view.selection(), std::nullopt);
    EXPECT_FALSE(view.removeButton()->isEnabled());
}

TEST_F(KeywordsTabTest, theListsDeleteActionRemovesOneRow)
{
    // The same list as in the test before, but the keys go by row: Delete on row 2 leaves the
    // "Acme" in row 0, which Backspace then removes.
    attach(withKeywords({"Acme", "Zed", "Acme"}));
    KeywordsSettingsView view(settings);
    view.show();
    view.list()->setFocus();
    view.list()->setCurrentRow(2);
    QTest::keyClick(view.list(), Qt::Key_Delete);
    EXPECT_EQ(settings.keywords(), (QStringList {"Acme", "Zed"}));
    view.list()->setCurrentRow(0);
    QTest::keyClick(view.list(), Qt::Key_Backspace);
    EXPECT_EQ(settings.keywords(), QStringList {"Zed"});
}

TEST_F(KeywordsTabTest, anEmptyListSaysSoUntilAKeywordComes)
{
    attach();
    KeywordsSettingsView view(settings);
    // isVisible() is false for every child of a window not yet shown, so without this the first
    // check of the note would fail.
    view.show();
    EXPECT_TRUE(view.emptyNote()->isVisible());
    EXPECT_EQ(view.emptyNote()->text(), "No keywords yet");
    view.entryField()->setText("Acme");
    view.addKeyword();
    EXPECT_FALSE(view.emptyNote()->isVisible());
    // A file read back that empties the list brings it back, and drops a selection it no longer holds.
    view.list()->setCurrentRow(0);
    // Written past the settings object, which learns of it only through reloadFromDisk(). Row 0
    // was selected just before so that the reload has a selection to drop.
    fixtures::writeAll(file, *TranscriptionSettings::Values {}.encoded());
    ASSERT_TRUE(settings.reloadFromDisk());
    EXPECT_TRUE(view.emptyNote()->isVisible());
    EXPECT_EQ(view.selection(), std::nullopt);
    EXPECT_FALSE(view.removeButton()->isEnabled());
}

} // namespace
