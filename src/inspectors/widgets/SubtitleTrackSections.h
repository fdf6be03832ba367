#pragma once

// The track panel's sections for a subtitles track: "Subtitles" (the lock, "Visible" and the
// counts), "Style" (the style pop-up over the caption style store, a preview and the way to the
// styles in Settings), "Position" (top, middle or bottom, and how far from the bottom),
// "Transcript" (re-split or regenerate the bars, or the progress of a running transcription) and
// "Arrange". Every control calls one editor command.
//
// Invariants
// - showTrack() updates the controls in place and never calls a command; it makes and destroys
//   no widget, so a "From bottom" drag survives the live changes it makes.
// - The lock disables "Style", "Position" and the transcript buttons as wholes; the lock row,
//   "Visible" and "Arrange" stay usable.
// - A subtitles track without subtitle data shows 0 bars, 0 words, the bottom position at 20%.
// - The "From bottom" slider sends live values with the position shown and releases through
//   TrackPanelActions.h; a gesture still open when the sections are pointed at another track or
//   go away is ended first.
//
// Threads: main thread.

#include <QUuid>
#include <QWidget>

class AppState;
class ArrangeSection;
class DetailRow;
class LabeledSlider;
class LockToggle;
class QPushButton;
class SegmentedPicker;
class SidebarSection;
class StyleThumbnail;
class StyledPopUpButton;
namespace kit {
class SwitchRow;
}
class TranscriptionProgress;
struct Track;

class SubtitleTrackSections : public QWidget
{
    Q_OBJECT

public:
    explicit SubtitleTrackSections(AppState &state, QWidget *parent = nullptr);
    ~SubtitleTrackSections() override;

    void showTrack(const Track &track);
    void endGestures();

    LabeledSlider *fromBottom() const { return m_fromBottom; }
    SegmentedPicker *positionPicker() const { return m_position; }
    StyledPopUpButton *stylePopUp() const { return m_stylePopUp; }

private:
    QWidget *subtitlesSection();
    QWidget *styleSection();
    QWidget *positionSection();
    QWidget *transcriptSection();
    void showStyles(const Track &track, const QString &sample);
    void choosePosition(int position);

    AppState &m_state;
    QUuid m_trackID;
    LockToggle *m_lock = nullptr;
    kit::SwitchRow *m_visible = nullptr;
    DetailRow *m_bars = nullptr;
    DetailRow *m_words = nullptr;
    DetailRow *m_endsAt = nullptr;
    SidebarSection *m_style = nullptr;
    StyledPopUpButton *m_stylePopUp = nullptr;
    StyleThumbnail *m_preview = nullptr;
    SidebarSection *m_placement = nullptr;
    SegmentedPicker *m_position = nullptr;
    QWidget *m_offsetBlock = nullptr;
    LabeledSlider *m_fromBottom = nullptr;
    TranscriptionProgress *m_progress = nullptr;
    QWidget *m_buttons = nullptr;
    QPushButton *m_resplit = nullptr;
    QPushButton *m_regenerate = nullptr;
    ArrangeSection *m_arrange = nullptr;
};
