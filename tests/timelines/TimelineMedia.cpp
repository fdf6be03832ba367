#include "TimelineMedia.h"

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "render/media/MediaImporter.h"

#include <QUrl>

namespace {

// The two longer movies are phone recordings with one keyframe in seconds. The generator reads
// only the lists' sizes and the files' lengths: another file or length here changes the project of
// every seed, the found ones included.
const char *const kMovies[] = {"portrait.mp4", "landscape.mp4", "silent.mp4", "phone-portrait.mp4",
                               "rotated.mp4",  "hlg.mp4",       "square.mp4", "phone-landscape.mp4"};
const char *const kPhotos[] = {"photo.png", "photo-rotated.jpg"};
const char *const kSounds[] = {"tone.m4a", "long.m4a", "tone.wav"};
const char kHDR[] = "hlg.mp4";

} // namespace

Result<TimelineMedia> TimelineMedia::import(AppState &state)
{
    TimelineMedia media;
    const auto importAll = [&](const auto &names, QList<MediaAsset> &into) -> Result<void> {
        for (const char *name : names) {
            const QUrl file = QUrl::fromLocalFile(fixtures::media(QString::fromLatin1(name)));
            Result<MediaAsset> imported
                = fixtures::await(importer(state).importFile(file, QUuid::createUuid()));
            if (!imported)
                return Error {QString::fromLatin1(name) + QStringLiteral(": ") + imported.error().message};
            into.append(*imported);
        }
        return {};
    };
    Result<void> imported = importAll(kMovies, media.movies);
    if (imported)
        imported = importAll(kPhotos, media.photos);
    if (imported)
        imported = importAll(kSounds, media.sounds);
    if (!imported)
        return imported.error();
    return media;
}

bool TimelineMedia::isHDR(const MediaAsset &asset) const
{
    return asset.url.fileName() == QLatin1String(kHDR);
}
