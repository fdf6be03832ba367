// Poster frames and sound peaks through the timeline's caches, against Debian's ffmpeg making the
// same frames or decoding the same sound.
//
// posters: every quarter-second bucket, then one bucket a second, of a 60 s 1080 x 1920 H.264
// long-GOP clip and of a 20 s 3840 x 2160 HEVC clip: frames per second, time to the first frame,
// and the memory held once 2,400 frames are stored (the dense set of the 1080 x 1920 clip asked for
// under ten asset ids). The peer: `ffmpeg -vf fps=4,scale=320:320:force_original_aspect_ratio=decrease`
// for the dense set, one `ffmpeg -ss` per frame for the sparse one.
// peaks: an hour of 48 kHz stereo AAC, then twenty 3-minute files asked for at once: seconds and
// peak memory, against `ffmpeg -i … -ac 1 -f s16le -y /dev/null` (the twenty in parallel).
//
// Each mode runs in a process of its own, so that its peak memory is its own; run it as well under
// `taskset -c 0,1` for two cores.
//
// VISTREL_BENCH_SMOKE makes every clip and sound a few seconds long (SmokeRun.h).
//
// usage: bench_posters_peaks posters|peaks [media folder, default bench-media]
#include "FinishedWell.h"
#include "SmokeRun.h"
#include "render/media/AssetStore.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Both modes take the same path: ffmpeg makes the test media once and keeps it in the folder, each
// file is loaded into an asset store under a new id, and a cache is asked for a whole set at once.
// The event loop then runs until the set is done, and only after that does ffmpeg do the same
// work, so the two sides do not compete for the cores. Failed loads, timeouts and failed ffmpeg
// runs end the process, so a printed row stands for a finished set.
struct Media
{
    QString name;
    QString lavfi;
    QStringList codec;
};

// -nostdin keeps ffmpeg from reading the terminal, and -y lets it replace a leftover partial file
// without asking.
const QStringList kQuiet {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y")};

// Makes the file only if none of that name exists, so the name is the whole key: a changed recipe
// under an old name would still return the old file. The callers put the length in the name, which
// keeps a 2 s smoke clip from standing in for the 60 s one.
QString made(const QString &folder, const Media &media)
{
    const QString path = QDir(folder).filePath(media.name);
    if (QFile::exists(path))
        return path;
    std::printf("making %s ...\n", qPrintable(media.name));
    std::fflush(stdout);
    // The partial name ends in .mp4 because ffmpeg picks the container by the extension; the .m4a
    // sounds are written this way too.
    const QStringList args = kQuiet
        + QStringList {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), media.lavfi}
        + media.codec + QStringList {path + QStringLiteral(".part.mp4")};
    if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
        qFatal("ffmpeg could not make %s", qPrintable(media.name));
    // The final name appears only after ffmpeg has succeeded, so an interrupted run leaves nothing
    // that the check above would take for a finished clip.
    QFile::rename(path + QStringLiteral(".part.mp4"), path);
    return path;
}

// Divides by 1024, so 204800 kilobytes print as 200 MB.
QString megabytes(long kilobytes)
{
    return QString::number(kilobytes / 1024.0, 'f', 0) + QStringLiteral(" MB");
}

// Reads one figure about this process; the field is passed with its colon. From "VmRSS:   51200
// kB" the field is cut off, the rest trimmed and split at the space, which gives 51200. The result
// is 0 when no line starts with the field.
long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// For children that have ended and been waited for, Linux gives the peak of the largest one in
// kilobytes, not the sum over those that ran side by side.
long childrenPeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// The id is new on each call, so loading one path twice gives two separate assets. The poster sets
// depend on this to have the same frames made again.
QUuid load(AssetStore &store, const QString &path)
{
    auto asset = av::Asset::open(path);
    if (!asset)
        qFatal("%s", qPrintable(asset.error().message));
    LoadedAsset loaded;
    loaded.media.id = QUuid::createUuid();
    loaded.avAsset = asset.value();
    // Either lookup may find nothing: the generated clips have no sound, and the generated sounds
    // have no picture.
    loaded.videoTrack = loaded.avAsset->firstTrack(av::TrackType::video);
    loaded.audioTrack = loaded.avAsset->firstTrack(av::TrackType::audio);
    store.insert(loaded);
    return loaded.media.id;
}

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// ffmpeg runs the arguments once each, `parallel` at a time; seconds until the last ends.
double runPeer(const QList<QStringList> &runs, int parallel = 1)
{
    QElapsedTimer timer;
    timer.start();
    QList<QProcess *> running;
    for (const QStringList &args : runs) {
        // With all places taken, this waits for the oldest process, even if a younger one has
        // ended already. At the default of 1 the runs follow one another; with as many places as
        // runs, the loop is never entered and all of them start together.
        while (running.size() >= parallel) {
            if (!finishedWell(*running.first()))
                qFatal("ffmpeg failed: %s", qPrintable(running.first()->arguments().join(u' ')));
            delete running.takeFirst();
        }
        auto *process = new QProcess;
        process->start(QStringLiteral("ffmpeg"), kQuiet + args);
        running.append(process);
    }
    // The processes still running are awaited before the timer is read. Deleting a QProcess that
    // is still running would kill it, so each delete comes after the wait.
    for (QProcess *process : running) {
        if (!finishedWell(*process))
            qFatal("ffmpeg failed: %s", qPrintable(process->arguments().join(u' ')));
        delete process;
    }
    return seconds(timer);
}

// Fits the picture into a 320 x 320 box and keeps its shape: 1080 x 1920 becomes 180 x 320, and
// 3840 x 2160 becomes 320 x 180.
const QString kFit = QStringLiteral("scale=320:320:force_original_aspect_ratio=decrease");
// Raw pixels sent to /dev/null keep image encoding and disk writes out of ffmpeg's time.
const QStringList kRawOut {QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-f"),
                           QStringLiteral("rawvideo"), QStringLiteral("/dev/null")};

// One store and one cache serve the whole run and nothing is cleared between sets, which is why
// the memory line at the end mentions the earlier frames as well.
void posters(const QString &folder)
{
    const int longGOP = smokeOr(2, 60);
    const int hevc = smokeOr(1, 20);
    const QList<std::pair<QString, double>> clips {
        {made(folder,
              {QStringLiteral("posters-1080x1920-h264-%1s.mp4").arg(longGOP),
               QStringLiteral("testsrc2=size=1080x1920:rate=30:duration=%1").arg(longGOP),
               {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("250"),
                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}}),
         double(longGOP)},
        {made(folder,
              {QStringLiteral("posters-3840x2160-hevc-%1s.mp4").arg(hevc),
               QStringLiteral("testsrc2=size=3840x2160:rate=30:duration=%1").arg(hevc),
               {QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-preset"),
                QStringLiteral("ultrafast"), QStringLiteral("-x265-params"),
                QStringLiteral("log-level=error"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}}),
         double(hevc)},
    };
    AssetStore store;
    ThumbnailCache cache(store);
    bool notified = false;
    cache.listeners.insert(QUuid::createUuid(), [&] { notified = true; });
    std::printf("%-28s %-7s %7s %9s %10s %10s %7s\n", "clip", "set", "frames", "first ms", "ours s",
                "ffmpeg s", "ratio");
    for (const auto &[path, length] : clips) {
        for (const int perSecond : {4, 1}) {
            // The moments of the sparse set all occur in the dense one, so under a shared id they
            // could be answered from frames already stored.
            const QUuid asset = load(store, path);
            // The 60 s clip gives 240 dense frames and 60 sparse ones, the 20 s clip 80 and 20.
            const int frames = int(length) * perSecond;
            // The listener only ever raises the flag, so it is lowered here; otherwise the
            // previous set's news would pass for this set's first frame.
            notified = false;
            QElapsedTimer timer;
            timer.start();
            double first = 0;
            // The returned images are ignored. These calls only place the requests, and the waits
            // below run the event loop while the frames are made.
            for (int i = 0; i < frames; ++i)
                cache.image(asset, double(i) / perSecond);
            if (!QTest::qWaitFor([&] { return notified; }, 600000))
                qFatal("no poster was announced");
            first = seconds(timer);
            // Both lists have to be empty, since a frame not yet made may be in either of them.
            if (!QTest::qWaitFor([&] { return cache.active().isEmpty() && cache.pending().isEmpty(); },
                                 600000))
                qFatal("the posters did not finish");
            const double ours = seconds(timer);
            QList<QStringList> peer;
            // One process decodes the clip from end to end, and the filter keeps four frames of
            // each second.
            if (perSecond == 4) {
                peer.append(QStringList {QStringLiteral("-i"), path, QStringLiteral("-vf"),
                                         QStringLiteral("fps=4,") + kFit}
                            + kRawOut);
            } else {
                // With -ss before -i, ffmpeg seeks in the input instead of decoding from the
                // start. The processes run one after another, so the start-up of each one counts
                // in the total.
                for (int i = 0; i < frames; ++i)
                    peer.append(QStringList {QStringLiteral("-ss"), QString::number(i), QStringLiteral("-i"),
                                             path, QStringLiteral("-frames:v"), QStringLiteral("1"),
                                             QStringLiteral("-vf"), kFit}
                                + kRawOut);
            }
            const double theirs = runPeer(peer);
            std::printf("%-28s %-7s %7d %9.0f %10.2f %10.2f %7.2f   (%.0f frames/s)\n",
                        qPrintable(QFileInfo(path).fileName()), perSecond == 4 ? "dense" : "sparse", frames,
                        first * 1000, ours, theirs, ours / theirs, frames / ours);
        }
    }
    // Ten loads of the 60 s clip at four frames a second make the 2,400 frames, each load
    // finishing before the next begins.
    for (int copy = 0; copy < 10; ++copy) {
        const QUuid asset = load(store, clips.first().first);
        for (int i = 0; i < longGOP * 4; ++i)
            cache.image(asset, i / 4.0);
        if (!QTest::qWaitFor([&] { return cache.active().isEmpty() && cache.pending().isEmpty(); }, 600000))
            qFatal("the posters did not finish");
    }
    // VmRSS is the memory resident at this moment, unlike the VmHWM read for the peaks, which is
    // the highest so far.
    std::printf("memory with 2,400 frames of 1080 x 1920 stored (and the frames above): %s resident\n",
                qPrintable(megabytes(statusKilobytes("VmRSS:"))));
}

void peaks(const QString &folder)
{
    const QStringList stereoAAC {QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                                 QStringLiteral("aac")};
    const int hourSeconds = smokeOr(10, 3600);
    const int partSeconds = smokeOr(5, 180);
    const QString hour = made(
        folder,
        {QStringLiteral("peaks-%1s.m4a").arg(hourSeconds),
         QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(hourSeconds), stereoAAC});
    const QString part = made(
        folder,
        {QStringLiteral("peaks-part-%1s.m4a").arg(partSeconds),
         QStringLiteral("sine=frequency=300:sample_rate=48000:duration=%1").arg(partSeconds), stereoAAC});
    QStringList twenty;
    // Copies under different paths give each request its own file, though only one sound has to be
    // encoded.
    for (int i = 0; i < smokeOr(2, 20); ++i) {
        const QString copy = QDir(folder).filePath(QStringLiteral("peaks-3min-%1.m4a").arg(i));
        QFile::copy(part, copy);
        twenty.append(copy);
    }
    // Mixes down to one channel of 16-bit samples and discards them, so the peer decodes and mixes
    // but does not search for peaks.
    const auto decodeLimit = [](const QString &path) {
        return QStringList {QStringLiteral("-i"),       path,
                            QStringLiteral("-ac"),      QStringLiteral("1"),
                            QStringLiteral("-f"),       QStringLiteral("s16le"),
                            QStringLiteral("/dev/null")};
    };

    AssetStore store;
    WaveformStore waveforms(store);
    int ready = 0;
    waveforms.onReady = [&] { ++ready; };
    std::printf("%-22s %10s %10s %7s %14s %14s\n", "sound", "ours s", "ffmpeg s", "ratio", "our peak mem",
                "ffmpeg peak");
    const QList<std::pair<QString, QStringList>> sets {{QStringLiteral("an hour, 48 kHz stereo"), {hour}},
                                                       {QStringLiteral("twenty 3-minute files"), twenty}};
    for (const auto &[name, files] : sets) {
        QList<QUuid> assets;
        for (const QString &file : files)
            assets.append(load(store, file));
        // Cleared before the requests, because the wait below compares the count with this set's
        // number of files and relies on one onReady call for each.
        ready = 0;
        QElapsedTimer timer;
        timer.start();
        for (const QUuid &asset : assets)
            waveforms.peaks(asset);
        if (!QTest::qWaitFor([&] { return ready == assets.size(); }, 3600000))
            qFatal("the peaks did not finish");
        const double ours = seconds(timer);
        // This mark never falls during the life of the process, so the second row's figure covers
        // the first set too.
        const long ourPeak = statusKilobytes("VmHWM:");
        QList<QStringList> peer;
        for (const QString &file : files)
            peer.append(decodeLimit(file));
        // As many places as files: one process for the hour, and the twenty short files all at
        // once.
        const double theirs = runPeer(peer, int(files.size()));
        std::printf("%-22s %10.2f %10.2f %7.2f %14s %14s\n", qPrintable(name), ours, theirs, ours / theirs,
                    qPrintable(megabytes(ourPeak)), qPrintable(megabytes(childrenPeakKilobytes())));
    }
}

} // namespace

// The application object comes first because the waits in both modes run its event loop. The
// folder is created before a mode starts, as ffmpeg does not create missing folders for its
// output.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("bench-media");
    QDir().mkpath(folder);
    // A missing or unknown mode ends in qFatal, which aborts instead of returning a status.
    if (mode == QLatin1String("posters"))
        posters(folder);
    else if (mode == QLatin1String("peaks"))
        peaks(folder);
    else
        qFatal("usage: bench_posters_peaks posters|peaks [media folder]");
    return 0;
}
