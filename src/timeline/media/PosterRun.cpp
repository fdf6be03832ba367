/*
 * Turns bucket numbers into frame times and decodes them through one reader, handing over each
 * frame as it is made.
 */
#include "timeline/media/PosterRun.h"

#include "platform/av/reading/PosterFrameReader.h"

av::MediaTime PosterRun::timeOf(qint64 bucket)
{
    // Bucket 3 becomes 450 / 600, which is 0.75 s.
    return av::MediaTime(bucket * 150, av::MediaTime::defaultTimescale);
}

void PosterRun::read(const std::atomic<bool> &cancelled,
                     const std::function<void(qint64, QImage)> &deliver) const
{
    if (!asset || !track)
        return;
    auto reader = av::PosterFrameReader::open(*asset, *track, {});
    if (!reader)
        return;
    for (qint64 bucket : buckets) {
        if (cancelled.load())
            return;
        // A failed frame is skipped without ending the run.
        Result<QImage> image = reader.value()->imageAt(timeOf(bucket));
        if (image)
            deliver(bucket, std::move(image).value());
    }
}
