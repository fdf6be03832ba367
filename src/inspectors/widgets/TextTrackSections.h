#pragma once

// The track panel's sections for a text track: "Text" (the lock, "Visible", "Magnetic" with a
// caption naming the current mode, and the counts), "Add" (a text at the playhead) and "Arrange".
// Single texts are edited in the text inspector and the viewer, not here. Every control calls one
// editor command; showTrack() updates in place and never calls one. The lock disables "Magnetic"
// and "Add Text at Playhead" alone.
//
// Threads: main thread.

#include <QUuid>
#include <QWidget>

class AppState;
class ArrangeSection;
class DetailRow;
class LockToggle;
class QPushButton;
namespace kit {
class SwitchRow;
}
struct Track;

class TextTrackSections : public QWidget
{
    Q_OBJECT

public:
    explicit TextTrackSections(AppState &state, QWidget *parent = nullptr);

    void showTrack(const Track &track);

private:
    QWidget *textSection();
    QWidget *addSection();

    AppState &m_state;
    QUuid m_trackID;
    LockToggle *m_lock = nullptr;
    kit::SwitchRow *m_visible = nullptr;
    kit::SwitchRow *m_magnetic = nullptr;
    DetailRow *m_texts = nullptr;
    DetailRow *m_endsAt = nullptr;
    QPushButton *m_add = nullptr;
    ArrangeSection *m_arrange = nullptr;
};
