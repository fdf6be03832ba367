#pragma once

// The toolbar's title: the project's name field over the line that says where its changes stand
// ("Edited", "Saving…", "In workspace"; windowSubtitle()), so the window shows its state where a
// person looks for it even when no title bar does. The line hides while there is nothing to say.
//
// Threads: main thread.

#include <QWidget>

class AppState;
class QLabel;

class ProjectTitle : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectTitle(AppState &state, QWidget *parent = nullptr);

private:
    void showSubtitle();

    AppState &m_state;
    QLabel *m_subtitle;
};
