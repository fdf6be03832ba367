#pragma once

// Projects made from a seed the way people make short videos: one to six tracks of every kind; a
// magnetic main video track of movies, photos and slots; free tracks above it with cut-aways that
// leave gaps or touch, start at 0 or end with the piece; texts, caption bars and sound; hidden,
// muted, soloed, locked and faded tracks; framing, crops, levels; every canvas ratio. The same
// seed gives the same project (identifiers included) over the same media.

#include "TimelineMedia.h"
#include "model/project/Project.h"

#include <QString>

#include <cstdint>

struct GeneratedProject
{
    uint64_t seed = 0;
    Project project;

    // The tracks top to bottom with their flags and clips, for a failure's report.
    QString description() const;
};

GeneratedProject generateProject(uint64_t seed, const TimelineMedia &media);
