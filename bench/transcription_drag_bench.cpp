// One drag of the Transcription tab's "Max bar duration" slider from end to end, made of real mouse
// events one pixel apart, with the settings attached to a workspace's transcription.json. Every
// change is written to the file at once, so this counts the writes of the drag (each is an atomic
// replacement: a new inode) and times the drag, the share of one write, and the same values set
// with the settings attached to nothing but the preferences.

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
    struct stat status
    {
    };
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("transcription.json"));
    TranscriptionSettings settings;
    settings.setMaxBarDuration(1.0);
    settings.attach(file);

    TranscriptionSettingsView view(settings);
    view.resize(900, 600);
    view.show();
    QSlider &slider = *view.durationSlider()->findChild<QSlider *>();
    const QPoint start = handleCentre(slider);
    const int distance = slider.width() - 2 * start.x();

    int writes = 0, moves = 0;
    ino_t inode = inodeOf(file);
    const auto began = Clock::now();
    QTest::mousePress(&slider, Qt::LeftButton, {}, start);
    for (int x = 1; x <= distance; ++x, ++moves) {
        QTest::mouseMove(&slider, start + QPoint(x, 0));
        if (const ino_t now = inodeOf(file); now != inode) {
            ++writes;
            inode = now;
        }
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, start + QPoint(distance, 0));
    const double drag = ms(Clock::now() - began);

    settings.detach();
    const auto bare = Clock::now();
    for (int x = 1; x <= distance; ++x)
        settings.setMaxBarDuration(1.0 + 7.0 * x / distance);
    const double preferences = ms(Clock::now() - bare);

    std::printf("drag of %d pointer moves over %d pixels: %d file writes, final value %.2f s\n", moves,
                distance, writes, settings.maxBarDuration());
    std::printf(
        "drag %.1f ms (%.3f ms a move); the same values into the preferences %.1f ms; one write ~%.3f ms\n",
        drag, drag / moves, preferences, (drag - preferences) / std::max(writes, 1));
    return 0;
}
