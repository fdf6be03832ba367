// The AI tab standalone: the browser picker writes the setting at once, and the tool rows show
// where the tools were found or how to install them.
#include "templates/widgets/AISettingsView.h"
#include "Caught.h"
#include "account/AISettings.h"
#include "templates/ToolFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the tab over settings held in an ini file inside a temporary folder, and checks the traffic
// in both directions: a pick must reach the settings, and a change of the settings must reach the
// picker. The members build on one another in declaration order (folder, then the ini file, then
// the settings), so that order must stay. Tool rows are filled by a lookup that ends with
// toolsChecked, so a test reads them after that signal.
struct AISettingsViewTest : testing::Test
{
    QTemporaryDir folder;
    QSettings defaults {folder.filePath(u"defaults.ini"_s), QSettings::IniFormat};
    AISettings ai {defaults};
    tools::ToolFolder tools;

    QStringList entries(const AISettingsView &view) const
    {
        QStringList labels;
        for (int index = 0; index < view.browserPicker()->count(); ++index)
            labels << view.browserPicker()->itemText(index);
        return labels;
    }

    void showAndWait(AISettingsView &view)
    {
        // The spy has to exist before show(), since the lookup can end inside that call and its
        // signal would be missed. A failed ASSERT here leaves this helper but not the test that
        // called it.
        QSignalSpy checked(&view, &AISettingsView::toolsChecked);
        view.show();
        ASSERT_TRUE(caught(checked));
    }
};

TEST_F(AISettingsViewTest, ChoosingABrowserStoresItsKeyAtOnce)
{
    AISettingsView view(ai);
    EXPECT_EQ(entries(view), (QStringList {u"None"_s, u"Chrome"_s, u"Firefox"_s, u"Brave"_s, u"Edge"_s}));
    EXPECT_EQ(view.browserPicker()->currentText(), u"None"_s);
    const struct
    {
        QString label;
        QString stored;
    } cases[] = {{u"Firefox"_s, u"firefox"_s}, {u"Edge"_s, u"edge"_s}, {u"None"_s, QString()}};
    for (const auto &row : cases) {
        const int index = view.browserPicker()->findText(row.label);
        view.browserPicker()->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test
        // emits it by hand to stand in for the click.
        emit view.browserPicker()->activated(index);
        EXPECT_EQ(ai.cookiesBrowser(), row.stored);
        EXPECT_EQ(defaults.value(u"reel.cookiesBrowser"_s).toString(), row.stored) << row.label.toStdString();
        // Holds for the "None" row too: going back to no browser leaves the key in place with an
        // empty value instead of removing it.
        EXPECT_TRUE(defaults.contains(u"reel.cookiesBrowser"_s));
    }
}

TEST_F(AISettingsViewTest, AStoredBrowserThatIsNotOfferedStillShowsAndStays)
{
    ai.cookiesBrowser.set(u"safari"_s);
    AISettingsView view(ai);
    EXPECT_EQ(view.browserPicker()->currentText(), u"Safari"_s);
    // The five offered entries plus one made for the stored "safari" key.
    EXPECT_EQ(view.browserPicker()->count(), 6);
    EXPECT_EQ(ai.cookiesBrowser(), u"safari"_s);

    // A change made elsewhere moves the picker, and the entry goes once nothing holds it.
    ai.cookiesBrowser.set(u"chrome"_s);
    EXPECT_EQ(view.browserPicker()->currentText(), u"Chrome"_s);
    EXPECT_EQ(view.browserPicker()->count(), 5);
}

TEST_F(AISettingsViewTest, TheToolRowsShowThePathsOrHowToInstall)
{
    AISettingsView view(ai);
    showAndWait(view);
    EXPECT_EQ(view.ytDlpValue()->text(), u"not installed (sudo apt install yt-dlp ffmpeg)"_s);
    EXPECT_EQ(view.ffmpegValue()->text(), u"not installed"_s);

    // Installed while the tab is open: shown at the next look.
    const QString ytDlp = tools.script(u"yt-dlp"_s, u"exit 0"_s);
    // A fresh spy, so that the signal of the first lookup cannot pass for the answer of this one.
    QSignalSpy checked(&view, &AISettingsView::toolsChecked);
    view.checkTools();
    ASSERT_TRUE(caught(checked));
    EXPECT_EQ(view.ytDlpValue()->text(), ytDlp);
    EXPECT_EQ(view.ffmpegValue()->text(), u"not installed"_s);
}

} // namespace
