#pragma once

// The welcome window's main pane while a workspace is open: NoVideosYet alone while the workspace
// has no videos, else the "Videos" heading over the scrolling project grid. It switches as soon
// as the editor state's project list changes. Main thread.

#include <QDateTime>
#include <QWidget>

#include <functional>

class AppState;
class NoVideosYet;
class ProjectGrid;
class QStackedLayout;

class ProjectsPane : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the pane. `now` gives the moment the cards' ages are counted from.
    explicit ProjectsPane(AppState &state, std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    NoVideosYet *noVideosYet() const { return m_empty; }
    ProjectGrid *grid() const { return m_grid; }
    // NoVideosYet or the column of heading and grid, whichever shows.
    QWidget *content() const;
    bool showsHeading() const;

private:
    void follow();

    AppState &m_state;
    QStackedLayout *m_stack;
    NoVideosYet *m_empty;
    QWidget *m_videos;
    ProjectGrid *m_grid;
};
