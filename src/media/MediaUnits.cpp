#include "MediaUnits.h"

#include "AssetServices.h"
#include "editor/StartUp.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "platform/av/media/Asset.h"
#include "platform/process/Async.h"
#include "render/media/LoadedAsset.h"
#include "render/media/ProbePool.h"
#include "render/media/StillRenderer.h"
#include "styles/FontRegistry.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString fillerFailure = QStringLiteral("Could not prepare the black background: ");

// A composition built before the filler existed lacks its background, so a project that already
// holds clips is built again once. The first probe loads FFmpeg, so the movie is made and probed on
// their pools, once the first window has shown.
QCoro::Task<> loadFiller(StatePointer self)
{
    const Result<QString> movie = co_await StillRenderer::blackMovie();
    if (!self)
        co_return;
    if (!movie) {
        showRefusal(*self, Error {fillerFailure + movie.error().message, movie.error().detail});
        co_return;
    }
    const Result<std::shared_ptr<const av::Asset>> opened
        = co_await QtConcurrent::run(&probePool(), [path = *movie] { return av::Asset::open(path); });
    if (!self)
        co_return;
    if (!opened) {
        showRefusal(*self, Error {fillerFailure + opened.error().message, opened.error().detail});
        co_return;
    }
    std::optional<LoadedAsset> filler = LoadedAsset::filler(*opened);
    if (!filler)
        co_return;
    assets(*self).setFiller(std::move(*filler));
    const QList<Track> &tracks = documentState(*self).project().tracks;
    if (std::any_of(tracks.begin(), tracks.end(), [](const Track &track) { return !track.clips.isEmpty(); }))
        self->ports().media.rebuildPreview(*self);
}

} // namespace

MediaUnits::MediaUnits(AppState &state)
    : listing(state, &StateUnits::media, *this)
    , captionStyles(QStringLiteral("captionStyles.v3"), QStringLiteral("captionStyles.defaultID"),
                    QStringLiteral("captionStyles.seeded.v4"), CaptionStyle::presets())
    , textStyles(QStringLiteral("textStyles.v1"), QStringLiteral("textStyles.defaultID"),
                 QStringLiteral("textStyles.seeded.v1"), CaptionStyle::textPresets())
    , preview(state.tickID)
{
    afterFirstWindow(state, [self = StatePointer(&state)] {
        if (self)
            Async::detach(loadFiller(self));
    });
    // The first window shows none of them; the first text edit should not wait for them.
    afterFirstWindow(state, &FontRegistry::ensureStyleFonts);
}
