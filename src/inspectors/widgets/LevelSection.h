#pragma once

// The "Level" section: the clip's volume slider (one to one, snapping to 1 inside 0.95...1.05,
// narrowed to single precision for the editor's live audio edit), the note pointing at the
// timeline's level line and "Detach Audio" for a clip with sound of its own, and the track's note
// when its mute or level acts on top. Every control calls one editor command. Main thread.

#include "kit/widgets/SidebarSection.h"

class AppState;
class LabeledSlider;
class QLabel;
class QPushButton;
struct Clip;
struct Track;

class LevelSection : public SidebarSection
{
    Q_OBJECT

public:
    LevelSection(AppState &state, QWidget *parent = nullptr);

    void showClip(const Clip &clip, const Track &track);

    LabeledSlider *volume() const { return m_volume; }

private:
    AppState &m_state;
    LabeledSlider *m_volume;
    QLabel *m_timelineNote;
    QPushButton *m_detach;
    QLabel *m_trackNote;
};
