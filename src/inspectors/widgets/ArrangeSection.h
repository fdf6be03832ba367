#pragma once

// The track panel's "Arrange" section, alike for every kind: "Up" and "Down", which move the shown
// track one place as one "Reorder Tracks" step, the media tracks' "Video above" and "Audio below",
// which add a track directly above or below it (the editor then makes the new track active), and
// the delete button under the kind's own title. The lock never disables it. Main thread.

#include "kit/widgets/SidebarSection.h"

#include <QUuid>

class AppState;
class QPushButton;
struct ArrangeRows;
struct Track;

class ArrangeSection : public SidebarSection
{
    Q_OBJECT

public:
    struct Options
    {
        QString deleteTitle;
        // Media tracks: "Video above" and "Audio below", and no delete on the project's only
        // track. Elsewhere the editor refuses that delete with its message.
        bool media = false;
    };

    ArrangeSection(AppState &state, Options options, QWidget *parent = nullptr);

    void showTrack(const Track &track, const ArrangeRows &rows);

private:
    QPushButton *button(const QString &symbol, const QString &title);
    void addBeside(int after);

    AppState &m_state;
    Options m_options;
    QUuid m_trackID;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_delete;
};
