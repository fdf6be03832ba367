// Drags of the Transcription tab's "Max bar duration" slider from end to end, made of real mouse
// events one pixel apart: one with the settings attached to a workspace's transcription.json, where
// every change is written to the file at once, and one with the settings in the preferences alone.
// Counts the file writes of the drag (each is an atomic replacement: a new inode) and times both
// drags, so their difference is the price of the writes.

#include "styles/widgets/StyleSlider.h"
#include "subtitles/TranscriptionSettings.h"
#include "subtitles/widgets/TranscriptionSettingsView.h"

#include <QApplication>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
}

QPoint handleCentre(QSlider &slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_SliderHandle;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

double ms(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

struct Drag
{
    int moves = 0;
    int writes = 0;
    double milliseconds = 0;
};

// Drags the handle from where it stands by `distance` pixels (negative: to the left).
Drag drag(QSlider &slider, int distance, const QString &file)
{
    Drag result;
    const QPoint start = handleCentre(slider);
    const int step = distance < 0 ? -1 : 1;
    ino_t inode = inodeOf(file);
    const auto began = Clock::now();
    QTest::mousePress(&slider, Qt::LeftButton, {}, start);
    for (int x = step; x != distance + step; x += step, ++result.moves) {
        QTest::mouseMove(&slider, start + QPoint(x, 0));
        if (const ino_t now = inodeOf(file); now != inode) {
            ++result.writes;
            inode = now;
        }
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, start + QPoint(distance, 0));
    result.milliseconds = ms(Clock::now() - began);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("transcription.json"));
    TranscriptionSettings settings;
    settings.setMaxBarDuration(1.0);

    TranscriptionSettingsView view(settings);
    view.resize(900, 600);
    view.show();
    QSlider &slider = *view.durationSlider()->findChild<QSlider *>();
    const int distance = slider.width() - 2 * handleCentre(slider).x();

    const Drag bare = drag(slider, distance, file);
    settings.attach(file);
    const Drag written = drag(slider, -distance, file);

    std::printf("drag of %d pointer moves: %d file writes (the value went back to %.2f s)\n", written.moves,
                written.writes, settings.maxBarDuration());
    std::printf("with the file %.1f ms (%.3f ms a move), in the preferences alone %.1f ms (%.3f ms a move): "
                "one write ~%.3f ms\n",
                written.milliseconds, written.milliseconds / written.moves, bare.milliseconds,
                bare.milliseconds / bare.moves,
                (written.milliseconds - bare.milliseconds) / std::max(written.writes, 1));
    return 0;
}
