/*
 * Builds the track panel's controls once and keeps them tied to whichever track was shown last.
 * Data comes in through showTrack(), which works out the row states with mediaTrackRows() and
 * pushes them, with the track's own fields, into the existing widgets. Control goes out through
 * callbacks that read m_trackID when they fire, so one set of widgets serves track after track
 * without being reconnected. That makes the order inside showTrack() matter: open slider gestures
 * have to end while m_trackID still names the track they began on.
 */
#include "MediaTrackSections.h"

#include "ArrangeSection.h"
#include "LockToggle.h"
#include "PaneParts.h"
#include "TranscriptionProgress.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/SliderMaps.h"
#include "inspectors/TrackPanelActions.h"
#include "inspectors/TrackPanelRows.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/SwitchRow.h"
#include "kit/widgets/text/Labels.h"
#include "subtitles/SubtitleCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Identity map for the opacity slider, which needs one function for each direction: the track's
// opacity is already on the slider's 0 to 1 scale, so 0.5 stays 0.5. The level slider passes real
// conversions in the same two places.
double same(double value)
{
    return value;
}

// A column of rows `spacing` apart, without margins.
QVBoxLayout *column(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

MediaTrackSections::MediaTrackSections(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("MediaTrackSections"));
    QVBoxLayout *layout = PaneParts::sectionColumn(this);
    layout->addWidget(trackSection());
    layout->addWidget(soundSection());
    layout->addWidget(subtitlesSection());
    layout->addWidget(contentsSection());
    m_arrange = new ArrangeSection(state, {QStringLiteral("Delete Track"), true}, this);
    layout->addWidget(m_arrange);
}

// The gestures end in the destructor body because the sliders, as descendants of this widget, are
// deleted only later by the QObject base, and the release callbacks still need m_state and
// m_trackID, which are gone once the members are destroyed.
MediaTrackSections::~MediaTrackSections()
{
    endGestures();
}

// Makes a switch that runs `command` on the current track and hands the result to showRefusal().
// `command` is a plain function pointer, so it takes a free function or a lambda without captures;
// such a lambda gets the state and the track id as arguments.
kit::SwitchRow *MediaTrackSections::toggle(const QString &title, const QString &caption,
                                           Result<void> (*command)(AppState &, const QUuid &, bool))
{
    auto *toggle = new kit::SwitchRow(title, this);
    toggle->setCaption(caption);
    // Captures `this` and not the id, so m_trackID is read at the moment of the flip. Since
    // `toggled` leads straight to a command, showTrack() keeps its rule of calling none only as
    // long as setChecked() does not emit it.
    connect(toggle, &kit::SwitchRow::toggled, this,
            [this, command](bool on) { showRefusal(m_state, command(m_state, m_trackID, on)); });
    return toggle;
}

QWidget *MediaTrackSections::trackSection()
{
    auto *section = new SidebarSection(QStringLiteral("Track"), this);
    m_lock = new LockToggle(m_state, section);
    section->addRow(m_lock);
    m_magnetic = toggle(QStringLiteral("Magnetic"), {}, setMagnetic);
    section->addRow(m_magnetic);
    // The switch says "visible" while the model stores "hidden", so the value is negated here and
    // again in showTrack(): switching on sends hidden = false.
    m_visible = toggle(
        QStringLiteral("Visible"),
        QStringLiteral(
            "Hidden picture is neither previewed nor exported. Its sound still plays; mute for that."),
        [](AppState &state, const QUuid &id, bool visible) -> Result<void> {
            // The leading `::` is needed, because a bare setHidden inside a member function would
            // find QWidget::setHidden. The refusal is shown here and an empty result returned, so
            // toggle() does not show it a second time.
            showRefusal(state, ::setHidden(state, id, !visible));
            return {};
        });
    section->addRow(m_visible);
    // The slider and its note share one container, so showTrack() can hide both with a single
    // call.
    m_opacityBlock = new QWidget(section);
    QVBoxLayout *block = column(m_opacityBlock, 2);
    m_opacity
        = new LabeledSlider({QStringLiteral("Opacity"), 0, 1, same, same,
                             [this](double value, bool editing) {
                                 // During a drag the values are sent live. The closing call comes
                                 // with `editing` false; its value goes unused, and the release
                                 // gets only the track.
                                 if (editing)
                                     showRefusal(m_state, setTrackOpacity(m_state, m_trackID, value, true));
                                 else
                                     releaseTrackOpacity(m_state, m_trackID);
                             }},
                            m_opacityBlock);
    block->addWidget(m_opacity);
    block->addWidget(kit::makeNote(QStringLiteral("Below 100% the tracks beneath show through."),
                                   kit::TextRole::caption, kit::Colour::textSecondary, m_opacityBlock));
    section->addRow(m_opacityBlock);
    m_ducks = toggle(QStringLiteral("Duck under other audio"),
                     QStringLiteral("Lowered while a non-ducking audio track, like a voiceover, plays."),
                     setDucks);
    section->addRow(m_ducks);
    return section;
}

QWidget *MediaTrackSections::soundSection()
{
    auto *section = new SidebarSection(QStringLiteral("Sound"), this);
    m_muted = toggle(QStringLiteral("Muted"), {}, setMuted);
    section->addRow(m_muted);
    m_solo = toggle(QStringLiteral("Solo"),
                    QStringLiteral("While any track is soloed, only soloed tracks are heard."), setSolo);
    section->addRow(m_solo);
    // Unlike opacity, the level needs a scale of its own: VolumeSlider supplies the two ends and
    // the maps in both directions. The callback follows the opacity slider's pattern, with the
    // value narrowed to float for the volume command.
    m_level = new LabeledSlider({QStringLiteral("Level"), VolumeSlider::lower, VolumeSlider::upper,
                                 VolumeSlider::toSlider, VolumeSlider::fromSlider,
                                 [this](double value, bool editing) {
                                     if (editing)
                                         showRefusal(m_state,
                                                     setTrackVolume(m_state, m_trackID, float(value), true));
                                     else
                                         releaseTrackVolume(m_state, m_trackID);
                                 }},
                                section);
    section->addRow(m_level);
    return section;
}

QWidget *MediaTrackSections::subtitlesSection()
{
    auto *section = new SidebarSection(QStringLiteral("Subtitles"), this);
    m_progress = new TranscriptionProgress(section);
    section->addRow(m_progress);
    m_generateBlock = new QWidget(section);
    QVBoxLayout *block = column(m_generateBlock, 8);
    m_generate = PaneParts::smallButton(QStringLiteral("captions.bubble"),
                                        QStringLiteral("Generate Subtitles…"), m_generateBlock);
    m_generate->setToolTip(QStringLiteral("Transcribe this track's sound into a new subtitles track"));
    connect(m_generate, &QPushButton::clicked, this,
            [this] { startSubtitles(m_state, m_trackID, std::nullopt); });
    block->addWidget(m_generate, 0, Qt::AlignLeft);
    m_noClipsNote = kit::makeNote(
        QStringLiteral("No clips with sound on this track yet. Drop a video or audio clip first."),
        kit::TextRole::caption, kit::Colour::textTertiary, m_generateBlock);
    block->addWidget(m_noClipsNote);
    block->addWidget(kit::makeNote(
        QStringLiteral("Lock this track afterwards if you want the bars to keep lining up with its sound."),
        kit::TextRole::caption, kit::Colour::textTertiary, m_generateBlock));
    section->addRow(m_generateBlock);
    return section;
}

QWidget *MediaTrackSections::contentsSection()
{
    auto *section = new SidebarSection(QStringLiteral("Contents"), this);
    m_clips = new DetailRow(QStringLiteral("Clips"), section);
    m_endsAt = new DetailRow(QStringLiteral("Ends at"), section);
    m_position = new DetailRow(QStringLiteral("Position"), section);
    for (DetailRow *row : {m_clips, m_endsAt, m_position})
        section->addRow(row);
    return section;
}

void MediaTrackSections::showTrack(const Track &track)
{
    // Has to come before the assignment below, since the release callbacks read m_trackID: if
    // opacity is being dragged on track A when B arrives, the release must go to A. A call for the
    // same track skips this, so a refresh caused by the drag does not cut the drag short. The
    // first call normally comes through here too, as m_trackID starts out null.
    if (track.id != m_trackID)
        endGestures();
    m_trackID = track.id;
    // Which rows show, which are enabled and how values are worded is decided in mediaTrackRows();
    // the switch states and slider positions come from the track itself.
    const MediaTrackRows rows = mediaTrackRows(m_state, track);
    m_lock->showTrack(track);
    m_magnetic->setChecked(track.isMagnetic);
    m_magnetic->setCaption(rows.magneticCaption);
    m_magnetic->setEnabled(rows.magneticEnabled);
    m_visible->setVisible(rows.showsVisible);
    m_visible->setChecked(!track.isHidden);
    m_opacityBlock->setVisible(rows.showsOpacity);
    m_opacity->setValue(track.opacity, rows.opacityDisplay);
    // Only the inner slider is disabled and dimmed, so the note below it keeps its normal look.
    PaneParts::enableOrDim(m_opacity->slider(), rows.opacityEnabled);
    m_ducks->setVisible(rows.showsDucking);
    m_ducks->setChecked(track.ducks);
    m_muted->setChecked(track.isMuted);
    m_solo->setChecked(track.isSolo);
    m_level->setValue(double(track.volume), rows.levelDisplay);
    PaneParts::enableOrDim(m_level->slider(), rows.levelEnabled);
    m_progress->setVisible(rows.transcription.shown);
    m_progress->setStatus(rows.transcription.status);
    // The opposite of the progress row's flag, so the panel shows either the running transcription
    // or the means to start one, and not both.
    m_generateBlock->setVisible(!rows.transcription.shown);
    m_generate->setEnabled(rows.generateEnabled);
    m_noClipsNote->setVisible(rows.showsNoClipsNote);
    m_clips->setValue(rows.clips);
    m_endsAt->setValue(rows.endsAt);
    m_position->setValue(rows.arrange.position);
    m_arrange->showTrack(track, rows.arrange);
}

// Shared by showTrack() and the destructor, and public so that an owner can end a drag as well. It
// uses both sliders unchecked, which holds because the constructor has built them before a call
// can arrive.
void MediaTrackSections::endGestures()
{
    m_opacity->endGesture();
    m_level->endGesture();
}
