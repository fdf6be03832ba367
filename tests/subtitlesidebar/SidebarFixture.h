#pragma once

// The subtitle sidebar over a real editor state, in a shown, active window beside a button that
// takes the focus away, as a click elsewhere does.

#include "SidebarSession.h"
#include "fixtures/EditorFixture.h"
#include "kit/widgets/controls/NoteEdit.h"
#include "media/Preview.h"
#include "subtitles/widgets/BarListView.h"
#include "subtitles/widgets/BarRowLayout.h"
#include "subtitles/widgets/SubtitleBarModel.h"
#include "subtitles/widgets/SubtitleSidebar.h"
#include "viewer/PlayerController.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <QPointer>

struct SidebarTest : EditorTestOf<SidebarSession>
{
    // Opens a project of one subtitles track of `bars` and shows its sidebar, in place of the one
    // shown before.
    void show(QList<CaptionBar> bars, bool locked = false)
    {
        Track track = make::subtitles(QStringLiteral("Captions"), std::move(bars));
        track.isLocked = locked;
        delete sidebar;
        open(make::project({track}));
        trackID = track.id;
        if (!window.layout()) {
            auto *layout = new QHBoxLayout(&window);
            elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
            layout->addWidget(elsewhere);
        }
        sidebar = new SubtitleSidebar(state, trackID);
        window.layout()->addWidget(sidebar);
        if (window.isVisible())
            return;
        window.resize(500, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Many bars of one second each, the nth reading "Bar n".
    static QList<CaptionBar> secondBars(int count)
    {
        QList<CaptionBar> bars;
        for (int i = 0; i < count; ++i)
            bars.append(make::bar(i, i + 1, QStringLiteral("Bar %1").arg(i)));
        return bars;
    }

    const QList<CaptionBar> &bars() const { return dataAt(0).bars; }
    BarListView &list() const { return *sidebar->list(); }
    QWidget *viewport() const { return list().viewport(); }
    BarRowLayout::Parts parts(int row) const
    {
        return BarRowLayout::parts(list().visualRect(sidebar->model()->index(row)));
    }
    void click(const QPoint &at) const { QTest::mouseClick(viewport(), Qt::LeftButton, {}, at); }

    // Whether the row lies wholly inside the list's visible part.
    bool inView(int row) const
    {
        return viewport()->rect().contains(list().visualRect(sidebar->model()->index(row)));
    }

    // Moves the playhead as the player's display tick does. Setting the playhead alone leaves the
    // player where it was, and its own tick, on a timer all along, would put the playhead back.
    void playTo(double time)
    {
        preview(state).player.seek(time);
        preview(state).tick();
    }

    static void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000));
    }

    QUuid trackID;
    QWidget window;
    QPointer<SubtitleSidebar> sidebar;
    QPushButton *elsewhere = nullptr;
};
