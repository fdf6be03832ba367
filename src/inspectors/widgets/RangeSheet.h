#pragma once

// The "Edit range" sheet: which part of its file the clip that rangeEditClip names plays. It shows
// the file as a strip with a window over the piece, the first and last frame of the piece for a
// video, and where it plays; the user slides the window and confirms with "Done", which slips the
// clip as one "Edit Range" step, its place and length on the timeline kept. "Cancel" and Escape
// change nothing; Return is "Done" when it is enabled. Whatever closes the sheet leaves
// rangeEditClip empty.
//
// The sheet keeps only its view's values: the proposed start, a tick counter, and while it is on
// screen a listener on the thumbnail cache under an id of its own and a 0.3 s timer, each of which
// advances the tick (the timer is what brings waveform peaks, which have no notice). Every tick, and
// every change of the project, reads the clip, its file and its loaded form anew, so a clip removed
// meanwhile leaves only the title and the buttons, "Done" disabled. The listener and the timer
// start when the sheet shows and go when it hides. It is drawn as the kit's sheet (SheetFrame.h).
//
// Threads: main thread; the cache's listeners and the timer call on it.

#include "kit/widgets/sheets/SheetFrame.h"

#include <QTimer>
#include <QUuid>

#include <optional>

class AppState;
class FrameTile;
class QLabel;
class QPushButton;
class RangeStrip;

class RangeSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 620;
    static constexpr int loaderIntervalMs = 300;

    explicit RangeSheet(AppState &state, QWidget *parent = nullptr);
    ~RangeSheet() override;

    double start() const { return m_start; }
    qint64 tick() const { return m_tick; }
    // The key of the sheet's thumbnail listener while it is shown.
    const std::optional<QUuid> &listenerID() const { return m_listenerID; }
    bool isLoading() const { return m_loader.isActive(); }

    RangeStrip *strip() const { return m_strip; }
    FrameTile *firstFrame() const { return m_first; }
    FrameTile *lastFrame() const { return m_last; }
    QLabel *sentence() const { return m_sentence; }
    QLabel *plays() const { return m_plays; }
    QPushButton *doneButton() const { return m_done; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *body();
    QLayout *buttonRow();
    void setStart(double start);
    void advance();
    // Everything shown, from the live project, the caches and `m_start`.
    void refresh();
    void refreshFrames(const QUuid &assetID, double duration, double length, double aspect);
    void stopListening();

    AppState &m_state;
    double m_start = 0;
    qint64 m_tick = 0;
    std::optional<QUuid> m_listenerID;
    QTimer m_loader;
    QWidget *m_body = nullptr;
    QLabel *m_sentence = nullptr;
    QWidget *m_frames = nullptr;
    FrameTile *m_first = nullptr;
    FrameTile *m_last = nullptr;
    RangeStrip *m_strip = nullptr;
    QLabel *m_plays = nullptr;
    QPushButton *m_done = nullptr;
};
