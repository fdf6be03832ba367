// The timeline view over 5,000 clips on 20 tracks and a 2,000-bar subtitles track in a 1,920 x 600
// view, fitted and at 80 and 400 points a second: a full paint against a floor (a bare QPainter
// loop filling the same visible rectangles and drawing the same bitmaps), a whole layout pass, a
// pass after a one-clip change and a playhead tick without a page turn.

#include "BestTime.h"
#include "FoundationProject.h"
#include "timeline/widgets/TimelineView.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int runs = 30;

Project benchProject()
{
    Project project = clipGridProject(20, 250);
    for (Track &track : project.tracks) {
        for (qsizetype c = 0; c < track.clips.size(); c += 3)
            track.clips[c].volume = 0.8f;
    }
    Track subtitles;
    subtitles.id = QUuid::createUuid();
    subtitles.kind = TrackKind::subtitles;
    SubtitleData data;
    for (int b = 0; b < 2000; ++b)
        data.bars.append(
            {QUuid::createUuid(), b * 0.3125, b * 0.3125 + 0.3, QStringLiteral("four words here now"), {}});
    subtitles.subtitles = data;
    project.tracks.prepend(subtitles);
    return project;
}

struct Drawn
{
    QList<QRectF> rects;
    QList<std::pair<QPointF, QImage>> images;
};

void collect(Drawn &drawn, const timeline::Layer &layer, QPointF origin)
{
    if (layer.hidden)
        return;
    const QRectF rect = layer.frame.translated(origin);
    if (layer.background.isValid())
        drawn.rects.append(rect);
    if (!layer.contents.image.isNull())
        drawn.images.append({rect.topLeft(), layer.contents.image});
}

// What a paint of the view draws, as plain rectangles and bitmaps in view coordinates.
Drawn visibleParts(const TimelineView &view)
{
    Drawn drawn;
    const QPointF scroll(-view.scrollX(), -view.scrollY());
    const QRectF exposed = view.rect().toRectF().translated(-scroll);
    const timeline::TimelineScene &scene = view.scene();
    for (const timeline::RowLayout &row : view.rows()) {
        if (row.bottom() < exposed.top() || row.y > exposed.bottom())
            continue;
        collect(drawn, scene.trackLayers().value(row.trackID), scroll);
        for (const auto &entry : scene.itemsMeeting(row.trackID, exposed.left(), exposed.right())) {
            if (scene.clipLayers().contains(entry.id)) {
                const timeline::ClipLayers clip = scene.clipLayers().value(entry.id);
                collect(drawn, clip.container, scroll);
                const QPointF origin = clip.container.frame.translated(scroll).topLeft();
                for (const timeline::Layer *part : {&clip.nameLabel, &clip.volumeLine, &clip.badge})
                    collect(drawn, *part, origin);
            } else {
                const timeline::CaptionLayers bar = scene.captionLayers().value(entry.id);
                collect(drawn, bar.container, scroll);
                collect(drawn, bar.label, bar.container.frame.translated(scroll).topLeft());
            }
        }
    }
    drawn.rects.append(QRectF(0, 0, view.width(), 26));
    return drawn;
}

void paintFloor(QImage &image, const Drawn &drawn)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::black);
    for (const QRectF &rect : drawn.rects)
        painter.fillRect(rect, Qt::darkGray);
    for (const auto &[at, bitmap] : drawn.images)
        painter.drawImage(at, bitmap);
}

void measure(TimelineView &view, PlayerController &player, Project project, const char *name)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    const double paint = bestSeconds(runs, [&] { view.render(&image); });
    const Drawn drawn = visibleParts(view);
    const double floor = bestSeconds(runs, [&] { paintFloor(image, drawn); });
    const double scale = view.pixelsPerSecond();
    bool nudged = false;
    const double pass = bestSeconds(runs, [&] {
        nudged = !nudged;
        view.setZoom(nudged ? scale + (scale < 400 ? 0.01 : -0.01) : scale, 0, false);
    });
    view.setZoom(scale, 0, false);
    bool louder = false;
    const double oneClip = bestSeconds(runs, [&] {
        louder = !louder;
        project.tracks[5].clips[40].volume = louder ? 0.6f : 0.5f;
        view.setProject(project);
    });
    player.seek(1);
    constexpr int ticks = 1000;
    const double tick = bestSeconds(runs,
                                    [&] {
                                        for (int i = 0; i < ticks; ++i) {
                                            player.seek(player.currentTime() + 0.001);
                                            view.tick();
                                        }
                                    })
        / ticks;
    std::printf(
        "%-8s %6.1f pt/s  paint %6.3f ms  floor %6.3f ms (%.2fx)  pass %6.3f ms  one-clip pass %6.3f ms  "
        "tick %6.2f us  (%lld rects, %lld bitmaps)\n",
        name, scale, paint * 1e3, floor * 1e3, paint / floor, pass * 1e3, oneClip * 1e3, tick * 1e6,
        qint64(drawn.rects.size()), qint64(drawn.images.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PlayerController player;
    TimelineView view;
    view.setPlayer(&player);
    view.resize(1920, 600);
    view.show();
    const Project project = benchProject();
    view.setProject(project);
    view.zoomToFit();
    measure(view, player, project, "fitted");
    view.setZoom(80, 0, false);
    measure(view, player, project, "80");
    view.setZoom(400, 0, false);
    measure(view, player, project, "400");
    return 0;
}
