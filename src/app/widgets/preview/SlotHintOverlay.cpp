/*
 * Decides when the slot hint applies and draws it as a text on a dark capsule. The overlay
 * evaluates showsSlotHint() once when made and again at each change of the selection or the
 * project, and shows or hides itself by the result.
 */
#include "app/widgets/preview/SlotHintOverlay.h"

#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "kit/widgets/text/Labels.h"

#include <QPainter>

#include <algorithm>

bool showsSlotHint(const AppState &state)
{
    const std::optional<Clip> selected = selectionState(state).selectedClip();
    if (!selected || !selected->placeholderName)
        return false;
    const QList<Track> &tracks = documentState(state).project().tracks;
    // Empty tracks pass. A placeholder beside a text keeps the hint, while a single clip that is
    // neither, on whichever track, ends it.
    return std::all_of(tracks.begin(), tracks.end(), [](const Track &track) {
        return std::all_of(track.clips.begin(), track.clips.end(),
                           [](const Clip &clip) { return clip.placeholderName || clip.text; });
    });
}

SlotHintOverlay::SlotHintOverlay(AppState &state, QWidget *parent)
    : QLabel(QStringLiteral("Drop a clip on this slot in the timeline"), parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("SlotHintOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(kit::font(kit::TextRole::subheadline, kit::Weight::medium));
    kit::setTextColour(*this, kit::colour(kit::Colour::text));
    setContentsMargins(10, 5, 10, 5);
    // Comes after the font and the margins, since both go into the size.
    adjustSize();
    const auto follow = [this] { setVisible(showsSlotHint(m_state)); };
    follow();
    connect(&selectionState(state).selection, &ObservedSignals::changed, this, follow);
    connect(&documentState(state).project, &ObservedSignals::changed, this, follow);
}

void SlotHintOverlay::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own on the same widget, as
        // only one may be active at a time. The capsule is painted first so that the text lies on
        // top.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::shadow, 0.55));
        const double radius = height() / 2.0;
        painter.drawRoundedRect(rect(), radius, radius);
    }
    QLabel::paintEvent(event);
}
