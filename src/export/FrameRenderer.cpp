#include "FrameRenderer.h"
#include "StillQueue.h"

#include "editor/state/AppState.h"
#include "editor/state/StateClosed.h"

#include "media/AssetServices.h"
#include "media/Preview.h"
#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "platform/av/reading/FrameSource.h"
#include "render/captions/CaptionRenderer.h"
#include "render/captions/PlacedImages.h"
#include "render/composition/CompositionBuilder.h"
#include "render/frames/FrameCompositor.h"
#include "render/frames/PNGEncoder.h"
#include "render/media/AssetStore.h"

#include <QCoroFuture>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace FrameRenderer {

namespace {

// Readers of the still generators, kept open between stills: an assistant asks for one frame after
// another of the same files, and opening a reader is a good part of a still's time. A few cover
// the layers of a moment.
constexpr int kShelvedReaders = 4;

const std::shared_ptr<av::ReaderShelf> &stillReaders()
{
    static const auto shelf = std::make_shared<av::ReaderShelf>(kShelvedReaders);
    return shelf;
}

// The still "generator": the frame compositor over readers of the composition taken from the
// shelf. A still decodes up to a second of frames from the keyframe before it, so its readers use
// every core.
std::shared_ptr<FrameCompositor> generator(const BuiltComposition &built)
{
    auto compositor = std::make_shared<FrameCompositor>(std::make_unique<av::CompositionFrameSource>(
        built.composition, av::CompositionFrameSource::Options {0, stillReaders()}));
    compositor->setVideoComposition(built.videoComposition);
    return compositor;
}

QSize stillSize(const QSizeF &renderSize, int width)
{
    return QSize(width, int(roundPixel(renderSize.height() * width / renderSize.width())));
}

std::optional<CaptionRenderer::Placement> centred(const QString &text, const CaptionStyle &style,
                                                  const QSizeF &renderSize, double x, double y)
{
    const std::optional<CaptionRenderer::Bitmap> drawn = CaptionRenderer::bitmap(text, style, renderSize, 1);
    if (!drawn)
        return std::nullopt;
    const QSizeF size = drawn->size;
    return CaptionRenderer::Placement {drawn->image,
                                       QRectF(roundPixel(renderSize.width() * x - size.width() / 2),
                                              roundPixel(renderSize.height() * y - size.height() / 2),
                                              size.width(), size.height()),
                                       drawn->margin};
}

// What a still shows over its picture, as the state stood when the call started: the placeholder
// plate's name and the texts and caption bars of its moment. Their bitmaps are drawn in the still's
// turn, so a caller waiting in the queue holds no picture.
struct Shown
{
    QString plate;
    QList<CanvasItem> items;
};

Shown shownAt(const AppState &state, double time, const CanvasItemsAt &items)
{
    Shown shown;
    const std::optional<Project::VisibleClip> top = state.project().topVideoClip(overlayMoment(time));
    if (top && top->clip.placeholderName)
        shown.plate = *top->clip.placeholderName;
    if (items)
        shown.items = items(time);
    return shown;
}

QList<CaptionRenderer::Placement> placements(const Shown &shown, const QSizeF &renderSize)
{
    QList<CaptionRenderer::Placement> placed;
    if (!shown.plate.isEmpty()) {
        if (auto plate = centred(shown.plate, plateStyle(), renderSize, 0.5, 0.5))
            placed.append(*plate);
    }
    for (const CanvasItem &item : shown.items) {
        std::optional<CaptionRenderer::Placement> placement;
        if (const auto *text = std::get_if<TextOverlay>(&item.content))
            placement = centred(text->text, text->style, renderSize, text->x, text->y);
        else if (const auto *caption = std::get_if<CanvasItem::Caption>(&item.content))
            placement
                = CaptionRenderer::render(caption->text, caption->style, caption->placement, renderSize);
        if (placement)
            placed.append(*placement);
    }
    return placed;
}

// The placements drawn onto `image`, `renderSize` pixels of canvas drawn at the image's width.
QImage drawn(const QImage &image, const QList<CaptionRenderer::Placement> &placed, const QSizeF &renderSize)
{
    QImage drawn = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull() || renderSize.width() <= 0)
        return image;
    QPainter painter(&drawn);
    for (const CaptionRenderer::Placement &placement : placed)
        PlacedImages::paint(painter, placement, renderSize, drawn.rect());
    return drawn;
}

// The picture at `at`, `size` pixels large, with what `shown` holds drawn on. The references are
// the awaiting caller's.
QCoro::Task<Result<QImage>> still(FrameCompositor &compositor, const av::MediaTime &at, QSize size,
                                  const Shown &shown, const QSizeF &renderSize)
{
    QFuture<Result<av::OutputFrame>> request = compositor.startRequest(at, size);
    // Drawn while the picture is composed on the compositor's threads.
    const QList<CaptionRenderer::Placement> placed = placements(shown, renderSize);
    CO_TRY_LET(const av::OutputFrame composed, co_await request);
    co_return drawn(composed.image().copy(), placed, renderSize);
}

} // namespace

const CaptionStyle &plateStyle()
{
    static const CaptionStyle style = [] {
        CaptionStyle made;
        made.name = QStringLiteral("plate");
        made.fontName = QStringLiteral("system:semibold");
        made.fontSize = 44;
        made.textColor = RGBAColor {0.85, 0.85, 0.85, 1};
        made.uppercase = false;
        made.letterSpacing = 0;
        made.maxWidthFraction = 0.84;
        return made;
    }();
    return style;
}

Error nothingOnTimeline()
{
    return Error {QStringLiteral("Nothing on the timeline yet.")};
}

Result<BuiltComposition> composition(const AppState &state)
{
    if (preview(state).built() && !preview(state).built()->isHDR)
        return *preview(state).built();
    std::optional<BuiltComposition> built
        = CompositionBuilder::build(state.project(), assets(state), CompositionBuilder::Output {});
    if (!built)
        return nothingOnTimeline();
    return *built;
}

double stillTime(double duration, double time)
{
    return std::min(std::max(duration - 1.0 / 30, 0.0), std::max(time, 0.0));
}

QCoro::Task<Result<QImage>> frame(const AppState &state, double time, int width, CanvasItemsAt items)
{
    CO_TRY_LET(const BuiltComposition built, composition(state));
    const av::MediaTime at = av::MediaTime::compositionTime(stillTime(built.duration, time));
    // What the still shows is taken with its composition: another project may be open, or this one
    // edited, by the time its turn comes.
    const Shown shown = shownAt(state, at.seconds(), items);
    const QPointer<const AppState> alive(&state);
    const StillQueue::Turn turn = co_await stillQueue().turn();
    if (!alive)
        co_return stateClosed();
    const std::shared_ptr<FrameCompositor> compositor = generator(built);
    const QSizeF renderSize = built.videoComposition.renderSize;
    Result<QImage> picture = co_await still(*compositor, at, stillSize(renderSize, width), shown, renderSize);
    if (!alive)
        co_return stateClosed();
    co_return picture;
}

QCoro::Task<Result<QList<Still>>> frames(const AppState &state, QList<double> times, int width,
                                         CanvasItemsAt items)
{
    CO_TRY_LET(const BuiltComposition built, composition(state));
    // Every still's overlays are taken when the call starts, as frame() takes them.
    QList<std::pair<av::MediaTime, Shown>> planned;
    for (double requested : times) {
        const av::MediaTime at = av::MediaTime::compositionTime(stillTime(built.duration, requested));
        planned.append({at, shownAt(state, at.seconds(), items)});
    }
    // One turn for the whole sheet, so that a call after it is answered after it.
    const QPointer<const AppState> alive(&state);
    const StillQueue::Turn turn = co_await stillQueue().turn();
    if (!alive)
        co_return stateClosed();
    const std::shared_ptr<FrameCompositor> compositor = generator(built);
    const QSizeF renderSize = built.videoComposition.renderSize;
    const QSize size = stillSize(renderSize, width);
    QList<Still> stills;
    for (const auto &[at, shown] : planned) {
        Result<QImage> picture = co_await still(*compositor, at, size, shown, renderSize);
        if (!alive)
            co_return stateClosed();
        stills.append(
            Still {at.seconds(), picture ? std::optional<QImage>(std::move(picture).value()) : std::nullopt});
    }
    co_return stills;
}

Result<QByteArray> png(const QImage &image)
{
    std::optional<QByteArray> bytes = PNGEncoder::encode(image);
    if (!bytes)
        return Error {QStringLiteral("Could not encode the image.")};
    return std::move(*bytes);
}

} // namespace FrameRenderer
