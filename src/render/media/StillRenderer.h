#pragma once

// Photos become 60-second movies, and the black filler movie is made the same way.
//
// A photo's movie is written once into the stills cache ("Vistrel/stills" under the user's cache
// folder), named by the SHA-256 of its path, modification time and size, and reused for as long
// as that key holds: a changed photo gets a new movie, old movies stay. The black filler
// "black-9x16-v1.mov" (90 x 160) serves every later start. A movie is H.264 in a QuickTime file,
// 120 copies of one frame at 2 frames per second, 60 s long, without sound.
//
// Movies are written under a temporary name in the cache folder and renamed into place only when
// complete, because a cached file is returned without being looked into: a crash mid-write must
// not leave a movie that every later import would trust. Two requests for the same movie may both
// write; each rename installs a whole movie.
//
// Threads: the coroutines run on the caller's thread up to the cache check; decoding and writing
// run on the still pool (StillPool.h) while they are suspended.

#include "model/Result.h"

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace StillRenderer {

// The cached movie of the photo at `photoPath`, rendering it first when missing.
QCoro::Task<Result<QString>> renderedMovie(QString photoPath);
// The black filler movie, rendering it first when missing.
QCoro::Task<Result<QString>> blackMovie();

// The cache folder, created when missing (a failure to create it shows when writing fails).
QString cacheDirectory();
// The cache file name of a photo: 64 lowercase hex digits of the SHA-256 of its key, then ".mov".
QString movieFileName(const QString &photoPath);
// Whether the photo's header promises a picture it can take: refused with the import's sentence
// when it cannot be read as a picture or is larger than a photo may be. Reads the header only.
Result<void> admits(const QString &photoPath);
// The photo upright, scaled so its longer side is at most `maxPixel`; nothing when it does not
// open or decode.
std::optional<QImage> loadImage(const QString &path, int maxPixel);

} // namespace StillRenderer
