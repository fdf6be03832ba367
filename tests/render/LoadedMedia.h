#pragma once

#include "render/LoadedAsset.h"

#include <QString>

// Loaded media for composition tests, probed from real files as the importer records a movie or a
// sound file. The long media (30 s, with sound) is made once per test process.
namespace loadedmedia {

LoadedAsset load(const QString &path, MediaKind kind = MediaKind::video);
// A movie of 30 s with a tone, and a 30 s sound file.
LoadedAsset longMovie();
LoadedAsset longSound();
// The black filler, made from a fixture movie the way the editor makes it from the black movie.
LoadedAsset filler();

} // namespace loadedmedia
