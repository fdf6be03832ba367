// The range sheet alone, titled "Edit range", for scripts/screenshots to grab: a 10 s piece from
// 12 s of the forty-second portrait movie, or with VISTREL_RANGE_SCENE=sound of the forty-second
// sound file, each over an editor state of its own with the real caches.

#include "editor/AppState.h"
#include "editor/SheetState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "inspectors/widgets/RangeSheet.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    const bool sound = qEnvironmentVariable("VISTREL_RANGE_SCENE") == QStringLiteral("sound");
    AppState state;
    const MediaAsset asset = loadedmedia::imported(
        state, sound ? QStringLiteral("forty-seconds.m4a") : QStringLiteral("forty-seconds.mp4"));
    const Clip clip = make::sourceClip(asset.id, 4, 12, 22);
    const Track track = make::track(sound ? TrackKind::audio : TrackKind::video, {clip});
    state.commit(make::project({track}, {asset}), QStringLiteral("Open"), std::nullopt, false);
    sheetState(state).rangeEditClip.set(clip.id);
    RangeSheet sheet(state);
    sheet.show();
    return application.exec();
}
