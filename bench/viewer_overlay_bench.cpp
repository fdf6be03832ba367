// The viewer's overlays on a 1080 x 1920 canvas shown 450 x 800 in a 1000 x 800 viewer. A text
// resize drag with 1 and with 20 texts on screen: each step scales the dragged text's style, so
// its bitmap is rendered anew, and then the text handles and the texts are drawn as the viewer
// draws them. And one paint of the whole preview: a composed frame under a caption overlay of 20
// items (18 texts and a caption bar on each of two subtitles tracks). Prints ms per step and per
// paint; run it on one core (taskset -c 0) for the figure the viewer's frame budget is held to.

#include "BestTime.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "media/MediaSession.h"
#include "media/Preview.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "render/captions/CaptionRenderer.h"
#include "render/captions/PlacedImages.h"
#include "styles/FontRegistry.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "texts/widgets/TextOverlayView.h"
#include "viewer/widgets/CaptionPreviewOverlay.h"
#include "viewer/widgets/PlayerHostView.h"
#include "viewer/widgets/PreviewView.h"

#include <QApplication>
#include <QPainter>
#include <QStackedLayout>

#include <cstdio>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, RecordingUnits>;

const int kSteps = smokeOr(10, 120);
const int kRounds = smokeOr(1, 5);
const QSizeF canvasSize(1080, 1920);
const QRectF canvasRect(275, 0, 450, 800);

TextOverlay textAt(int i, double x, double y)
{
    return TextOverlay {QStringLiteral("Text number %1").arg(i), CaptionStyle::textPresets().first(), x, y};
}

// One drag step as the viewer runs it: the handles move and repaint, the texts are drawn again.
void drawTexts(QImage &image, TextOverlayView &view)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const TextOverlayView::Item &item : view.items()) {
        if (const auto placed = PlacedImages::text(item.overlay, canvasSize))
            PlacedImages::paint(painter, *placed, canvasSize, canvasRect);
    }
    painter.end();
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

// The renderer's share of a step: the dragged text's new bitmap alone, for the same sizes.
double msPerBitmap(int round)
{
    // Words of the same length as the dragged text's, so no step finds its bitmap cached.
    const TextOverlay text = textAt(9, 0.5, 0.5);
    const double seconds = bestSeconds(1, [&] {
        for (int step = 1; step <= kSteps; ++step)
            CaptionRenderer::bitmap(text.text, text.style.scaled(1.1 + 0.01 * step + 0.0007 * round),
                                    canvasSize, 1.0);
    });
    return seconds * 1000 / kSteps;
}

double msPerResizeStep(int texts, int round)
{
    TextOverlayView view;
    view.resize(1000, 800);
    view.setFrameRect(canvasRect);
    QList<TextOverlayView::Item> items;
    for (int i = 0; i < texts; ++i)
        items.append({QUuid::createUuid(), textAt(i, 0.2 + 0.03 * (i % 20), 0.1 + 0.04 * i), false});
    view.setItems(items);
    view.setSelectedID(items.first().id);
    const QRectF frame = view.rect(items.first())->adjusted(-3, -3, 3, 3);
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    view.press(frame.bottomRight(), 1);
    // A path no earlier round took, so that every step's size is new to the renderer's cache.
    const QPointF centre = frame.center(), reach = frame.bottomRight() - frame.center();
    const double seconds = bestSeconds(1, [&] {
        for (int step = 1; step <= kSteps; ++step) {
            view.dragTo(centre + reach * (1.1 + 0.01 * step + 0.0007 * round));
            drawTexts(image, view);
        }
    });
    view.release();
    return seconds * 1000 / kSteps;
}

Project previewProject()
{
    Track texts;
    texts.id = QUuid::createUuid();
    texts.kind = TrackKind::text;
    for (int i = 0; i < 18; ++i)
        texts.clips.append(Clip::newText(textAt(i, 0.25 + 0.025 * i, 0.08 + 0.045 * i), 10));
    Project project;
    project.tracks.append(texts);
    for (const CaptionPosition position : {CaptionPosition::top, CaptionPosition::bottom}) {
        Track subtitles;
        subtitles.id = QUuid::createUuid();
        subtitles.kind = TrackKind::subtitles;
        SubtitleData data;
        data.placement.position = position;
        data.bars.append(
            CaptionBar {QUuid::createUuid(), 0, 10, QStringLiteral("a caption bar of six words"), {}});
        subtitles.subtitles = data;
        project.tracks.append(subtitles);
    }
    return project;
}

double msPerPreviewPaint()
{
    BenchSession session;
    AppState &state = session.state();
    state.commitEdit(previewProject(), QStringLiteral("Open"), std::nullopt, false);
    preview(state).seek(5);
    QWidget window;
    auto *stack = new QStackedLayout(&window);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(new CaptionPreviewOverlay(state));
    auto *preview = new PreviewView(state);
    stack->addWidget(preview);
    window.resize(1000, 800);
    window.show();
    QImage frame(450, 800, QImage::Format_RGB32);
    frame.fill(QColor(40, 90, 160));
    preview->host().setPicture(frame);
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    const int paints = smokeOr(5, 50);
    const double seconds = bestSeconds(kRounds, [&] {
        for (int i = 0; i < paints; ++i)
            window.render(&image);
    });
    return seconds * 1000 / paints;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    FontRegistry::ensureStyleFonts();
    for (const int texts : {1, 20}) {
        double best = 1e30;
        for (int round = 0; round < kRounds; ++round)
            best = std::min(best, msPerResizeStep(texts, round));
        std::printf("text resize drag, %2d texts: %.2f ms per step\n", texts, best);
    }
    double bitmap = 1e30;
    for (int round = 0; round < kRounds; ++round)
        bitmap = std::min(bitmap, msPerBitmap(round));
    std::printf("of which the new bitmap alone: %.2f ms\n", bitmap);
    std::printf("preview paint, frame under 20 overlay items: %.2f ms per paint\n", msPerPreviewPaint());
    return 0;
}
