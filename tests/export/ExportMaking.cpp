/*
 * Builds small projects over real media and measures the files exported from them. A test adds its
 * assets first, uses the returned ids in its clips, and then calls build, which reads the project
 * and the asset store together. Once a file is written, probe asks ffprobe what it contains, and
 * soundLevel decodes a stretch of it to measure how loud it is.
 */
#include "ExportMaking.h"

#include "platform/av/reading/AudioRangeReader.h"

#include <QJsonDocument>
#include <QProcess>

#include <cmath>

namespace exportmaking {

QUuid Timeline::add(const LoadedAsset &asset)
{
    // The project and the store must both know the asset, because build is given the two side by
    // side.
    project.assets.insert(asset.media.id, asset.media);
    assets->insert(asset);
    return asset.media.id;
}

BuiltComposition Timeline::build(const CompositionBuilder::Output &output) const
{
    return *CompositionBuilder::build(project, *assets, output);
}

Timeline movieTimeline(double seconds)
{
    Timeline made;
    made.assets->setFiller(loadedmedia::filler());
    const QUuid movie = made.add(loadedmedia::longMovie());
    made.project.tracks = {make::track(TrackKind::video, {make::clip(movie, 0, seconds)})};
    return made;
}

QJsonObject probe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-print_format", "json", "-show_format", "-show_streams", path});
    ffprobe.waitForFinished(60000);
    if (ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

double soundLevel(const QString &path, double from, double to)
{
    const auto asset = av::Asset::open(path);
    if (!asset)
        return -1;
    // The reader takes a start and a length, hence to - from. One channel of packed floats is
    // asked for, so data[0] alone holds a block's samples.
    auto reader = av::AudioRangeReader::open(
        *asset.value(), *asset.value()->firstTrack(av::TrackType::audio), av::MediaTime::fromSeconds(from),
        av::MediaTime::fromSeconds(to - from), {48000, 1, AV_SAMPLE_FMT_FLT});
    if (!reader)
        return -1;
    double sum = 0;
    qint64 count = 0;
    for (;;) {
        auto block = reader.value()->next();
        if (!block || !block.value())
            break;
        const float *samples = reinterpret_cast<const float *>(block.value()->data[0]);
        for (int i = 0; i < block.value()->nb_samples; ++i)
            sum += double(samples[i]) * samples[i];
        count += block.value()->nb_samples;
    }
    // The root of the mean square: samples of 0.5 and -0.5 give 0.5. With no samples read the
    // level is 0, while -1 means that the file or its reader could not be opened.
    return count ? std::sqrt(sum / count) : 0;
}

} // namespace exportmaking
