#pragma once

// The media the tool tests place without files: a ten-second movie, a still and a ten-second tone.

#include "fixtures/Builders.h"

inline const MediaAsset kMovie = make::asset(MediaKind::video, 10, QStringLiteral("ten"));
inline const MediaAsset kPhoto = make::asset(MediaKind::image, 60, QStringLiteral("still"));
inline const MediaAsset kTone = make::asset(MediaKind::audio, 10, QStringLiteral("tone"));
