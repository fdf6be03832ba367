/*
 * Lays out the five sections of a subtitles track once, then fills them again from each track
 * value it is given. Data comes in through showTrack(), which keeps the track's id and passes
 * computed rows to the widgets. Edits go out through callbacks that read that id when they run, so
 * one set of connections serves whichever track is shown. The position picker and the offset
 * slider write the same placement value, so each sends the other's half along with its own. An
 * open slider drag has to end before the id changes or the widgets are destroyed.
 */
#include "SubtitleTrackSections.h"

#include "ArrangeSection.h"
#include "LockToggle.h"
#include "PaneParts.h"
#include "TranscriptionProgress.h"
#include "editor/commands/CaptionBarEdits.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/TrackPanelActions.h"
#include "inspectors/TrackPanelRows.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "kit/widgets/controls/SwitchRow.h"
#include "kit/widgets/text/Labels.h"
#include "media/StyleStores.h"
#include "model/json/Uuid.h"
#include "styles/StyleStore.h"
#include "styles/widgets/StylePreviewImage.h"
#include "styles/widgets/StyleThumbnail.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The offset is a fraction, so the slider runs from 2% to 45%, and the 20% its note recommends is
// 0.20 on this scale.
constexpr double lowestOffset = 0.02;
constexpr double highestOffset = 0.45;
constexpr int previewHeight = 150;
// Every style in the pop-up is drawn on this text so that the looks can be compared. The large
// preview shows it only until showStyles() hands over the track's own sample.
const QString menuSample = QStringLiteral("Your caption");

// Passed for both function arguments of the slider below, because the offset is stored and sent as
// the same fraction the slider's limits are given in.
double same(double value)
{
    return value;
}

} // namespace

// The builders use m_state and set the member pointers that showTrack() and endGestures() use
// without a null check, so all of them must run here. Their order is the order of the sections on
// screen.
SubtitleTrackSections::SubtitleTrackSections(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("SubtitleTrackSections"));
    QVBoxLayout *layout = PaneParts::sectionColumn(this);
    layout->addWidget(subtitlesSection());
    layout->addWidget(styleSection());
    layout->addWidget(positionSection());
    layout->addWidget(transcriptSection());
    m_arrange = new ArrangeSection(state, {QStringLiteral("Delete Subtitles"), false}, this);
    layout->addWidget(m_arrange);
}

// This body runs before QWidget deletes the children, so the slider still exists and can end its
// drag. The state must still be alive too, as the slider's callback releases the placement through
// it.
SubtitleTrackSections::~SubtitleTrackSections()
{
    endGestures();
}

QWidget *SubtitleTrackSections::subtitlesSection()
{
    auto *section = new SidebarSection(QStringLiteral("Subtitles"), this);
    m_lock = new LockToggle(m_state, section);
    section->addRow(m_lock);
    m_visible = new kit::SwitchRow(QStringLiteral("Visible"), section);
    m_visible->setCaption(QStringLiteral("Hidden subtitles are neither previewed nor exported."));
    // The switch says "visible" while the track stores "hidden", so the value is negated:
    // switching on sends false. The leading :: is needed because QWidget has a setHidden() member
    // that would otherwise be found first.
    connect(m_visible, &kit::SwitchRow::toggled, this,
            [this](bool visible) { showRefusal(m_state, ::setHidden(m_state, m_trackID, !visible)); });
    section->addRow(m_visible);
    m_bars = new DetailRow(QStringLiteral("Bars"), section);
    m_words = new DetailRow(QStringLiteral("Words"), section);
    m_endsAt = new DetailRow(QStringLiteral("Ends at"), section);
    for (DetailRow *row : {m_bars, m_words, m_endsAt})
        section->addRow(row);
    return section;
}

QWidget *SubtitleTrackSections::styleSection()
{
    m_style = new SidebarSection(QStringLiteral("Style"), this);
    // The menu starts empty and gets its items from showStyles() at the first showTrack().
    m_stylePopUp = new StyledPopUpButton({}, m_style);
    m_style->addRow(m_stylePopUp);
    m_preview = new StyleThumbnail({}, menuSample, false, m_style);
    m_preview->setFixedHeight(previewHeight);
    m_style->addRow(m_preview);
    auto *edit
        = PaneParts::smallButton(QStringLiteral("paintpalette"), QStringLiteral("Edit Styles…"), m_style);
    edit->setToolTip(QStringLiteral("Caption styles live in Settings (Ctrl+,)"));
    connect(edit, &QPushButton::clicked, this, [this] { openSettings(m_state, SettingsTab::styles); });
    m_style->addRow(edit, Qt::AlignLeft);
    return m_style;
}

QWidget *SubtitleTrackSections::positionSection()
{
    m_placement = new SidebarSection(QStringLiteral("Position"), this);
    m_position = new SegmentedPicker(m_placement);
    m_position->setAccessibleName(QStringLiteral("Position"));
    // Each segment's number is the enum value itself. choosePosition() and the slider's callback
    // cast it back, and showTrack() selects by it, so the three places have to keep using the same
    // numbering.
    m_position->addSegment(QStringLiteral("Top"), int(CaptionPosition::top));
    m_position->addSegment(QStringLiteral("Middle"), int(CaptionPosition::center));
    m_position->addSegment(QStringLiteral("Bottom"), int(CaptionPosition::bottom));
    connect(m_position, &SegmentedPicker::chosen, this, &SubtitleTrackSections::choosePosition);
    m_placement->addRow(m_position);
    // The slider and its note share one container, so a single setVisible() in showTrack() shows
    // or hides both.
    m_offsetBlock = new QWidget(m_placement);
    auto *block = new QVBoxLayout(m_offsetBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(2);
    // The callback has two phases. While editing is true, each value goes out as a live change,
    // marked by the final true. When editing turns false, the value is ignored and the placement
    // is only released. A drag from 0.20 to 0.30 therefore sends its steps up to 0.30, then makes
    // one release call with no value of its own.
    m_fromBottom = new LabeledSlider(
        {QStringLiteral("From bottom"), lowestOffset, highestOffset, same, same,
         [this](double value, bool editing) {
             if (!editing) {
                 releaseSubtitlePlacement(m_state, m_trackID);
                 return;
             }
             // A placement is sent whole, so the position has to go with every new offset. It is
             // taken from the picker, which showTrack() keeps in step with the track.
             const CaptionPosition shown = CaptionPosition(m_position->current());
             showRefusal(m_state, setSubtitlePlacement(m_state, m_trackID, {shown, value}, true));
         }},
        m_offsetBlock);
    block->addWidget(m_fromBottom);
    block->addWidget(kit::makeNote(QStringLiteral("20% keeps captions clear of the Reels UI. Use the "
                                                  "Guides menu in the viewer to see the safe areas."),
                                   kit::TextRole::caption, kit::Colour::textTertiary, m_offsetBlock));
    m_placement->addRow(m_offsetBlock);
    return m_placement;
}

QWidget *SubtitleTrackSections::transcriptSection()
{
    auto *section = new SidebarSection(QStringLiteral("Transcript"), this);
    m_progress = new TranscriptionProgress(section);
    section->addRow(m_progress);
    // Re-split and Regenerate sit in one container, so showTrack() can swap both for the progress
    // row and disable them together.
    m_buttons = new QWidget(section);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_resplit
        = PaneParts::smallButton(QStringLiteral("arrow.clockwise"), QStringLiteral("Re-split"), m_buttons);
    m_resplit->setToolTip(
        QStringLiteral("Rebuild the bars from the transcript with the rules in Settings (discards edits)"));
    connect(m_resplit, &QPushButton::clicked, this, [this] { resplitAndDeselect(m_state, m_trackID); });
    m_regenerate = PaneParts::smallButton(QStringLiteral("waveform.badge.magnifyingglass"),
                                          QStringLiteral("Regenerate…"), m_buttons);
    m_regenerate->setToolTip(QStringLiteral("Transcribe a track again into this subtitles track"));
    connect(m_regenerate, &QPushButton::clicked, this, [this] { regenerateSubtitles(m_state, m_trackID); });
    row->addWidget(m_resplit);
    row->addWidget(m_regenerate);
    row->addStretch(1);
    section->addRow(m_buttons);
    return section;
}

// Changes the position and keeps the offset, since both are sent as one placement. With bottom at
// 0.30 shown, choosing Top sends top with 0.30, so the distance is still there when Bottom is
// chosen again. The final false marks a single change, in contrast to the slider's live ones.
void SubtitleTrackSections::choosePosition(int position)
{
    // The track is looked up by id at the moment of the click, because only the id is kept here.
    // If the project has no such track, or it carries no subtitle data, the default placement
    // supplies the offset.
    const Track *track = documentState(m_state).project().track(m_trackID);
    const CaptionPlacement shown
        = track && track->subtitles ? track->subtitles->placement : CaptionPlacement {};
    showRefusal(
        m_state,
        setSubtitlePlacement(m_state, m_trackID, {CaptionPosition(position), shown.verticalOffset}, false));
}

// Brings every control in line with this value of the track. It is called again for each change,
// including those a running drag makes, so it only sets values on existing widgets.
void SubtitleTrackSections::showTrack(const Track &track)
{
    // The drag must end before m_trackID is replaced: the slider's release callback reads that id
    // and would otherwise release the new track. With the same id nothing is ended, so a drag goes
    // on through its own updates.
    if (track.id != m_trackID)
        endGestures();
    m_trackID = track.id;
    const SubtitleTrackRows rows = subtitleTrackRows(m_state, track);
    m_lock->showTrack(track);
    m_visible->setChecked(!track.isHidden);
    m_bars->setValue(rows.bars);
    m_words->setValue(rows.words);
    m_endsAt->setValue(rows.endsAt);
    // Disabling the section disables everything in it, which is how one flag covers the pop-up,
    // the preview and the Edit Styles button.
    m_style->setEnabled(rows.editable);
    showStyles(track, rows.sample);
    m_placement->setEnabled(rows.editable);
    m_position->setCurrent(int(rows.placement.position));
    m_offsetBlock->setVisible(rows.showsOffset);
    m_fromBottom->setValue(rows.placement.verticalOffset, rows.offsetDisplay);
    // The progress row and the buttons are never shown together: the same flag shows one and hides
    // the other.
    m_progress->setVisible(rows.transcription.shown);
    m_progress->setStatus(rows.transcription.status);
    m_buttons->setVisible(!rows.transcription.shown);
    // Qt enables a child only if its parent is enabled as well, so each button needs both its own
    // flag and this one. With editable false and resplitEnabled true, Re-split still stays
    // disabled.
    m_buttons->setEnabled(rows.editable);
    m_resplit->setEnabled(rows.resplitEnabled);
    m_regenerate->setEnabled(rows.regenerateEnabled);
    m_arrange->showTrack(track, rows.arrange);
}

// The pop-up lists the store's styles, each drawn on the same sample, with the track's (or the
// default) style chosen; the preview draws the track's look on its first bar.
void SubtitleTrackSections::showStyles(const Track &track, const QString &sample)
{
    StyledMenuSection section;
    // The list is rebuilt on every call, so added, renamed or restyled styles appear at the next
    // refresh. The id's text is the key that comes back through onSelect.
    for (const CaptionStyle &style : captionStyles(m_state).styles()) {
        // A style whose picture cannot be made still gets its item, with an empty image.
        section.items.append({uuidText(style.id), style.name, std::nullopt,
                              StylePreviewImage::image(style, menuSample, 26, 170).value_or(QImage()),
                              false});
    }
    StyledMenu menu;
    menu.sections = {section};
    menu.selection = subtitleStyleSelection(track, captionStyles(m_state));
    // Reads m_trackID when a style is picked, not when the menu is built.
    menu.onSelect = [this](const QString &id) { chooseSubtitleStyle(m_state, m_trackID, id); };
    m_stylePopUp->setMenu(std::move(menu));
    // The :: selects the free function; without it the name would resolve to QWidget::style().
    m_preview->setSample(::style(m_state, track), sample);
}

// Public so that the panel can end a drag before it swaps these sections out. The offset slider is
// the one control here with a gesture to end.
void SubtitleTrackSections::endGestures()
{
    m_fromBottom->endGesture();
}
