#pragma once

// The pane left of the viewer that shows the editor's active track and changes it: a header (the
// kind's icon, the editable name, a close button) over the sections of the track's kind, on a
// 236-wide scroll area of 10 % white.
//
// Invariants
// - One panel follows the active track: every change of the fields it reads (the project, the
//   active track, the transcription's track and status, the caption style store) hands it the
//   track's current value. Values update in place; the kind's sections are made anew only when
//   the kind changes. So a focused name field, its text and a slider drag survive a playhead tick
//   or another track's edit.
// - The panel holds no project data: each control calls one editor command, which owns the step,
//   its name and any message. Its own state is the name being typed (NameDraft.h): Return and
//   leaving the field commit it, once between them.
// - No gesture outlives the track it was for: sections pointed at another track, swapped or
//   destroyed end their sliders' gestures first.
// - Without an active track the panel keeps what it showed; the window does not show it then.
//
// Threads: main thread. The state outlives the panel.

#include "inspectors/NameDraft.h"
#include "model/project/Track.h"

#include <QScrollArea>

#include <optional>

class AppState;
class MediaTrackSections;
class QLabel;
class QLineEdit;
class QPushButton;
class SubtitleTrackSections;
class TextTrackSections;

class TrackPanel : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int paneWidth = 236;

    explicit TrackPanel(AppState &state, QWidget *parent = nullptr);
    ~TrackPanel() override;

    // Shows this value of a track.
    void showTrack(const Track &track);

    QLineEdit *nameField() const { return m_name; }
    QLabel *kindIcon() const { return m_kindIcon; }
    // The sections shown now, by kind; none but one is present.
    MediaTrackSections *media() const;
    SubtitleTrackSections *subtitles() const;
    TextTrackSections *texts() const;
    QWidget *sections() const { return m_sections; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *header();
    void refresh();
    void build(TrackKind kind);
    void showSections(const Track &track);
    void endGestures();
    void commitName();

    AppState &m_state;
    std::optional<Track> m_track;
    NameDraft m_draft;
    QLabel *m_kindIcon = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_close = nullptr;
    QWidget *m_page = nullptr;
    QWidget *m_sections = nullptr;
};
