#pragma once

// The one bridge between the timeline view and the editor state. The host makes the view, hands it
// the state's player, asset store and caches, wires every callback of the view to the state's
// operation, and pushes the state's fields into the view.
//
// Invariants
// - Every callback reads the state when it runs; a state already gone makes it do nothing. A
//   commit or live volume change made from a project the state has since replaced wholesale
//   (opened, created, reset) is dropped, and such a replacement ends a drag still under way.
// - A change of a pushed field (project, vertical scroll, snapping, selection, caption bar, the
//   three recording fields, fit counter, zoom) schedules one push for the next turn of the event
//   loop, however many fields changed. The push runs its steps in a fixed order: project, vertical
//   scroll, snapping, selection, caption bar, recording, then fit or zoom. Equal values cause
//   nothing, so a zoom or scroll the view reported comes back equal and stops there.
// - The first push waits for the host's window to be exposed when the host shows before it: the
//   window of a large project shows at once, blank where the timeline will be, and its clips are
//   laid out on the next turn. A hidden host pushes on the next turn as for any change.
// - Each change of the fit counter is answered by one fit; a request made before the host
//   existed is not.
// - The push that shows a project replaced wholesale (opened, created, reset) has the poster and
//   peak caches forget the media the new one does not use; the memory the closed one freed goes
//   back to the system once the project rests (DocumentState).
// - Recording peaks reach the view only when their number changed, and only the added ones are
//   handed over: the take is never copied whole on an update.
// - The view takes the keyboard focus when shown and whenever its window becomes active, unless
//   something is being typed into elsewhere (responderIsIdle).
//
// The vertical scroll bar (TimelineScrollBar.h) stands in a gutter of its own right of the view
// while rows are hidden.
//
// Threads: main thread, like the state and the view.

#include "TimelineView.h"
#include "editor/state/StatePointer.h"

#include <QPointer>
#include <QWidget>

class AppState;
class QWindow;
class TimelineScrollBar;

class TimelineHost : public QWidget
{
    Q_OBJECT

public:
    explicit TimelineHost(AppState &state, QWidget *parent = nullptr);
    ~TimelineHost() override;

    TimelineView &view() const { return *m_view; }
    TimelineScrollBar &scrollBar() const { return *m_scrollBar; }
    // The fit counter's value last answered.
    qint64 lastFit() const { return m_lastFit; }

    // Pushes the state's fields into the view now; changes of them call it once per loop turn.
    void push();

    // Whether `focus`, the widget holding the keyboard focus in `window`, may give way to the
    // timeline: nothing, the window itself or a button may; a line edit, text edit or spin box
    // may not; any other widget only when its class name contains "Button".
    static bool responderIsIdle(const QWidget *focus, const QWidget *window);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The column right of the view that holds the scroll bar.
    QWidget *makeGutter();
    void wireCallbacks();
    void wireCaptionCallbacks();
    void followState();
    void schedulePush();
    // Whether a push must wait: the host shows in a window not exposed yet.
    bool awaitsExposure() const;
    void watchExposure(QWindow *window);
    void pushRecording();
    // After a project was replaced wholesale: the caches let go of the media it no longer uses.
    void forgetClosedMedia();
    void claimFocus();
    // The state when a callback may act on it: present, and still on the project last pushed.
    AppState *currentState() const;

    StatePointer m_state;
    TimelineView *m_view;
    TimelineScrollBar *m_scrollBar;
    qint64 m_lastFit = 0;
    quint64 m_session = 0;
    bool m_pushPending = false;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QWindow> m_exposedWindow;
    bool m_windowExposed = false;
    bool m_pushed = false;
    // Set by the push that shows a new project; the paint after it says so in the log.
    bool m_announceShown = false;
};
