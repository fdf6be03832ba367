// The small views of the preview and the export sheets alone in windows, for scripts/screenshots
// to grab; VISTREL_VIEWS_SCENE picks one:
// - "viewer" (titled "Viewer Views"): a 9:16 picture with every safe-area guide on, the ratio
//   control open in its top-trailing corner, the Guides menu and the caption placement controls;
// - "export" (titled "Export Sheet"): the sheet for a 2K export of a 61-second project;
// - "export-done" (titled "Export Done"): the done sheet of a 9.7-second export in the home folder;
// - "preview-zoom" (titled "Preview Zoom"): the project window with one clip, the viewer at 80 %;
// - "toolbar-transcribing" (titled "Toolbar Transcribing"): the project window during a
//   transcription with its status;
// - "preview-overlays" (titled "Preview Overlays"): two preview areas side by side, the count-in
//   at 3 over the empty state and the slot hint under a selected placeholder.

#include "app/widgets/ExportDoneSheet.h"
#include "app/widgets/ExportSheet.h"
#include "app/widgets/PreviewArea.h"
#include "app/widgets/ProjectWindow.h"
#include "editor/AppState.h"
#include "editor/SheetState.h"
#include "editor/ViewerState.h"
#include "export/ExportState.h"
#include "fixtures/Builders.h"
#include "kit/widgets/DarkTheme.h"
#include "recording/RecordingState.h"
#include "styles/FontRegistry.h"
#include "subtitles/SubtitleState.h"
#include "viewer/GuideSwitches.h"
#include "viewer/widgets/GuidesMenu.h"
#include "viewer/widgets/PlacementControls.h"
#include "viewer/widgets/RatioToggle.h"
#include "viewer/widgets/SafeAreaGuidesView.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QSize pictureSize {405, 720};

// A stand-in for a video frame: a dusk gradient with a horizon.
QPixmap picture()
{
    QPixmap pixmap(pictureSize);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, pictureSize.height());
    sky.setColorAt(0, QColor(38, 52, 96));
    sky.setColorAt(0.6, QColor(214, 120, 92));
    sky.setColorAt(1, QColor(42, 36, 48));
    painter.fillRect(pixmap.rect(), sky);
    painter.fillRect(QRect(0, pictureSize.height() * 2 / 3, pictureSize.width(), pictureSize.height() / 3),
                     QColor(30, 34, 40));
    return pixmap;
}

std::unique_ptr<QWidget> viewerScene(AppState &state)
{
    GuideSwitches::setAll(true);
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Viewer Views"));
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(24, 24, 24, 16);

    auto *preview = new QWidget;
    preview->setFixedSize(760, pictureSize.height());
    auto *frame = new QLabel(preview);
    frame->setPixmap(picture());
    frame->setGeometry(QRect(QPoint((preview->width() - pictureSize.width()) / 2, 0), pictureSize));
    auto *guides = new SafeAreaGuidesView(preview);
    guides->setGeometry(frame->geometry());
    guides->setVideoSize(QSizeF(1080, 1920));
    new GuideOptionsReader([guides](const GuideOptions &options) { guides->setOptions(options); }, guides);
    // Open before the control exists, so it is drawn unfolded rather than on its way.
    sheetState(state).ratioMenuOpen.set(true);
    auto *ratio = new RatioToggle(state, preview);
    ratio->adjustSize();
    ratio->move(preview->width() - ratio->width() - 10, 10);
    layout->addWidget(preview, 0, Qt::AlignHCenter);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new GuidesMenu);
    bar->addSpacing(24);
    bar->addWidget(new PlacementControls({CaptionPosition::bottom, 0.125}), 1);
    layout->addLayout(bar);
    window->resize(820, 820);
    return window;
}

std::unique_ptr<QWidget> projectScene(AppState &state, const QString &title)
{
    auto window = std::make_unique<ProjectWindow>(state);
    window->setWindowTitle(title);
    return window;
}

std::unique_ptr<QWidget> overlaysScene(AppState &state)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Preview Overlays"));
    auto *layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    state.commit(make::project({make::track(TrackKind::video)}), QStringLiteral("Empty"), std::nullopt,
                 false);
    recordingState(state).countdown.set(3);
    layout->addWidget(new PreviewArea(state));

    auto *slotState = new AppState(window.get());
    const QUuid slot = QUuid::createUuid();
    slotState->commit(
        make::project({make::track(TrackKind::video, {make::withID(slot, make::placeholder(0, 4))})}),
        QStringLiteral("Slots"), std::nullopt, false);
    slotState->select(slot);
    layout->addWidget(new PreviewArea(*slotState));
    window->resize(1200, 760);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    AppState state;
    state.commit(
        make::project({make::track(TrackKind::video, QStringLiteral("Camera"), {make::clip(0, 61)})}),
        QStringLiteral("Open"), std::nullopt, false);

    const QString scene = qEnvironmentVariable("VISTREL_VIEWS_SCENE", QStringLiteral("viewer"));
    std::unique_ptr<QWidget> window;
    if (scene == QLatin1String("export")) {
        exportState(state).exportOptions.set(CompositionBuilder::Output {});
        exportState(state).exportResolution.set(ExportResolution::qhd);
        window = std::make_unique<ExportSheet>(state, nullptr);
        window->setWindowTitle(QStringLiteral("Export Sheet"));
    } else if (scene == QLatin1String("export-done")) {
        exportState(state).exportDone.set(
            ExportDone {QUrl::fromLocalFile(QDir::home().filePath(
                            QStringLiteral("Videos/Lisbon Trip/exports/Lisbon Trip.mp4"))),
                        9.7, 14'300'000});
        window = std::make_unique<ExportDoneSheet>(state, nullptr);
        window->setWindowTitle(QStringLiteral("Export Done"));
    } else if (scene == QLatin1String("preview-zoom")) {
        viewerState(state).setViewerZoom(0.8);
        window = projectScene(state, QStringLiteral("Preview Zoom"));
    } else if (scene == QLatin1String("toolbar-transcribing")) {
        subtitleState(state).transcribingTrackID.set(state.project().tracks.first().id);
        subtitleState(state).transcriptionStatus.set(QStringLiteral("Transcribing part 2 of 5…"));
        window = projectScene(state, QStringLiteral("Toolbar Transcribing"));
    } else if (scene == QLatin1String("preview-overlays")) {
        window = overlaysScene(state);
    } else {
        window = viewerScene(state);
    }
    window->show();
    return application.exec();
}
