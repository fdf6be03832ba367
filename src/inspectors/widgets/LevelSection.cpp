/*
 * Shows and edits the selected clip's sound level. The constructor builds all the rows once, and
 * showClip() then fills them and hides those that do not apply. The slider and "Detach Audio" call
 * commands that are given no clip id and so act on the selection; the clip passed to showClip()
 * therefore has to be the selected one.
 */
#include "LevelSection.h"

#include "PaneParts.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/InspectorRows.h"
#include "inspectors/SliderMaps.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/text/Labels.h"
#include "media/clips/ClipCommands.h"

#include <QLabel>
#include <QPushButton>

LevelSection::LevelSection(AppState &state, QWidget *parent)
    : SidebarSection(QStringLiteral("Level"), parent)
    , m_state(state)
{
    // Each change goes to the editor with the slider's `editing` flag, narrowed to float.
    m_volume = new LabeledSlider(
        {QStringLiteral("Clip volume"), VolumeSlider::lower, VolumeSlider::upper, VolumeSlider::toSlider,
         VolumeSlider::fromSlider,
         [this](double value, bool editing) { setSelectedClipVolume(m_state, float(value), editing); }},
        this);
    addRow(m_volume);
    m_timelineNote
        = kit::makeNote(QStringLiteral("Drag the level line on the clip in the timeline to change it there."),
                        kit::TextRole::caption, kit::Colour::textTertiary, this);
    addRow(m_timelineNote);
    m_detach
        = PaneParts::smallButton(QStringLiteral("waveform.badge.plus"), QStringLiteral("Detach Audio"), this);
    m_detach->setToolTip(
        QStringLiteral("Copy this clip's sound onto a new audio track and silence it here (Ctrl+Shift+D)"));
    connect(m_detach, &QPushButton::clicked, this, [this] { showRefusal(m_state, detachAudio(m_state)); });
    addRow(m_detach, Qt::AlignLeft);
    m_trackNote = kit::makeNote({}, kit::TextRole::caption, kit::Colour::textSecondary, this);
    m_trackNote->setObjectName(QStringLiteral("TrackNote"));
    addRow(m_trackNote);
}

void LevelSection::showClip(const Clip &clip, const Track &track)
{
    // Whether there is sound is asked of the selection, not of `clip`, which is why the two must
    // agree.
    const LevelRows rows = levelRows(clip, track, selectedClipHasAudio(m_state));
    m_volume->setValue(double(clip.volume), rows.display);
    m_timelineNote->setVisible(rows.timelineNote);
    m_detach->setVisible(rows.detachAudio);
    m_trackNote->setVisible(rows.trackNote.has_value());
    // Emptied when there is no note, so the hidden label keeps no text from an earlier clip.
    m_trackNote->setText(rows.trackNote.value_or(QString()));
}
