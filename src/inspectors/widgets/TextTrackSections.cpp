/*
 * Builds the three sections of a text track once and refills them from each track value.
 * showTrack() stores the track's id, and the switches and the add button read it when they are
 * used, so they act on the track shown at that moment. Each of their commands returns a result
 * that goes to showRefusal().
 */
#include "TextTrackSections.h"

#include "ArrangeSection.h"
#include "LockToggle.h"
#include "PaneParts.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/TrackPanelRows.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/SwitchRow.h"
#include "kit/widgets/text/Labels.h"
#include "media/clips/AddText.h"
#include "texts/TextCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The builders set the pointers that showTrack() uses without a null check, so they must all run
// here. Their order is the order on screen.
TextTrackSections::TextTrackSections(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("TextTrackSections"));
    QVBoxLayout *layout = PaneParts::sectionColumn(this);
    layout->addWidget(textSection());
    layout->addWidget(addSection());
    m_arrange = new ArrangeSection(state, {QStringLiteral("Delete Track"), false}, this);
    layout->addWidget(m_arrange);
}

QWidget *TextTrackSections::textSection()
{
    auto *section = new SidebarSection(QStringLiteral("Text"), this);
    m_lock = new LockToggle(m_state, section);
    section->addRow(m_lock);
    m_visible = new kit::SwitchRow(QStringLiteral("Visible"), section);
    m_visible->setCaption(QStringLiteral("Hidden texts are neither previewed nor exported."));
    // The switch's value is negated because the track stores "hidden": switching off sends true.
    // The :: avoids QWidget's own setHidden() member.
    connect(m_visible, &kit::SwitchRow::toggled, this,
            [this](bool visible) { showRefusal(m_state, ::setHidden(m_state, m_trackID, !visible)); });
    section->addRow(m_visible);
    m_magnetic = new kit::SwitchRow(QStringLiteral("Magnetic"), section);
    // Sent as it is, without negation, since the track's flag has the same sense as the switch.
    connect(m_magnetic, &kit::SwitchRow::toggled, this,
            [this](bool on) { showRefusal(m_state, setMagnetic(m_state, m_trackID, on)); });
    section->addRow(m_magnetic);
    m_texts = new DetailRow(QStringLiteral("Texts"), section);
    m_endsAt = new DetailRow(QStringLiteral("Ends at"), section);
    section->addRow(m_texts);
    section->addRow(m_endsAt);
    return section;
}

QWidget *TextTrackSections::addSection()
{
    auto *section = new SidebarSection(QStringLiteral("Add"), this);
    m_add = PaneParts::smallButton(QStringLiteral("textformat"), QStringLiteral("Add Text at Playhead"),
                                   section);
    m_add->setToolTip(QStringLiteral("Adds a text on this track at the playhead (Ctrl+T)"));
    // The shown track's id is passed along, so the text is meant for this track.
    connect(m_add, &QPushButton::clicked, this,
            [this] { showRefusal(m_state, addText(m_state, m_trackID)); });
    section->addRow(m_add, Qt::AlignLeft);
    section->addRow(kit::makeNote(
        QStringLiteral(
            "Click a text in the viewer to select it, drag it to move, drag a corner to resize. Its words "
            "and style are in the sidebar on the right."),
        kit::TextRole::caption, kit::Colour::textTertiary, section));
    return section;
}

// Sets values on existing widgets only, so it can run on every project change without disturbing
// focus.
void TextTrackSections::showTrack(const Track &track)
{
    // The id can be replaced at once: nothing in these sections has a drag to end first, unlike in
    // the subtitles sections.
    m_trackID = track.id;
    const TextTrackRows rows = textTrackRows(m_state, track);
    m_lock->showTrack(track);
    m_visible->setChecked(!track.isHidden);
    m_magnetic->setChecked(track.isMagnetic);
    // The caption is set on every update because it depends on the track, whereas the fixed one
    // under "Visible" is set once when the row is built.
    m_magnetic->setCaption(rows.magneticCaption);
    m_magnetic->setEnabled(rows.magneticEnabled);
    m_texts->setValue(rows.texts);
    m_endsAt->setValue(rows.endsAt);
    // Only the button is disabled here; the note below it keeps its normal look.
    m_add->setEnabled(rows.addEnabled);
    m_arrange->showTrack(track, rows.arrange);
}
