#pragma once

// The worker's side of one generation run of the thumbnail cache: the asset's frames at a list of
// quarter-second buckets, read in ascending order by one decoder opened for the run and closed at
// its end. A bucket whose frame cannot be made is passed over; a file that cannot be opened, or an
// asset without pictures, makes none.
// Threads: `read` blocks on its worker; `deliver` is called there, once per frame made.

#include "platform/av/media/Asset.h"

#include <QImage>
#include <QList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct PosterRun
{
    std::shared_ptr<const av::Asset> asset;
    std::optional<av::AssetTrack> track;
    // Ascending.
    QList<qint64> buckets;

    // The time a bucket stands for: a quarter second for each, at timescale 600.
    static av::MediaTime timeOf(qint64 bucket);

    // Reads the frames, stopping before the next one once `cancelled` is set.
    void read(const std::atomic<bool> &cancelled, const std::function<void(qint64, QImage)> &deliver) const;
};
