/*
 * Builds the buttons that move, add and delete tracks around one shown track, and turns each click
 * into an editor command. The constructor wires them once; showTrack() then supplies the track's
 * id and the enabled states, and every click reads the id held at that moment. What a move or a
 * delete returns goes to showRefusal(). showTrack() has to run first, as until then the id is
 * null.
 */
#include "ArrangeSection.h"

#include "PaneParts.h"
#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/TrackPanelRows.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The layout reparents the buttons to the holder, and the closing stretch keeps them together at
// the left.
QWidget *row(std::initializer_list<QWidget *> buttons, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QWidget *button : buttons)
        layout->addWidget(button);
    layout->addStretch(1);
    return holder;
}

} // namespace

// The delete title is read from m_options because `options` has been moved from by then; this
// relies on m_options being declared before m_delete.
ArrangeSection::ArrangeSection(AppState &state, Options options, QWidget *parent)
    : SidebarSection(QStringLiteral("Arrange"), parent)
    , m_state(state)
    , m_options(std::move(options))
    , m_up(button(QStringLiteral("arrow.up"), QStringLiteral("Up")))
    , m_down(button(QStringLiteral("arrow.down"), QStringLiteral("Down")))
    , m_delete(button(QStringLiteral("trash"), m_options.deleteTitle))
{
    // A move past either end of the list does nothing, without a word.
    connect(m_up, &QPushButton::clicked, this,
            [this] { showRefusal(m_state, moveTrack(m_state, m_trackID, -1)); });
    connect(m_down, &QPushButton::clicked, this,
            [this] { showRefusal(m_state, moveTrack(m_state, m_trackID, 1)); });
    addRow(row({m_up, m_down}, this));
    if (m_options.media) {
        QPushButton *above = PaneParts::smallButton({}, QStringLiteral("Video above"), this);
        QPushButton *below = PaneParts::smallButton({}, QStringLiteral("Audio below"), this);
        connect(above, &QPushButton::clicked, this, [this] { addBeside(0); });
        connect(below, &QPushButton::clicked, this, [this] { addBeside(1); });
        addRow(row({above, below}, this));
    }
    kit::setButtonRole(*m_delete, kit::ButtonRole::destructive);
    m_delete->setIcon(kit::Icons::icon(QStringLiteral("trash"), 12, kit::colour(kit::Colour::destructive)));
    connect(m_delete, &QPushButton::clicked, this,
            [this] { showRefusal(m_state, removeTrack(m_state, m_trackID, LockedRemoval::allowed)); });
    addRow(m_delete, Qt::AlignLeft);
}

QPushButton *ArrangeSection::button(const QString &symbol, const QString &title)
{
    return PaneParts::smallButton(symbol, title, this);
}

// The shown track's index, 0 when it is gone, as the rows count it.
void ArrangeSection::addBeside(int after)
{
    // The index is looked up at the click, since moves change it. For a track at 2, "Video above"
    // asks for index 2, pushing the shown track down, and "Audio below" asks for 3.
    const qsizetype index = shownTrackIndex(documentState(m_state).project(), m_trackID);
    addTrack(m_state, NewTrack {after == 0 ? TrackKind::video : TrackKind::audio, index + after});
}

void ArrangeSection::showTrack(const Track &track, const ArrangeRows &rows)
{
    m_trackID = track.id;
    m_up->setEnabled(rows.upEnabled);
    m_down->setEnabled(rows.downEnabled);
    // Outside media tracks the button stays enabled whatever rows.deleteEnabled says, so that the
    // editor can answer with its message.
    m_delete->setEnabled(!m_options.media || rows.deleteEnabled);
}
