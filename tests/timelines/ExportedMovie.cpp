/*
 * Opens a movie file, keeps its asset and, when it has a video track, a frame reader on the first
 * one. A file without video still opens, with no reader, and pictureAt then gives a null image.
 */
#include "ExportedMovie.h"

#include "platform/av/media/Asset.h"
#include "platform/av/pictures/FrameConverter.h"
#include "platform/av/reading/ExactFrameReader.h"

Result<ExportedMovie> ExportedMovie::open(const QString &path)
{
    Result<std::shared_ptr<const av::Asset>> asset = av::Asset::open(path);
    if (!asset)
        return asset.error();
    ExportedMovie movie;
    movie.m_asset = *asset;
    if (const std::optional<av::AssetTrack> video = movie.m_asset->firstTrack(av::TrackType::video)) {
        Result<std::unique_ptr<av::ExactFrameReader>> reader
            = av::ExactFrameReader::open(*movie.m_asset, *video, {});
        if (!reader)
            return reader.error();
        movie.m_reader = std::move(reader).value();
    }
    return movie;
}

// Defaulted here, where ExactFrameReader is a complete type, as the header only declares it.
ExportedMovie::ExportedMovie(ExportedMovie &&) noexcept = default;
ExportedMovie::~ExportedMovie() = default;

double ExportedMovie::duration() const
{
    return m_asset->duration().seconds();
}

QImage ExportedMovie::pictureAt(double time, QSize size)
{
    if (!m_reader)
        return {};
    const Result<const AVFrame *> frame = m_reader->frameAt(av::MediaTime::fromSeconds(time));
    if (!frame || !*frame)
        return {};
    // A reader exists only if open found a video track, so firstTrack has a value to dereference
    // here.
    const av::ColorTransfer transfer = m_asset->firstTrack(av::TrackType::video)->transfer;
    return av::FrameConverter().convert(**frame, transfer, av::DynamicRange::sdr, size);
}
