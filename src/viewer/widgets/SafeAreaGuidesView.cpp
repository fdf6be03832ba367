/*
 * Paints the safe-area guides for a video fitted into a canvas. paintSafeAreaGuides finds the
 * picture's rectangle and a unit `u` from it, then walks the surfaces: one without a crop ratio
 * gets the interface zone, the others a crop frame. Line widths, fonts and boxes are worked out
 * from `u`. The widget only stores the video size and options and repaints, so the same drawing
 * can go to any other painter.
 */
#include "SafeAreaGuidesView.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "viewer/SafeAreaGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double shadeOpacity = 0.2, tintOpacity = 0.16, hatchOpacity = 0.22, lineOpacity = 0.95;
constexpr double noteBoxOpacity = 0.55;

// Replaces the colour's alpha rather than multiplying it, so any transparency it had is lost.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QSizeF textSize(const QFont &font, const QString &text)
{
    // The large rectangle is only room to lay the text out in; the size returned is that of the
    // text itself.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
}

// The band between `outer` and `inner`, for even-odd filling and clipping.
QPainterPath band(const QRectF &outer, const QRectF &inner)
{
    QPainterPath path;
    // A point inside both rectangles is counted twice and left out, which leaves the ring between
    // them. This holds only while `inner` lies within `outer`.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(outer);
    path.addRect(inner);
    return path;
}

// Leaves its own pen, brush and font on the painter, so whatever is drawn next must set what it
// needs.
void drawLabel(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, QColor fill,
               QColor ink, double u)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6 * u, 6 * u);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

void drawNote(QPainter &painter, QPointF centre, const QString &text, double u)
{
    const QFont font = kit::fontOfSize(SafeArea::noteFontSize(u), kit::Weight::semibold);
    // Sized at the origin first and then moved, because the box depends on the measured text while
    // the caller knows only its centre.
    QRectF box(QPointF(), SafeArea::labelBoxSize(textSize(font, text), u));
    box.moveCenter(centre);
    drawLabel(painter, box, text, font, kit::colour(kit::Colour::shadow, noteBoxOpacity),
              kit::colour(kit::Colour::bright), u);
}

// The order builds the layers: tint, hatching, outline, then title and notes, so the text is never
// covered by the hatching.
void drawUISafeZone(QPainter &painter, ReelSurface surface, const QRectF &picture, double u)
{
    const QColor colour = ReelSurfaces::color(surface);
    const QRectF safe = SafeArea::uiSafeRect(picture);
    const QPainterPath covered = band(picture, safe);
    painter.fillPath(covered, withOpacity(colour, tintOpacity));

    QPainterPath hatching;
    // Each line rises by the picture's height over the same distance across, so it slants at 45
    // degrees. Starting one height to the left covers the top-left corner: for 360 by 640 and u =
    // 1, x runs from -640 to 332 in 28 lines. The step must be above zero for the loop to end.
    for (double x = picture.left() - picture.height(); x < picture.right(); x += 36 * u) {
        hatching.moveTo(x, picture.bottom());
        hatching.lineTo(x + picture.height(), picture.top());
    }
    // The clip keeps the hatching out of the safe rectangle and must be undone before the outline
    // and labels, which it would cut.
    painter.save();
    painter.setClipPath(covered);
    painter.strokePath(hatching, QPen(withOpacity(colour, hatchOpacity), SafeArea::hatchWidth(u)));
    painter.restore();

    painter.setPen(QPen(withOpacity(colour, lineOpacity), SafeArea::strokeWidth(u), Qt::SolidLine,
                        Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(safe);

    const QFont font = kit::fontOfSize(SafeArea::labelFontSize(u), kit::Weight::semibold);
    const QString title = ReelSurfaces::pictureLabel(surface);
    drawLabel(painter, SafeArea::uiTitleBox(safe, textSize(font, title), u), title, font, colour,
              kit::colour(kit::Colour::canvas), u);
    // The percentages in both notes are fixed text, so they must be changed by hand if the bands
    // of uiSafeRect change.
    drawNote(painter, SafeArea::topNoteCentre(picture), QStringLiteral("top 14% · title, camera"), u);
    drawNote(painter, SafeArea::bottomNoteCentre(picture),
             QStringLiteral("bottom 35% · caption, audio, actions, tab bar"), u);
}

void drawCrop(QPainter &painter, ReelSurface surface, const QRectF &picture, const QRectF &crop, double u,
              int k)
{
    const QColor colour = ReelSurfaces::color(surface);
    painter.fillPath(band(picture, crop), kit::colour(kit::Colour::shadow, shadeOpacity));

    QPen border(withOpacity(colour, lineOpacity), SafeArea::strokeWidth(u), Qt::CustomDashLine, Qt::FlatCap,
                Qt::MiterJoin);
    // Qt counts dashes in pen widths; the border's dash is 14u on and 10u off in points.
    const double width = SafeArea::strokeWidth(u);
    // With u = 2 and a pen 4 wide, 28 / 4 and 20 / 4 give 7 pen widths on and 5 off.
    border.setDashPattern({14 * u / width, 10 * u / width});
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(crop);

    const QFont font = kit::fontOfSize(SafeArea::labelFontSize(u), kit::Weight::semibold);
    const QString label = ReelSurfaces::pictureLabel(surface);
    drawLabel(painter, SafeArea::cropLabelBox(crop, textSize(font, label), u, k), label, font, colour,
              kit::colour(kit::Colour::canvas), u);
}

} // namespace

void paintSafeAreaGuides(QPainter &painter, QSizeF canvas, QSizeF videoSize, const GuideOptions &options)
{
    const std::optional<QRectF> picture = SafeArea::pictureRect(videoSize, canvas);
    // Returning before save() keeps the painter's saved states balanced.
    if (!picture)
        return;
    const double u = SafeArea::unit(*picture);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    int k = 0;
    // Later surfaces are painted over earlier ones, so the order of the list decides which guide
    // ends up on top.
    for (ReelSurface surface : ReelSurfaces::all) {
        if (!options.contains(surface))
            continue;
        const std::optional<double> ratio = ReelSurfaces::cropRatio(surface);
        if (!ratio) {
            drawUISafeZone(painter, surface, *picture, u);
            continue;
        }
        const QRectF crop = SafeArea::cropRect(*picture, *ratio);
        if (!SafeArea::showsWhole(crop, *picture))
            drawCrop(painter, surface, *picture, crop, u, k);
        // Advancing even when nothing was drawn makes a label's side depend on the chosen options
        // alone, so it does not jump when the video's shape changes.
        ++k;
    }
    painter.restore();
}

SafeAreaGuidesView::SafeAreaGuidesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SafeAreaGuidesView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

// Setting the size and the options in a row costs one repaint, since update() only schedules
// painting and Qt merges the requests.
void SafeAreaGuidesView::setVideoSize(QSizeF videoSize)
{
    m_videoSize = videoSize;
    update();
}

void SafeAreaGuidesView::setOptions(const GuideOptions &options)
{
    m_options = options;
    update();
}

void SafeAreaGuidesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSafeAreaGuides(painter, size(), m_videoSize, m_options);
}
