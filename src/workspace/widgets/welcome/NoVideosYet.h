#pragma once

// What the projects pane shows for a workspace without videos: the film tile, "No videos yet", a
// line on how to start, and "Create Video" (which Return activates) beside "Clone Reel". There is
// no heading. Main thread; "Create Video" sets the New Video sheet's flag, "Clone Reel" calls the
// clone-reel seam.

#include <QWidget>

class AppState;
class QPushButton;

class NoVideosYet : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the view.
    explicit NoVideosYet(AppState &state, QWidget *parent = nullptr);

    QPushButton *createButton() const { return m_create; }
    QPushButton *cloneButton() const { return m_clone; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeTile();

    AppState &m_state;
    QPushButton *m_create;
    QPushButton *m_clone;
};
