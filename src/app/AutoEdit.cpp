// The fixed edit of an unattended export: one cut near the start and, when there is an overlay
// track, the overlay's first clip framed as a picture in picture.
#include "AutomaticExport.h"

#include <algorithm>

namespace Launch {

namespace {

constexpr double latestCut = 1.5;

} // namespace

Project autoEdited(Project project)
{
    const QList<Track> videoTracks = project.videoTracks();
    std::optional<QUuid> lowestVideo;
    if (!videoTracks.isEmpty())
        lowestVideo = videoTracks.last().id;
    const double cut = std::min(latestCut, std::max(project.videoDuration(), project.audioDuration()) / 2);
    project.split(std::nullopt, lowestVideo, cut);

    const QList<Track> afterSplit = project.videoTracks();
    if (afterSplit.size() >= 2 && !afterSplit.first().clips.isEmpty())
        project.updateClip(afterSplit.first().clips.first().id,
                           [](Clip &clip) { clip.transform = pictureInPicture; });
    return project;
}

} // namespace Launch
