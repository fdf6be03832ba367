/*
 * Stores an uploaded request body as a file and reads back the sound it holds. inspectUpload opens
 * the file as an asset, copies the audio track's format, then decodes it block by block through
 * measure, which keeps a running sample count. The length and the first sound both come from that
 * count, and an early return leaves the fields not yet reached at their defaults.
 */
#include "RelayUploads.h"

#include "fixtures/RelayEnvironment.h"
#include "platform/av/media/Asset.h"
#include "platform/av/reading/AudioRangeReader.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

// Both the rate asked of the reader and the divisor that turns samples into seconds, so times stay
// right whatever the upload's own rate.
constexpr int kRate = 16000;
// Well above an encoder's noise floor, well below the fixtures' tones.
constexpr float kSilence = 0.02f;

// Adds the block's samples to the count, noting where the sound first passes the silence level.
void measure(const AVFrame &block, Upload &upload, qint64 &samples)
{
    // Planar float with one channel puts all the samples in the first plane.
    const auto *values = reinterpret_cast<const float *>(block.data[0]);
    for (int i = 0; i < block.nb_samples && upload.firstSound < 0; ++i) {
        // `samples` counts the blocks before this one: with 16000 counted, a loud sample at index
        // 8000 gives 24000 / 16000 = 1.5 s.
        if (std::abs(values[i]) > kSilence)
            upload.firstSound = double(samples + i) / kRate;
    }
    samples += block.nb_samples;
}

} // namespace

Upload inspectUpload(const HttpRequest &request, int index)
{
    const QString path = QDir::home().filePath(QStringLiteral("upload-%1.m4a").arg(index));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(request.body);
    file.close();
    Upload upload {QString::fromUtf8(request.header("X-Quenlo-Units").value_or(""))};
    const Result<std::shared_ptr<const av::Asset>> asset = av::Asset::open(path);
    if (!asset || !asset.value()->firstTrack(av::TrackType::audio))
        return upload;
    const av::AssetTrack sound = *asset.value()->firstTrack(av::TrackType::audio);
    upload.codec = int(sound.codec);
    upload.sampleRate = sound.sampleRate;
    upload.channels = sound.channels;
    Result<std::unique_ptr<av::AudioRangeReader>> reader = av::AudioRangeReader::open(
        *asset.value(), sound, av::MediaTime(), asset.value()->duration(), {kRate, 1, AV_SAMPLE_FMT_FLTP});
    if (!reader)
        return upload;
    qint64 samples = 0;
    // Ends at an empty frame or at an error, so `seconds` covers only what was decoded.
    for (Result<av::Frame> block = reader.value()->next(); block && block.value();
         block = reader.value()->next())
        measure(*block.value(), upload, samples);
    upload.seconds = double(samples) / kRate;
    return upload;
}
