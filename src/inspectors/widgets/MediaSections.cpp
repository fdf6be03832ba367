/*
 * Lays out the inspector sections for a media clip and fills them from the project. The
 * constructor builds each section once, in the order shown, through helpers that also set the
 * member pointers; showClip() later writes into those same widgets, so it depends on every helper
 * having run. Most texts and visibilities come from mediaRows(), while the lock is read from the
 * track itself. "Edit Range…" acts on the clip id kept by showClip(), whereas the export command
 * is given no id and works on the selection.
 */
#include "MediaSections.h"

#include "ClipPoster.h"
#include "LevelSection.h"
#include "PaneParts.h"
#include "PlacementSection.h"
#include "ReplaceButton.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "export/ExportCommands.h"
#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/text/Labels.h"
#include "media/AssetServices.h"
#include "media/clips/ClipCommands.h"
#include "render/media/AssetStore.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These labels are also the keys of m_details, in display order. mediaRows() may only return
// labels listed here: looking up another gives a null row, which showClip() would use at once.
const QStringList detailLabels {
    QStringLiteral("Duration"),    QStringLiteral("Timeline"), QStringLiteral("Source in / out"),
    QStringLiteral("File length"), QStringLiteral("Size"),     QStringLiteral("File"),
    QStringLiteral("Track")};

} // namespace

MediaSections::MediaSections(AppState &state, bool videoTrack, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("MediaSections"));
    QVBoxLayout *layout = PaneParts::sectionColumn(this);
    layout->addWidget(header());
    m_poster = new ClipPoster(this);
    layout->addWidget(m_poster);
    // Fills m_lockText with the label inside the note, so showClip() can change the text and hide
    // the whole note separately.
    m_lock = PaneParts::lockNote(m_lockText, this);
    layout->addWidget(m_lock);
    layout->addWidget(details());
    layout->addWidget(range());
    layout->addWidget(replace());
    // Only a video track gets this section, so showClip() tests the pointer. The choice is fixed
    // for the widget's life; ClipInspectorSidebar builds a new one when the kind of track changes
    // between video and other.
    if (videoTrack) {
        m_placement = new PlacementSection(state, this);
        layout->addWidget(m_placement);
    }
    m_level = new LevelSection(state, this);
    layout->addWidget(m_level);
    layout->addWidget(exportSection());
}

QWidget *MediaSections::header()
{
    auto *header = new QWidget(this);
    auto *stack = new QVBoxLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto *first = new QHBoxLayout;
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setFont(kit::font(kit::TextRole::headline));
    m_title->setWordWrap(true);
    // Room for two wrapped lines and 2 more: with a line spacing of 18 the title stops at 38, and
    // a longer one is cut.
    m_title->setMaximumHeight(QFontMetrics(m_title->font()).lineSpacing() * 2 + 2);
    auto *deselectButton = PaneParts::deselectButton(header);
    // The pane follows the selection, so this click leads to these sections, the button included,
    // being taken out; the pane deletes them later for that reason.
    connect(deselectButton, &QPushButton::clicked, this, [this] { selectionState(m_state).deselect(); });
    first->addWidget(m_title, 1, Qt::AlignTop);
    first->addWidget(deselectButton, 0, Qt::AlignTop);
    stack->addLayout(first);
    stack->addLayout(PaneParts::badgeRow(m_badge, m_kind, header));
    return header;
}

SidebarSection *MediaSections::details()
{
    auto *section = new SidebarSection(QStringLiteral("Details"), this);
    for (const QString &label : detailLabels) {
        auto *row = new DetailRow(label, section);
        m_details.insert(label, row);
        section->addRow(row);
    }
    return section;
}

SidebarSection *MediaSections::range()
{
    auto *section = new SidebarSection(QStringLiteral("Range"), this);
    m_plays = new DetailRow(QStringLiteral("Plays"), section);
    m_of = new DetailRow(QStringLiteral("Of"), section);
    m_editRange = PaneParts::smallButton(QStringLiteral("arrow.left.and.right.square"),
                                         QStringLiteral("Edit Range…"), section);
    // m_clipID is read at the click, so the button built once follows whichever clip was shown
    // last.
    connect(m_editRange, &QPushButton::clicked, this,
            [this] { showRefusal(m_state, editRange(m_state, m_clipID)); });
    m_rangeNote = kit::makeNote({}, kit::TextRole::caption, kit::Colour::textTertiary, section);
    m_rangeNote->setObjectName(QStringLiteral("RangeNote"));
    section->addRow(m_plays);
    section->addRow(m_of);
    section->addRow(m_editRange, Qt::AlignLeft);
    section->addRow(m_rangeNote);
    return section;
}

SidebarSection *MediaSections::replace()
{
    auto *section = new SidebarSection(QStringLiteral("Replace"), this);
    m_replace = replaceClipButton(m_state, section);
    section->addRow(m_replace, Qt::AlignLeft);
    section->addRow(kit::makeNote(
        QStringLiteral(
            "Also in the clip's right-click menu. The file takes this spot and length from its own "
            "start; a shorter file can keep its own length or leave a placeholder for the rest."),
        kit::TextRole::caption, kit::Colour::textTertiary, section));
    return section;
}

SidebarSection *MediaSections::exportSection()
{
    auto *section = new SidebarSection(QStringLiteral("Export"), this);
    // Made without a title, because the text depends on the clip and is set by showClip().
    m_export = PaneParts::smallButton(QStringLiteral("square.and.arrow.up"), {}, section);
    m_export->setObjectName(QStringLiteral("ExportClip"));
    connect(m_export, &QPushButton::clicked, this, [this] { exportSelectedClip(m_state); });
    m_exportNote = kit::makeNote({}, kit::TextRole::caption, kit::Colour::textTertiary, section);
    section->addRow(m_export, Qt::AlignLeft);
    section->addRow(m_exportNote);
    return section;
}

void MediaSections::showClip(const InspectedClip &inspected)
{
    const Clip &clip = inspected.clip;
    const Track &track = inspected.track;
    m_clipID = clip.id;
    // The pointer is only handed on to mediaRows(); nothing here reads through it.
    const LoadedAsset *loaded = assets(m_state).find(clip.assetID);
    const MediaRows rows = mediaRows(clip, track, inspected.asset, loaded);
    m_title->setText(rows.title);
    m_badge->setText(rows.trackBadge);
    m_kind->setVisible(rows.kindWord.has_value());
    m_kind->setText(rows.kindWord.value_or(QString()));
    showPoster(inspected, rows);
    m_lock->setVisible(rows.lockNote.has_value());
    m_lockText->setText(rows.lockNote.value_or(QString()));
    // All rows are hidden first and only those listed for this clip come back. If the last clip
    // had a "Size" and this one has none, that row stays hidden instead of showing the old value.
    for (DetailRow *row : std::as_const(m_details))
        row->setVisible(false);
    for (const DetailLine &line : rows.details) {
        DetailRow *row = m_details.value(line.label);
        row->setValue(line.value);
        row->setToolTip(line.toolTip);
        row->setVisible(true);
    }
    // rows.range must hold at least two lines, "Plays" first and "Of" second, since they are taken
    // by position.
    m_plays->setValue(rows.range.at(0).value);
    m_of->setValue(rows.range.at(1).value);
    // Two separate answers: offersRangeEdit shows or hides the button along with its note, while
    // rangeEditEnabled only greys the button.
    m_editRange->setVisible(rows.offersRangeEdit);
    m_editRange->setEnabled(rows.rangeEditEnabled);
    m_rangeNote->setVisible(rows.offersRangeEdit);
    m_rangeNote->setText(rows.rangeNote);
    m_replace->setText(rows.replaceTitle);
    // A locked track disables replacing, placement and level. Export is left enabled, as is
    // deselecting.
    m_replace->setEnabled(!track.isLocked);
    if (m_placement) {
        m_placement->showTransform(clip.transform);
        m_placement->setEnabled(!track.isLocked);
    }
    m_level->showClip(clip, track);
    m_level->setEnabled(!track.isLocked);
    m_export->setText(rows.exportTitle);
    m_exportNote->setText(rows.exportNote);
}

void MediaSections::showPoster(const InspectedClip &inspected, const MediaRows &rows)
{
    // Stays empty when no picture is wanted, which makes the poster draw its symbol. The cache is
    // asked for the frame at the clip's source start, and asked again at each refresh, so a
    // picture that arrives later appears when the thumbnail revision changes.
    std::optional<QImage> picture;
    if (rows.wantsPicture)
        picture = thumbnails(m_state).image(inspected.clip.assetID, inspected.clip.sourceStart);
    m_poster->show(picture, rows.posterSymbol, rows.badge);
}
