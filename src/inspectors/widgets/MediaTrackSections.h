#pragma once

// The track panel's sections for a video or an audio track: "Track" (the lock, "Magnetic", and
// "Visible" with the opacity slider on video or ducking on audio), "Sound" (mute, solo and the
// level slider), "Subtitles" (generating them from the track's sound, or the progress of the
// transcription running on it), "Contents" and "Arrange". Every control calls one editor command.
//
// Invariants
// - showTrack() updates the controls in place and never calls a command, so a drag survives the
//   live changes it makes and every other edit; it makes and destroys no widget.
// - The level slider snaps to 1 inside 0.95...1.05; both sliders send live values while dragged
//   and release through TrackPanelActions.h. A gesture still open when the sections are pointed at
//   another track or go away is ended first.
// - The lock disables "Magnetic" alone; a muted track's level and a hidden track's opacity are
//   disabled and dimmed.
//
// Threads: main thread.

#include "model/Result.h"

#include <QUuid>
#include <QWidget>

class AppState;
class ArrangeSection;
class DetailRow;
class LabeledSlider;
class LockToggle;
class QLabel;
class QPushButton;
namespace kit {
class SwitchRow;
}
class TranscriptionProgress;
struct Track;

class MediaTrackSections : public QWidget
{
    Q_OBJECT

public:
    explicit MediaTrackSections(AppState &state, QWidget *parent = nullptr);
    ~MediaTrackSections() override;

    void showTrack(const Track &track);
    void endGestures();

    LabeledSlider *level() const { return m_level; }
    LabeledSlider *opacity() const { return m_opacity; }

private:
    QWidget *trackSection();
    QWidget *soundSection();
    QWidget *subtitlesSection();
    QWidget *contentsSection();
    kit::SwitchRow *toggle(const QString &title, const QString &caption,
                           Result<void> (*command)(AppState &, const QUuid &, bool));

    AppState &m_state;
    QUuid m_trackID;
    LockToggle *m_lock = nullptr;
    kit::SwitchRow *m_magnetic = nullptr;
    kit::SwitchRow *m_visible = nullptr;
    QWidget *m_opacityBlock = nullptr;
    LabeledSlider *m_opacity = nullptr;
    kit::SwitchRow *m_ducks = nullptr;
    kit::SwitchRow *m_muted = nullptr;
    kit::SwitchRow *m_solo = nullptr;
    LabeledSlider *m_level = nullptr;
    TranscriptionProgress *m_progress = nullptr;
    QWidget *m_generateBlock = nullptr;
    QPushButton *m_generate = nullptr;
    QLabel *m_noClipsNote = nullptr;
    DetailRow *m_clips = nullptr;
    DetailRow *m_endsAt = nullptr;
    DetailRow *m_position = nullptr;
    ArrangeSection *m_arrange = nullptr;
};
