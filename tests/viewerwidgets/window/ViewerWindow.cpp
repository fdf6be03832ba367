// A window titled "Viewer" showing the preview as the main window stacks it: the picture host with
// a selected clip's framing handles and a selected text, the caption overlay over it with a caption
// bar and the interface guides, over a real editor state playing fixture media. For looking at
// under a virtual X server; VISTREL_VIEWER_SCENE "zoomed" shows it zoomed in and panned, "crop"
// in crop mode.

#include "editor/AppState.h"
#include "editor/ViewerState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"
#include "viewer/GuideSwitches.h"
#include "viewer/widgets/CaptionPreviewOverlay.h"
#include "viewer/widgets/PreviewView.h"

#include <QApplication>
#include <QStackedLayout>

namespace {

Project sampleProject(const MediaAsset &movie, const Clip &clip, const Clip &title)
{
    const Track video = make::track(TrackKind::video, QStringLiteral("Video 1"), {clip});
    const Track texts = make::track(TrackKind::text, QStringLiteral("Text 1"), {title});
    const Track subtitles = make::subtitles(
        QStringLiteral("Subtitles"), {make::bar(0, 4, QStringLiteral("Frames stay glued to the picture"))});
    return make::project({texts, subtitles, video}, {movie});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    AppState state;
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("landscape.mp4"));
    Clip clip = make::clip(movie.id, 0, 2);
    clip.transform.scale = 1.4;
    clip.transform.offsetY = -0.05;
    const Clip title = make::text(
        0, 2, TextOverlay {QStringLiteral("Vistrel"), CaptionStyle::textPresets().first(), 0.5, 0.22});
    state.commit(sampleProject(movie, clip, title), QStringLiteral("Open"), 1.0, true);
    state.select(clip.id);

    const QString scene = qEnvironmentVariable("VISTREL_VIEWER_SCENE");
    if (scene == QLatin1String("zoomed"))
        viewerState(state).setViewerZoom(1.8, QSizeF(-80, 160));
    if (scene == QLatin1String("crop"))
        viewerState(state).cropMode.set(true);
    else if (scene != QLatin1String("zoomed"))
        state.select(title.id);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Viewer"));
    auto *stack = new QStackedLayout(&window);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(new CaptionPreviewOverlay(state));
    stack->addWidget(new PreviewView(state));
    window.resize(1000, 800);
    window.show();
    GuideSwitches::setAll(false);
    GuideSwitches::set(ReelSurface::reelsUI, scene != QLatin1String("crop"));
    return application.exec();
}
