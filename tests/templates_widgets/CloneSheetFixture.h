#pragma once

// The Clone Reel sheet over the reel-clone fixture's program (a workspace, a token, the fake relay)
// with a yt-dlp that waits until the test lets it go: it blocks before bringing the reel until the
// gate file exists, so a test sees every moment of a running clone. The gate opens as the test ends,
// however it ends, and a yt-dlp whose test folder is gone gives up: none waits for a gate that
// cannot open any more.

#include "Caught.h"
#include "templates/ReelCloneFixture.h"
#include "templates/widgets/CloneReelView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

struct CloneSheetTest : clonefixture::ReelCloneTest
{
    CloneReelView view {state};
    QString gate = temporary.filePath(QStringLiteral("go"));

    // Shows the sheet and waits for its tool lookup to answer and for the notice it shows to be
    // laid out: a click goes to what stands at its point, as a person's would, and the answer's
    // layout is still a posted event when the signal arrives.
    void showSheet()
    {
        QSignalSpy checked(&view, &CloneReelView::toolsChecked);
        view.show();
        ASSERT_TRUE(caught(checked));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    void TearDown() override
    {
        letGo();
        clonefixture::ReelCloneTest::TearDown();
    }

    void checkToolsAgain()
    {
        QSignalSpy checked(&view, &CloneReelView::toolsChecked);
        view.checkTools();
        ASSERT_TRUE(caught(checked));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    void holdYtDlp()
    {
        ytDlpScript(QStringLiteral("while [ ! -e '%1' ]; do [ -d '%2' ] || exit 1; sleep 0.05; done\n"
                                   "cp '%3' \"$dir/reel.mp4\"\n"
                                   "printf '%s\\n' '{\"title\":\"Dog walk day\",\"duration\":4}'")
                        .arg(gate, temporary.path(), fixtures::media(QStringLiteral("portrait.mp4"))));
    }
    void letGo() { fixtures::writeAll(gate, "go"); }

    // Types the link and presses "Clone Reel"; the clone is running once this returns.
    void startClone(const QString &link = clonefixture::kLink)
    {
        view.linkField()->setText(link);
        ASSERT_TRUE(view.cloneButton()->isEnabled());
        QTest::mouseClick(view.cloneButton(), Qt::LeftButton);
        ASSERT_TRUE(reel.isRunning());
    }

    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 120000); }
};
