/*
 * Lets the user pick a new source start for a clip and applies it only on acceptance. A drag on
 * the strip arrives in setStart, which stores the proposal and calls refresh; project changes, the
 * timer and the thumbnail listener end in refresh as well. That method rereads the piece through
 * rangePiece, so the sheet holds no copy of the clip that could go stale. showEvent takes the
 * starting value and begins listening, stopListening undoes the latter, and done either applies
 * the proposal or drops it.
 */
#include "RangeSheet.h"

#include "FrameTile.h"
#include "RangeStrip.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SheetState.h"
#include "inspectors/RangePiece.h"
#include "inspectors/RangeTexts.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int rowSpacing = 14;
constexpr int frameSpacing = 16;
constexpr int framePadding = 4;

} // namespace

RangeSheet::RangeSheet(AppState &state, QWidget *parent)
    : kit::SheetFrame(QStringLiteral("Edit range"), parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("RangeSheet"));
    setFixedWidth(sheetWidth);
    QVBoxLayout *layout = content();
    layout->setSpacing(rowSpacing);
    layout->addWidget(body());
    layout->addLayout(buttonRow());

    // Everything from here on needs the widgets made by body() and buttonRow(): the strip is a
    // signal sender, and refresh uses the body, the labels and the Done button without null
    // checks.
    m_loader.setInterval(loaderIntervalMs);
    connect(&m_loader, &QTimer::timeout, this, &RangeSheet::advance);
    connect(&documentState(state).project, &ObservedSignals::changed, this, &RangeSheet::refresh);
    connect(&sheetState(state).rangeEditClip, &ObservedSignals::changed, this, &RangeSheet::refresh);
    connect(m_strip, &RangeStrip::startDragged, this, &RangeSheet::setStart);
    refresh();
}

// The cache holds the listener under its id, so the entry has to be taken out when the sheet is
// destroyed without having been hidden first.
RangeSheet::~RangeSheet()
{
    stopListening();
}

QWidget *RangeSheet::body()
{
    // The widgets are created without a parent; adding them to a layout hands them to the widget
    // that carries it, which then owns and deletes them.
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    m_sentence = kit::makeNote({}, kit::TextRole::callout, kit::Colour::textSecondary);
    m_sentence->setObjectName(QStringLiteral("Sentence"));
    column->addWidget(m_sentence);

    m_frames = new QWidget;
    auto *frames = new QHBoxLayout(m_frames);
    frames->setContentsMargins(0, framePadding, 0, framePadding);
    frames->setSpacing(frameSpacing);
    m_first = new FrameTile(QStringLiteral("First frame"));
    m_last = new FrameTile(QStringLiteral("Last frame"));
    frames->addStretch(1);
    frames->addWidget(m_first, 0, Qt::AlignTop);
    frames->addWidget(m_last, 0, Qt::AlignTop);
    frames->addStretch(1);
    column->addWidget(m_frames);

    m_strip = new RangeStrip(m_state);
    column->addWidget(m_strip);
    m_plays = new QLabel;
    m_plays->setObjectName(QStringLiteral("Plays"));
    m_plays->setFont(kit::monoDigits(kit::TextRole::callout, kit::Weight::medium));
    m_plays->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_plays);
    return m_body;
}

QLayout *RangeSheet::buttonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Return is always "Done", wherever the focus is; Escape is the dialog's own reject.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_done = kit::makeButton(QStringLiteral("Done"), kit::ButtonRole::prominent);
    m_done->setObjectName(QStringLiteral("Done"));
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(cancel);
    row->addWidget(m_done);
    return row;
}

// Receives the start the strip has already adopted and sets it there again. This cannot loop,
// because RangeStrip::setStart repaints without emitting startDragged.
void RangeSheet::setStart(double start)
{
    m_start = start;
    m_strip->setStart(start);
    refresh();
}

void RangeSheet::advance()
{
    ++m_tick;
    refresh();
}

void RangeSheet::refresh()
{
    const std::optional<RangePiece> piece = rangePiece(m_state);
    // Done is updated before the early return below, so it also gets its right state when the
    // piece has gone and the body is hidden.
    m_done->setEnabled(rangeMoved(piece, m_start));
    const bool shown = piece && piece->asset;
    // isVisibleTo asks whether the body would show if the sheet did. Plain isVisible would be
    // false while the sheet itself is hidden, as in the constructor's refresh, and would misreport
    // a change. The sheet is resized only when the body really appears or disappears, not at every
    // tick.
    if (m_body->isVisibleTo(this) != shown) {
        m_body->setVisible(shown);
        adjustSize();
    }
    if (!shown)
        return;
    const RangeGeometry::Span span = piece->span();
    m_sentence->setText(rangeSentence(piece->asset->displayName, span.duration, span.length));
    m_frames->setVisible(piece->isVideo());
    if (piece->isVideo())
        refreshFrames(piece->asset->id, span.duration, span.length, piece->aspect);
    m_strip->refresh();
    m_plays->setText(playsLine(m_start, span.length));
}

// Two times are used for each tile: the cache is asked at the time frameLookupTime derives from
// the file's duration, while the tile is given the actual frame time. The last frame follows from
// m_start and the piece's length, so both tiles move with a drag.
void RangeSheet::refreshFrames(const QUuid &assetID, double duration, double length, double aspect)
{
    ThumbnailCache &cache = thumbnails(m_state);
    const double last = RangeGeometry::lastFrameTime(m_start, length);
    m_first->present(cache.image(assetID, RangeGeometry::frameLookupTime(m_start, duration)), aspect,
                     m_start);
    m_last->present(cache.image(assetID, RangeGeometry::frameLookupTime(last, duration)), aspect, last);
}

void RangeSheet::showEvent(QShowEvent *event)
{
    kit::SheetFrame::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising. Starting over
    // then would throw away a start the user has already dragged, and a second listener would
    // replace the id needed to remove the first.
    if (event->spontaneous() || m_listenerID)
        return;
    const std::optional<RangePiece> piece = rangePiece(m_state);
    m_start = piece ? piece->clip.sourceStart : 0;
    m_strip->setStart(m_start);
    m_listenerID = QUuid::createUuid();
    // The cache may call the listener independently of the sheet's lifetime; the guarded pointer
    // becomes null once the sheet is gone, and the call then does nothing.
    QPointer<RangeSheet> self(this);
    thumbnails(m_state).listeners.insert(*m_listenerID, [self] {
        if (self)
            self->advance();
    });
    m_loader.start();
    refresh();
}

// A hide by the window system keeps the listener and timer, matching showEvent, which does not set
// them up again in that case.
void RangeSheet::hideEvent(QHideEvent *event)
{
    kit::SheetFrame::hideEvent(event);
    if (!event->spontaneous())
        stopListening();
}

// Can run twice, on hiding and again in the destructor. Resetting the id makes the second call
// skip the removal, and lets a later show start afresh.
void RangeSheet::stopListening()
{
    m_loader.stop();
    if (m_listenerID)
        thumbnails(m_state).listeners.remove(*m_listenerID);
    m_listenerID.reset();
}

// QDialog's accept and reject both arrive here, so this is the one place where the outcome is
// decided. The range is applied or the edit cleared before the base class hides the sheet.
void RangeSheet::done(int result)
{
    if (result == QDialog::Accepted)
        applyRange(m_state, m_start);
    else
        sheetState(m_state).rangeEditClip.set(std::nullopt);
    kit::SheetFrame::done(result);
}
