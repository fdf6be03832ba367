#pragma once

// The canvas ratio control laid over the viewer's top-trailing corner. Closed, a pill with the
// project's canvas; clicked, it unfolds into one button per canvas (9:16, 16:9, 1:1, 4:5) and a
// close button. A click on the current canvas only folds it; a click on another folds it and asks
// "Change the canvas to …?" through the dialog service, and "Change to …" commits the canvas as
// one undo step (setAspect).
//
// Open means the editor's ratioMenuOpen, so the key handling can fold it too. The control follows
// it in motion (UnfoldMotion.h): unfolding, the pill widens with a spring and the current canvas
// slides to its place in the row, while the other canvases grow from 0.6 of their size about their
// trailing edge and fade in with the close button; folding, they fade out as the pill narrows (its
// host keeps the trailing edge in place). The buttons that are going away take no
// clicks, and a change of mind turns the motion round from where it is. While open, and only
// then, an application event filter watches left and right presses: one whose position in its own
// window lies outside the control's frame in its window folds the control on the next turn of the
// loop, and every press goes on to its target unchanged. The question is asked without blocking the
// loop; while it is up the control ignores clicks, and the answer is applied even if the control
// is gone by then.
//
// Threads: main thread.

#include "UnfoldMotion.h"
#include "model/project/AspectPreset.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppState;
class QAbstractButton;
class RatioCloseButton;
class RatioOption;

class RatioToggle : public QWidget
{
    Q_OBJECT

public:
    explicit RatioToggle(AppState &state, QWidget *parent = nullptr);

    QAbstractButton *optionButton(AspectPreset aspect) const;
    QAbstractButton *closeButton() const;
    // The canvas waiting for the answer to its question; none while no question is up.
    std::optional<AspectPreset> pending() const { return m_pending; }
    // The control's rectangle in its window, which outside clicks are compared with.
    QRect frameInWindow() const;
    // How far the drawing has unfolded, which its size and its buttons' looks follow.
    UnfoldMotion &motion() { return m_motion; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the buttons sit unfolded, from the left edge, and the unfolded width.
    struct Row
    {
        QList<int> optionX;
        int closeX = 0;
        int width = 0;
        int height = 0;
    };
    Row unfoldedRow() const;
    int foldedWidth() const;
    void optionClicked(AspectPreset aspect);
    void close();
    void follow();
    // Sizes the control and places and draws its buttons for the motion's openness.
    void arrange();
    void watchClicksOutside();
    void stopWatching();
    static QCoro::Task<> ask(QPointer<RatioToggle> toggle, AppState &state, AspectPreset aspect);

    AppState &m_state;
    UnfoldMotion m_motion;
    QList<RatioOption *> m_options;
    RatioCloseButton *m_close = nullptr;
    std::optional<AspectPreset> m_pending;
    QPointer<QObject> m_clickMonitor;
};
