#pragma once

// The subtitle sidebar: the caption bars of one subtitles track beside the viewer, 320 wide on a
// near-black ground. A header names the count and how to use the list (or that the track is
// locked); below it either the empty state or the bar list.
//
// Invariants
// - The sidebar changes nothing itself: the words, seeking, selecting, merging, splitting and
//   deleting all go through the caption commands, which check the lock and register the steps.
// - The list follows the editor state row by row (SubtitleBarModel): a playhead tick repaints at
//   most the rows whose active state changed, a keystroke one row; it is never rebuilt.
// - The list's selection mirrors the selected caption bar; the person's choice of a row selects
//   that bar, and clearing the choice clears the selected bar.
// - Bars are kept in view, centred: when the sidebar appears, the selected bar, else the one
//   under the playhead; when the playhead enters another bar, only while playing with no field
//   focused; when a bar is selected anywhere, always.
// - On a locked track the fields and bar menus are disabled and the context menu offers only
//   "Seek here"; seeking and selecting still work.
//
// Threads: main thread.

#include <QUuid>
#include <QWidget>

#include <optional>

class AppState;
class BarListView;
class BarRowDelegate;
class NoteEdit;
class QLabel;
class QMenu;
class QStackedLayout;
class SubtitleBarModel;

class SubtitleSidebar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 320;

    SubtitleSidebar(AppState &state, const QUuid &trackID, QWidget *parent = nullptr);

    BarListView *list() const { return m_list; }
    SubtitleBarModel *model() const { return m_model; }
    QString hint() const;
    // The empty state's message, when the empty state shows.
    std::optional<QString> emptyMessage() const;

    // The row's actions, as its time button, field and menus run them.
    void seekTo(int row);
    // Opens the row's words field and gives it the focus; none on a locked track.
    NoteEdit *editRow(int row);
    NoteEdit *field() const;
    // The row's menus, made afresh and not shown; the caller owns them.
    QMenu *barMenu(int row);
    QMenu *contextMenu(int row);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *header();
    QWidget *emptyState();
    BarListView *barList();
    void refreshHeader();
    void followSelection();
    void activeBarChanged();
    void rowChosen();
    void centre(int row);
    bool pressed(const QPoint &at);
    void popUp(QMenu *menu, const QPoint &globalAt);

    AppState &m_state;
    QUuid m_trackID;
    SubtitleBarModel *m_model;
    BarRowDelegate *m_delegate = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_empty = nullptr;
    BarListView *m_list = nullptr;
    QStackedLayout *m_stack = nullptr;
    bool m_syncing = false;
    bool m_appeared = false;
};
