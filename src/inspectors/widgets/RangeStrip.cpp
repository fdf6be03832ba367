/*
 * Paints a file as a strip with a window over the chosen piece, and turns pointer movement into a
 * new start for that window. The start is the strip's own value; the piece is read again through
 * rangePiece for each paint, measurement and drag. RangeGeometry does the conversion between
 * pixels and seconds, so painting, window() and dragging agree as long as they pass it the same
 * width, start and span. A drag sets the start first and then emits startDragged, which lets the
 * listener see the strip already updated.
 */
#include "RangeStrip.h"

#include "kit/Palette.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The file outside the piece lies in the shadow.
constexpr double shadeOpacity = 0.55;

} // namespace

RangeStrip::RangeStrip(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("RangeStrip"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(videoHeight);
}

// Takes the value as it is, without limiting it to the file, and emits nothing. Limits for a drag
// are applied in RangeGeometry::dragged beforehand.
void RangeStrip::setStart(double start)
{
    m_start = start;
    update();
}

void RangeStrip::refresh()
{
    const std::optional<RangePiece> piece = rangePiece(m_state);
    // With no piece the strip keeps the video height, the same as it gets in the constructor.
    setFixedHeight(piece && !piece->isVideo() ? soundHeight : videoHeight);
    update();
}

// Without a piece an empty Span is passed, so callers still get a Window back.
RangeGeometry::Window RangeStrip::window() const
{
    const std::optional<RangePiece> piece = rangePiece(m_state);
    return RangeGeometry::window(width(), m_start, piece ? piece->span() : RangeGeometry::Span {});
}

// The order of painting matters: contents first, then the shade over them, then the window's frame
// over the shade, and last the edge, which must cover whatever reaches into the rounded corners.
void RangeStrip::paintEvent(QPaintEvent *)
{
    const std::optional<RangePiece> piece = rangePiece(m_state);
    if (!piece || !piece->asset)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect().toRectF();
    painter.fillRect(area, kit::colour(kit::Colour::canvas));
    const QColor shade = kit::colour(kit::Colour::shadow, shadeOpacity);
    m_complete = piece->isVideo() ? paintPictures(painter, *piece) : paintWaveform(painter, *piece);
    const RangeGeometry::Window shown = RangeGeometry::window(area.width(), m_start, piece->span());
    // On a strip 560 wide with a window at x 100 and width 200, the shade covers 0 to 100 and 300
    // to 560. The max calls turn a negative width into 0 when the window reaches past an end.
    painter.fillRect(QRectF(0, 0, std::max(shown.x, 0.0), area.height()), shade);
    const double right = shown.x + shown.width;
    painter.fillRect(QRectF(right, 0, std::max(area.width() - right, 0.0), area.height()), shade);
    const double ratio = devicePixelRatioF();
    m_overlays.paintWindow(painter, QRectF(shown.x, 0, shown.width, area.height()), area.width(), ratio);
    // The strip stands on its sheet, whose colour rounds its corners.
    m_overlays.paintEdge(painter, area.size(), palette().color(QPalette::Window), ratio);
}

// A missing picture does not end the loop: the remaining tiles are still looked up and drawn, and
// the result just reports that the strip is incomplete.
bool RangeStrip::paintPictures(QPainter &painter, const RangePiece &piece) const
{
    ThumbnailCache &cache = thumbnails(m_state);
    const double duration = piece.span().duration;
    bool all = true;
    for (const RangeGeometry::Tile &tile : RangeGeometry::stripTiles(size(), piece.aspect, duration)) {
        if (const std::optional<QImage> picture = cache.image(piece.asset->id, tile.time))
            painter.drawImage(tile.rect, *picture);
        else
            all = false;
    }
    return all;
}

bool RangeStrip::paintWaveform(QPainter &painter, const RangePiece &piece) const
{
    const std::optional<QList<float>> peaks = waveforms(m_state).peaks(piece.asset->id);
    if (!peaks)
        return false;
    painter.setPen(Qt::NoPen);
    // The hue of the timeline's first audio lane.
    painter.setBrush(kit::audioLane(0));
    const QList<QRectF> bars = RangeGeometry::waveformBars(size(), piece.span().duration, *peaks);
    painter.drawRects(bars.constData(), int(bars.size()));
    return true;
}

// Clearing the origin starts a new drag, and drag(0) fixes its origin at once. A press without
// movement therefore already reports a start, provided the piece has room to slide.
void RangeStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressX = event->position().x();
    m_dragOrigin.reset();
    drag(0);
}

void RangeStrip::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the total from the press, not the step since the last move.
    if (m_pressX)
        drag(event->position().x() - *m_pressX);
}

void RangeStrip::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go of another button must not end a drag that the left one is holding.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressX.reset();
    m_dragOrigin.reset();
}

// Both callers make sure m_pressX is set, which the dereference below relies on. The origin is
// taken once per drag because translation is a total: with moves reported at 10 and then 20
// pixels, measuring from the updated m_start would shift the window by 30 instead of 20.
void RangeStrip::drag(double translation)
{
    const std::optional<RangePiece> piece = rangePiece(m_state);
    const RangeGeometry::Span span = piece ? piece->span() : RangeGeometry::Span {};
    if (!RangeGeometry::canDrag(width(), span))
        return;
    if (!m_dragOrigin)
        m_dragOrigin = RangeGeometry::dragOrigin(*m_pressX, width(), m_start, span);
    setStart(RangeGeometry::dragged(*m_dragOrigin, translation, width(), span));
    emit startDragged(m_start);
}
