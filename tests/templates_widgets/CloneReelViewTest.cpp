// The Clone Reel sheet with the real cloner: what enables "Clone Reel", the setup notice, the
// clipboard's offer, and a clone followed from start to its end, its failure or its cancel.
#include "CloneSheetFixture.h"
#include "editor/state/SheetState.h"
#include "fixtures/RecordingShell.h"
#include "kit/widgets/text/WrappingText.h"
#include "platform/process/Async.h"
#include "templates/widgets/CloneLinkRow.h"
#include "templates/widgets/CloneProgressPanel.h"
#include "templates/widgets/CloneSetupNotice.h"

#include <QApplication>
#include <QClipboard>
#include <QToolButton>

using namespace Qt::StringLiterals;
using clonefixture::kLink;
using Stage = ReelCloner::Stage;
using Mark = StageRowLook::Mark;

namespace {

// Tests the sheet and the cloner together by driving the widgets as a person would and comparing
// what the sheet shows with the cloner's own state. A test shows the sheet, which waits for the
// tool lookup, then enters a link and starts. Where the running state matters, holdYtDlp() must
// come before the start, so that the clone stays in its first stage until letGo() opens the gate;
// waitFor() then polls for the end. The marks of the four progress rows are gathered into one
// list, so a single comparison tells how far a clone came.
QList<Mark> marks(const CloneReelView &view)
{
    QList<Mark> shown;
    for (int index = 0; index < 4; ++index)
        shown << view.progress()->row(index)->look().mark;
    return shown;
}

TEST_F(CloneSheetTest, CloneReelNeedsALinkOfTheWebWithADottedHost)
{
    showSheet();
    const struct
    {
        QString link;
        bool enabled;
    } cases[] = {
        {kLink, true},
        {u"  \n http://example.com/reel/1 \t\n"_s, true},
        {u"HTTPS://Example.COM/x"_s, true},
        {QString(), false},
        {u"www.instagram.com/reel/x"_s, false},
        {u"ftp://example.com/reel"_s, false},
        {u"https://localhost/reel"_s, false},
        {u"javascript:alert(1)"_s, false},
    };
    for (const auto &row : cases) {
        view.linkField()->setText(row.link);
        // Read straight after setText with no wait between, so the button has to follow the text
        // within that call.
        EXPECT_EQ(view.cloneButton()->isEnabled(), row.enabled) << row.link.toStdString();
        EXPECT_EQ(view.canClone(), row.enabled) << row.link.toStdString();
    }
}

TEST_F(CloneSheetTest, ReturnDoesNothingWhileCloneReelIsDisabled)
{
    showSheet();
    view.linkField()->setText(u"https://nodot/reel"_s);
    view.linkField()->setFocus();
    QTest::keyClick(view.linkField(), Qt::Key_Return);
    // start() is a second way in that bypasses the key press and the button, so it has to refuse
    // the link by itself.
    view.start();
    EXPECT_FALSE(reel.isRunning());
    EXPECT_EQ(reel.stage(), Stage::idle);

    // The other half of the condition: the link is good now, but the account is gone. No new tool
    // lookup runs in between, so the sheet must notice the missing token without one.
    AccountTokenStore::clear();
    view.linkField()->setText(kLink);
    QTest::keyClick(view.linkField(), Qt::Key_Return);
    EXPECT_FALSE(reel.isRunning());
    EXPECT_FALSE(view.cloneButton()->isEnabled());
    EXPECT_TRUE(view.setupNotice()->signInPart()->isVisible());
}

TEST_F(CloneSheetTest, TheToolNoticeComesBeforeTheSignInNoticeAndCheckAgainFindsANewTool)
{
    // Made before the sheet is shown, so that the first lookup finds no yt-dlp. With the token
    // cleared as well, both parts of the notice have cause to show, and the tool part must win.
    tools::ToolFolder folder;
    AccountTokenStore::clear();
    showSheet();
    view.linkField()->setText(kLink);
    EXPECT_TRUE(view.setupNotice()->isVisible());
    EXPECT_TRUE(view.setupNotice()->toolPart()->isVisible());
    EXPECT_FALSE(view.setupNotice()->signInPart()->isVisible());
    EXPECT_FALSE(view.cloneButton()->isEnabled());
    EXPECT_LE(view.minimumSizeHint().width(), view.sizeHint().width())
        << "the install command never widens the sheet past its width";

    folder.script(u"yt-dlp"_s, u"exit 0"_s);
    // Connected before the click because the lookup may answer inside it.
    QSignalSpy checked(&view, &CloneReelView::toolsChecked);
    QTest::mouseClick(view.setupNotice()->checkAgainButton(), Qt::LeftButton);
    ASSERT_TRUE(caught(checked));
    EXPECT_FALSE(view.setupNotice()->toolPart()->isVisible());
    EXPECT_TRUE(view.setupNotice()->signInPart()->isVisible());
    // Finding the tool removes one obstacle; the missing token still holds the button disabled.
    EXPECT_FALSE(view.cloneButton()->isEnabled());

    ASSERT_TRUE(AccountTokenStore::save(u"tok"_s).ok());
    // The saved token is picked up by the same look that searches for tools.
    checkToolsAgain();
    EXPECT_FALSE(view.setupNotice()->isVisible());
    EXPECT_TRUE(view.cloneButton()->isEnabled());

    // Removed while the window is open: found missing at the next look.
    QFile::remove(folder.path() + u"/yt-dlp"_s);
    checkToolsAgain();
    EXPECT_TRUE(view.setupNotice()->toolPart()->isVisible());
    EXPECT_FALSE(view.cloneButton()->isEnabled());
}

// A login profile that never ends: the lookup waits for it off the main thread until the shell is
// given up, and the sheet takes typing meanwhile.
TEST_F(CloneSheetTest, AHangingLoginShellNeverHoldsTheWindow)
{
    tools::ToolFolder folder;
    // The lookup gives up on the shell after one second. The script sleeps for 60, longer than the
    // 30 that caught() waits, so an answer in time proves that the lookup stopped waiting for the
    // shell.
    const tools::ShellPatience patience(std::chrono::seconds(1));
    const fixtures::ScopedVariable shell("SHELL",
                                         folder.script(u"hanging-shell"_s, u"exec sleep 60"_s).toUtf8());
    // showSheet() would not do here: it returns after the lookup has answered, and this test looks
    // at the time before that.
    QSignalSpy checked(&view, &CloneReelView::toolsChecked);
    view.show();
    QTest::keyClicks(view.linkField(), u"https://a.b/c"_s);
    EXPECT_TRUE(checked.isEmpty()) << "the lookup has not answered while the shell runs";
    EXPECT_EQ(view.linkField()->text(), u"https://a.b/c"_s);
    EXPECT_FALSE(view.setupNotice()->isVisible()) << "nothing is said before the lookup answers";
    ASSERT_TRUE(caught(checked));
    EXPECT_TRUE(view.setupNotice()->toolPart()->isVisible());
}

TEST_F(CloneSheetTest, CopyPutsTheCommandOnTheClipboardAndStaysCopiedAfterReopening)
{
    tools::ToolFolder folder;
    showSheet();
    QPushButton *copy = view.setupNotice()->copyButton();
    EXPECT_EQ(copy->text(), u"Copy"_s);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"sudo apt install yt-dlp ffmpeg"_s);
    EXPECT_EQ(copy->text(), u"Copied"_s);
    view.close();
    // Reopening runs another tool lookup, so the label has to survive both the closing and a
    // renewed notice.
    showSheet();
    EXPECT_EQ(copy->text(), u"Copied"_s);
}

TEST_F(CloneSheetTest, OpenSettingsChoosesTheAccountTabAndAsksForTheWindow)
{
    AccountTokenStore::clear();
    // Stands in for the program's windows and counts the requests to show the settings, so it must
    // exist before the click.
    fixtures::RecordingShell shell(state);
    showSheet();
    QTest::mouseClick(view.setupNotice()->openSettingsButton(), Qt::LeftButton);
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::account);
    EXPECT_EQ(shell.settingsShown, 1);
}

TEST_F(CloneSheetTest, TheClipboardOffersALinkTrimmedAndOnlyALinkTheFieldDoesNotHold)
{
    showSheet();
    const QString megabyte(1 << 20, u'a');
    const struct
    {
        QString clipboard;
        std::optional<QString> offered;
    } cases[] = {
        {u" \n https://www.instagram.com/reel/abc/ \t\n"_s, u"https://www.instagram.com/reel/abc/"_s},
        {u"http://example.org/v"_s, u"http://example.org/v"_s},
        {u"ftp://example.org/v"_s, std::nullopt},
        {u"https://localhost/v"_s, std::nullopt},
        {u"see https://example.org/v"_s, std::nullopt},
        {megabyte, std::nullopt},
        // The field holds 32767 characters: a longer link would be cut short.
        {u"https://example.org/"_s + megabyte, std::nullopt},
        {u"https://example.org/"_s + QString(32700, u'b'), u"https://example.org/"_s + QString(32700, u'b')},
    };
    for (const auto &row : cases) {
        QGuiApplication::clipboard()->setText(row.clipboard);
        view.refreshClipboard();
        EXPECT_EQ(view.clipboardOffer()->isVisible(), row.offered.has_value())
            << row.clipboard.left(60).toStdString();
        if (!row.offered)
            continue;
        QTest::mouseClick(view.clipboardOffer(), Qt::LeftButton);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, tens
        // of thousands of characters for the longest row.
        EXPECT_TRUE(view.linkField()->text() == *row.offered) << row.clipboard.left(60).toStdString();
        EXPECT_FALSE(view.clipboardOffer()->isVisible()) << "the field holds the offered link now";
        // A link the field already holds is not offered, so the field is emptied to keep one row
        // from affecting the next.
        view.linkField()->clear();
    }

    // The field holding the link apart from white space: no offer.
    QGuiApplication::clipboard()->setText(u"https://example.org/v\n"_s);
    // The spaces lead here and the line break trails in the clipboard, so the two match only when
    // both sides are trimmed.
    view.linkField()->setText(u"  https://example.org/v"_s);
    view.refreshClipboard();
    EXPECT_FALSE(view.clipboardOffer()->isVisible());
}

TEST_F(CloneSheetTest, AnOfferIsWithdrawnWhenTheClipboardChangesAndAWindowIsActivatedAgain)
{
    showSheet();
    QGuiApplication::clipboard()->setText(kLink);
    view.refreshClipboard();
    ASSERT_TRUE(view.clipboardOffer()->isVisible());

    QGuiApplication::clipboard()->setText(u"just words"_s);
    EXPECT_TRUE(view.clipboardOffer()->isVisible()) << "the clipboard is read at set moments only";
    // Activating another window takes the activation from the sheet, which is one of the moments
    // when the clipboard is read again. Activation arrives through the event loop, hence the
    // polling instead of a direct check.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return !view.clipboardOffer()->isVisible(); }));

    QGuiApplication::clipboard()->setText(kLink);
    view.activateWindow();
    ASSERT_TRUE(waitFor([&] { return view.clipboardOffer()->isVisible(); }));
}

TEST_F(CloneSheetTest, ARunningCloneLocksTheLinkShowsOnlyCancelAndEndsByClosingTheWindow)
{
    holdYtDlp();
    // A link that differs from the cloned one and would otherwise be offered, so the hidden offer
    // below is due to the running clone.
    QGuiApplication::clipboard()->setText(u"https://example.org/other"_s);
    showSheet();
    startClone();
    EXPECT_FALSE(view.linkField()->isEnabled());
    EXPECT_FALSE(view.linkRow()->clearButton()->isVisible());
    EXPECT_FALSE(view.clipboardOffer()->isVisible());
    EXPECT_TRUE(view.cancelButton()->isVisible());
    EXPECT_FALSE(view.closeButton()->isVisible());
    EXPECT_FALSE(view.cloneButton()->isVisible());
    EXPECT_TRUE(view.progress()->isVisible());
    EXPECT_EQ(marks(view), (QList<Mark> {Mark::working, Mark::waiting, Mark::waiting, Mark::waiting}));

    // Closing the window leaves the clone running; opened again, it shows the clone.
    view.close();
    EXPECT_TRUE(reel.isRunning());
    showSheet();
    EXPECT_TRUE(view.cancelButton()->isVisible());
    EXPECT_TRUE(view.progress()->isVisible());

    // With the gate open, yt-dlp delivers the movie and the remaining stages run against the fake
    // relay. The sheet closes itself on success, so its disappearance is the sign to wait for.
    letGo();
    ASSERT_TRUE(waitFor([&] { return !view.isVisible(); })) << error().toStdString();
    EXPECT_EQ(reel.stage(), Stage::done);
    EXPECT_EQ(projects().size(), 1);

    // Opened again: the link is kept and four finished rows show until the next clone.
    showSheet();
    EXPECT_EQ(view.linkField()->text(), kLink);
    EXPECT_EQ(marks(view), (QList<Mark> {Mark::passed, Mark::passed, Mark::passed, Mark::passed}));
    EXPECT_TRUE(view.cloneButton()->isVisible());
}

TEST_F(CloneSheetTest, CancelGoesBackToIdleWithNothingShown)
{
    holdYtDlp();
    showSheet();
    startClone();
    // yt-dlp is still waiting at its gate here. The checks follow without a wait, so cancelling
    // must take effect within the click and not when the process ends.
    QTest::mouseClick(view.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(reel.isRunning());
    EXPECT_FALSE(view.progress()->isVisible());
    EXPECT_FALSE(view.errorLine()->isVisible());
    EXPECT_FALSE(view.cancelButton()->isVisible());
    EXPECT_TRUE(view.cloneButton()->isVisible());
    // A cancel is not a failure: the button returns to its first label, not to "Try Again".
    EXPECT_EQ(view.cloneButton()->text(), u"Clone Reel"_s);
    EXPECT_TRUE(view.cloneButton()->isEnabled());
    EXPECT_TRUE(view.linkField()->isEnabled());
    EXPECT_TRUE(view.isVisible());
}

TEST_F(CloneSheetTest, EscapeCancelsARunningCloneAndOtherwiseClosesTheWindow)
{
    holdYtDlp();
    showSheet();
    startClone();
    // The first Escape is used up by the cancel and leaves the sheet open; with nothing running,
    // the second one closes it.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(reel.isRunning());
    EXPECT_TRUE(view.isVisible());
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(CloneSheetTest, AFailedStageShowsItsCrossTheErrorAndTryAgainWhichClonesAfresh)
{
    // An empty field in a row means that this part works as usual, so each row breaks one stage.
    // The marks follow from it: stages before the broken one have passed, and those after it are
    // still waiting.
    const struct
    {
        const char *what;
        QString ytDlp;
        HttpAnswer analysis;
        QByteArray draft;
        QList<Mark> marks;
    } cases[] = {
        {"the download",
         u"echo 'ERROR: This reel is private' >&2\nexit 1"_s,
         {},
         {},
         {Mark::failed, Mark::waiting, Mark::waiting, Mark::waiting}},
        {"the analysis",
         {},
         HttpAnswer::json(500, R"({"error":"busy"})"),
         {},
         {Mark::passed, Mark::failed, Mark::waiting, Mark::waiting}},
        {"the drafting",
         {},
         {},
         R"({"content":[{"type":"text","text":"No."}]})",
         {Mark::passed, Mark::passed, Mark::failed, Mark::waiting}},
    };
    showSheet();
    for (const auto &row : cases) {
        if (row.ytDlp.isEmpty())
            fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
        else
            ytDlpScript(row.ytDlp);
        // An empty body marks a row without an analysis answer of its own, which then gets the
        // good reply.
        const HttpAnswer analysisAnswer = row.analysis.body.isEmpty()
            ? HttpAnswer::json(200, clonefixture::generateReply(analysis))
            : row.analysis;
        const QByteArray draftAnswer = row.draft.isEmpty() ? draft : row.draft;
        // Captured by value, because the relay keeps answering after this loop pass has ended and
        // its local answers are gone.
        relay().answerWith([=](const HttpRequest &request) {
            return clonefixture::isDraft(request) ? HttpAnswer::json(200, draftAnswer) : analysisAnswer;
        });
        // From the second row on, the button pressed here reads "Try Again", so the loop also
        // covers a failed clone followed by another.
        startClone();
        ASSERT_TRUE(waitFor([&] { return !reel.isRunning(); })) << row.what;
        EXPECT_TRUE(view.isVisible()) << row.what;
        EXPECT_EQ(marks(view), row.marks) << row.what;
        EXPECT_TRUE(view.errorLine()->isVisible()) << row.what;
        EXPECT_EQ(view.errorLine()->text(), error()) << row.what;
        EXPECT_EQ(view.cloneButton()->text(), u"Try Again"_s) << row.what;
        EXPECT_TRUE(view.cloneButton()->isEnabled()) << row.what;
        EXPECT_TRUE(view.linkField()->isEnabled()) << row.what;
        EXPECT_FALSE(view.linkField()->hasSelectedText()) << row.what << ": the link is not left selected";
    }

    // The relay still holds the last row's unusable draft, so both the download and the answers
    // are put right before the retry.
    fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
    relay().answerWith([this](const HttpRequest &request) {
        return HttpAnswer::json(
            200, clonefixture::isDraft(request) ? draft : clonefixture::generateReply(analysis));
    });
    // Pressed without entering the link again: the one left in the field by the failed clone is
    // used.
    QTest::mouseClick(view.cloneButton(), Qt::LeftButton);
    EXPECT_FALSE(view.errorLine()->isVisible()) << "a fresh clone starts without the old error";
    ASSERT_TRUE(waitFor([&] { return !view.isVisible(); })) << error().toStdString();
    EXPECT_EQ(reel.stage(), Stage::done);
}

TEST_F(CloneSheetTest, ACloneStartedElsewhereShowsAsRunning)
{
    holdYtDlp();
    showSheet();
    view.linkField()->setText(u"https://example.org/mine"_s);
    // The outer optional tells whether the clone has ended, the inner one whether it made a
    // project. The wait below looks at the outer one and the last check at the inner one.
    std::optional<std::optional<QUrl>> made;
    auto other
        = [](ReelCloner &cloner, AppState &state, std::optional<std::optional<QUrl>> &out) -> QCoro::Task<> {
        out = co_await cloner.clone(kLink, std::nullopt, state);
    };
    // A QCoro task runs at once up to its first suspension, so the clone is under way when this
    // returns and the sheet can be checked without waiting. The coroutine holds references to the
    // locals here, so the test has to wait for its end.
    Async::detach(other(reel, state, made));
    EXPECT_TRUE(view.cancelButton()->isVisible());
    EXPECT_FALSE(view.cloneButton()->isVisible());
    EXPECT_FALSE(view.linkField()->isEnabled());
    // The sheet shows the other clone as running but keeps the user's own link instead of
    // replacing it with the one being cloned.
    EXPECT_EQ(view.linkField()->text(), u"https://example.org/mine"_s);
    view.start();
    EXPECT_FALSE(error().contains(u"already"_s)) << "the sheet does not ask while a clone runs";
    letGo();
    ASSERT_TRUE(waitFor([&] { return made.has_value(); }));
    EXPECT_TRUE(*made);
}

} // namespace
