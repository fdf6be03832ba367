/*
 * Shows one track as a strip and turns clicks, a rename and the context menu into calls on the
 * editor state with that track's id. New content arrives by two ways: setTrack() brings the track,
 * followState() the selection and the transcription. Both pass a changed look to showLook(), which
 * updates the controls, while the strip is painted from m_active and m_hovering. A rename runs
 * from beginRename() to endRename(), and m_editingName decides whether there is still one to end.
 */
#include "TrackHeaderRow.h"

#include "HeaderBadge.h"
#include "HeaderToggle.h"
#include "TrackMenu.h"
#include "TrackNameButton.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "kit/TypeScale.h"
#include "subtitles/SubtitleState.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int padding = 6;
constexpr int spacing = 5;
constexpr double cornerRadius = 6;
// Level and opacity.
constexpr int badgeCount = 2;

} // namespace

TrackHeaderRow::TrackHeaderRow(AppState &state, const Track &track, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_track(track)
{
    // A click on the strip takes the focus, so that it ends a rename under way.
    setFocusPolicy(Qt::ClickFocus);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(padding, 0, padding, 0);
    m_layout->setSpacing(spacing);
    // nameColumn() creates m_nameButton, so it has to run before the connection below.
    m_layout->addWidget(nameColumn(), 0, Qt::AlignVCenter);
    // Toggles are appended after this stretch, which pushes them to the right edge.
    m_layout->addStretch(1);
    connect(m_nameButton, &QAbstractButton::clicked, this, &TrackHeaderRow::activate);
    // followState() shows a look only when the transcription differs from the empty one, so the
    // first look is also shown explicitly. If it was already applied, showLook() finds it equal
    // and returns.
    followState();
    showLook(timeline::trackHeaderLook(m_track, m_transcription));
}

QWidget *TrackHeaderRow::nameColumn()
{
    // Made without a parent, like the widgets below: the layouts hand them over, and the
    // constructor's addWidget() makes the column a child of the header.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_nameButton = new TrackNameButton;
    m_nameField = new QLineEdit;
    m_nameField->setPlaceholderText(QStringLiteral("Name"));
    m_nameField->setFont(kit::font(kit::TextRole::subheadline));
    m_nameField->hide();
    // Return reaches commitRename() through the signal below, a loss of focus through
    // eventFilter().
    m_nameField->installEventFilter(this);
    connect(m_nameField, &QLineEdit::returnPressed, this, &TrackHeaderRow::commitRename);
    m_badgeLine = new QWidget;
    auto *badges = new QHBoxLayout(m_badgeLine);
    badges->setContentsMargins(2, 0, 0, 0);
    badges->setSpacing(spacing);
    // All badges are made here and showBadges() adds none, so a look may hold at most badgeCount
    // of them.
    for (int i = 0; i < badgeCount; ++i) {
        m_badges.append(new HeaderBadge);
        badges->addWidget(m_badges.last());
    }
    badges->addStretch(1);
    layout->addWidget(m_nameButton);
    layout->addWidget(m_nameField);
    layout->addWidget(m_badgeLine);
    return column;
}

// The column finds a header by track id, so the id stays the same here and the active state needs
// no new reading.
void TrackHeaderRow::setTrack(const Track &track)
{
    if (track == m_track)
        return;
    m_track = track;
    showLook(timeline::trackHeaderLook(m_track, m_transcription));
}

void TrackHeaderRow::followState()
{
    const bool active
        = selectionState(m_state).showTrackPanel() && selectionState(m_state).activeTrack() == m_track.id;
    const bool transcribing = subtitleState(m_state).transcribingTrackID() == m_track.id;
    // The status is read only for the track being transcribed. Other headers hold none, so its
    // progress leaves their looks unchanged.
    timeline::HeaderTranscription transcription {
        transcribing, transcribing ? subtitleState(m_state).transcriptionStatus() : std::nullopt};
    // Being active is no part of the look, so the name's colour and the strip are updated
    // directly.
    if (active != m_active) {
        m_active = active;
        m_nameButton->setActive(active);
        update();
    }
    if (transcription.transcribing != m_transcription.transcribing
        || transcription.status != m_transcription.status) {
        m_transcription = std::move(transcription);
        showLook(timeline::trackHeaderLook(m_track, m_transcription));
    }
}

void TrackHeaderRow::showLook(const timeline::TrackHeaderLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_nameButton->setName(m_track.name, look.icon, look.nameWidth);
    m_nameButton->setToolTip(look.nameHelp);
    // The field is as wide as the button it replaces, so the toggles stay in place during a
    // rename.
    m_nameField->setFixedWidth(int(look.nameWidth));
    showBadges(look.badges);
    showToggles(look.toggles);
}

void TrackHeaderRow::showToggles(const QList<timeline::HeaderToggleLook> &looks)
{
    // Toggles are added but never removed. Going from three looks to two hides the third, and a
    // later third look uses it again.
    while (m_toggles.size() < looks.size()) {
        auto *toggle = new HeaderToggle;
        // A reused toggle can change its role, so the role is read from its look at the click and
        // not captured when it is made.
        connect(toggle, &QAbstractButton::clicked, this,
                [this, toggle] { toggleClicked(toggle->look().role); });
        m_layout->addWidget(toggle, 0, Qt::AlignVCenter);
        m_toggles.append(toggle);
    }
    for (qsizetype i = 0; i < m_toggles.size(); ++i) {
        const bool shown = i < looks.size();
        if (shown)
            m_toggles[i]->setLook(looks[i]);
        m_toggles[i]->setVisible(shown);
    }
}

void TrackHeaderRow::showBadges(const QList<timeline::HeaderBadgeLook> &looks)
{
    for (qsizetype i = 0; i < m_badges.size(); ++i) {
        const bool shown = i < looks.size();
        if (shown)
            m_badges[i]->setLook(looks[i]);
        m_badges[i]->setVisible(shown);
    }
    m_badgeLine->setVisible(!looks.isEmpty());
}

QList<HeaderToggle *> TrackHeaderRow::toggles() const
{
    // showToggles() has made at least as many toggles as the look holds and shows the first ones,
    // so this slice is in range and matches what is seen.
    return m_toggles.first(m_look.toggles.size());
}

QList<HeaderBadge *> TrackHeaderRow::badges() const
{
    return m_badges.first(m_look.badges.size());
}

void TrackHeaderRow::toggleClicked(timeline::HeaderToggleRole role)
{
    using Role = timeline::HeaderToggleRole;
    // Copied because the command can change the project, on which the column may replace m_track
    // while the id is still in use.
    const QUuid id = m_track.id;
    switch (role) {
    case Role::magnet:
        showRefusal(m_state, setMagnetic(m_state, id, !m_track.isMagnetic));
        break;
    case Role::lock:
        showRefusal(m_state, setLocked(m_state, id, false));
        break;
    case Role::transcribing:
        // A track being transcribed is never unlocked from its header.
        break;
    case Role::visibility:
        // The leading :: reaches the editor command; without it the name would find
        // QWidget::setHidden().
        showRefusal(m_state, ::setHidden(m_state, id, !m_track.isHidden));
        break;
    case Role::mute:
        showRefusal(m_state, setMuted(m_state, id, !m_track.isMuted));
        break;
    case Role::solo:
        showRefusal(m_state, setSolo(m_state, id, !m_track.isSolo));
        break;
    }
}

void TrackHeaderRow::activate()
{
    selectionState(m_state).activateTrack(m_track.id);
}

// Called during a rename, this starts over from the track's current name.
void TrackHeaderRow::beginRename()
{
    m_nameField->setText(m_track.name);
    m_editingName = true;
    m_nameButton->hide();
    m_nameField->show();
    m_nameField->setFocus(Qt::OtherFocusReason);
}

void TrackHeaderRow::commitRename()
{
    if (!m_editingName)
        return;
    // The text is read and the rename ended before the command goes out, so a focus change that
    // the command sets off finds nothing left to send.
    const QString draft = m_nameField->text();
    endRename();
    // A name left empty keeps the old one without a word.
    showRefusal(m_state, renameTrack(m_state, m_track.id, draft));
}

void TrackHeaderRow::abandonRename()
{
    if (m_editingName)
        endRename();
}

void TrackHeaderRow::endRename()
{
    // Cleared before the field hides: hiding it takes its focus, which calls commitRename() again.
    m_editingName = false;
    m_nameField->hide();
    m_nameButton->show();
}

bool TrackHeaderRow::eventFilter(QObject *watched, QEvent *event)
{
    // The reason for the loss is not looked at, so switching to another window ends the rename
    // too. The event still goes on to the field, which has to handle its own loss of focus.
    if (watched == m_nameField && event->type() == QEvent::FocusOut)
        commitRename();
    return QWidget::eventFilter(watched, event);
}

void TrackHeaderRow::paintEvent(QPaintEvent *)
{
    const timeline::HeaderStripLook look = timeline::headerStripLook(m_active, m_hovering);
    if (look.fill.alpha() == 0 && look.outline.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath strip;
    // The outline is 1 wide and centred on the path, so the path is inset by half of that. In a
    // strip 100 wide it runs from 0.5 to 99.5 and the line covers 0 to 100, with nothing cut off.
    strip.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(strip, look.fill);
    painter.setPen(QPen(look.outline, 1));
    painter.drawPath(strip);
}

void TrackHeaderRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
}

void TrackHeaderRow::enterEvent(QEnterEvent *)
{
    setHovering(true);
}

void TrackHeaderRow::leaveEvent(QEvent *)
{
    setHovering(false);
}

void TrackHeaderRow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the left press brings the matching release here; other buttons are left to the
    // parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TrackHeaderRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the strip cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void TrackHeaderRow::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu outlives this call, so its rename callback holds a guarded pointer, which turns
    // null once the header is deleted.
    const QPointer<TrackHeaderRow> self(this);
    QMenu *menu = trackMenu(
        m_state, m_track,
        [self] {
            if (self)
                self->beginRename();
        },
        this);
    // popup() returns at once and the menu deletes itself on closing, so no pointer to it is kept.
    menu->popup(event->globalPos());
}
