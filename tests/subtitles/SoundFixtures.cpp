/*
 * Makes the sound and movie files the tests need by running the ffmpeg program on its synthetic
 * sources, so no media has to be stored. Every fixture goes through make, which keys the file by
 * name in one media folder and runs ffmpeg only when that name is not there yet. The truncated
 * files take a second step: a whole file is made first and its leading bytes are copied out.
 */
#include "SoundFixtures.h"

#include "fixtures/RelayEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace soundFixtures {

namespace {

QString folder()
{
    const QString path = QDir(testHome()).filePath(QStringLiteral("media"));
    QDir().mkpath(path);
    return path;
}

QString make(const QString &name, const QStringList &arguments)
{
    const QString path = QDir(folder()).filePath(name);
    // The name is the only key, so different arguments need a different name or they get the
    // earlier file.
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments + QStringList{path});
    // Without the file no test could mean anything, so a timeout after 180 s, a crash or a
    // non-zero exit ends the whole process.
    if (!ffmpeg.waitForFinished(180000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(name));
        std::abort();
    }
    return path;
}

} // namespace

QString tone(double seconds)
{
    // One string serves both the name and the length, so they cannot disagree: 1.5 gives
    // "tone-1.50.wav" and a duration of 1.50.
    const QString duration = QString::number(seconds, 'f', 2);
    return make(QStringLiteral("tone-%1.wav").arg(duration),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=16000:duration=" + duration, "-ac", "1",
                 "-c:a", "pcm_s16le"});
}

QString movieWithSound()
{
    return make(QStringLiteral("speech.mp4"),
                {"-f", "lavfi", "-i", "testsrc2=size=180x320:rate=10:duration=3", "-f", "lavfi", "-i",
                 "sine=frequency=300:sample_rate=44100:duration=3", "-ac", "2", "-c:v", "libx264", "-preset",
                 "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

QString movieWithShortSound()
{
    // There is no -shortest here, unlike in movieWithSound: it would end the picture with the
    // sound at 2 s.
    return make(QStringLiteral("short-sound.mp4"),
                {"-f", "lavfi", "-i", "testsrc2=size=180x320:rate=10:duration=4", "-f", "lavfi", "-i",
                 "sine=frequency=300:sample_rate=48000:duration=2", "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-c:a", "aac"});
}

QString movieWithoutSound()
{
    return make(QStringLiteral("silent.mp4"), {"-f", "lavfi", "-i", "testsrc2=size=180x320:rate=10:duration=2",
                                               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

namespace {

// The first 70 % of a 150 s tone made with `codec`, under `name`.
QString truncated(const QString &name, const QString &codec, const QStringList &options)
{
    const QString path = QDir(folder()).filePath(name);
    if (!QFile::exists(path)) {
        const QString whole = make(QStringLiteral("whole-") + name,
                                   QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=16000:duration=150",
                                               "-ac", "1", "-c:a", codec}
                                       + options);
        QFile source(whole);
        QFile cut(path);
        if (!source.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
            std::abort();
        // Multiplies before dividing, as 7 / 10 alone is 0 in integers. A file of 1000000 bytes
        // keeps 700000, and at an even bit rate 70 % of 150 s is 105 s.
        cut.write(source.read(source.size() * 7 / 10));
    }
    return path;
}

} // namespace

QString truncatedM4a()
{
    // faststart puts the index ahead of the sound data. By default it comes last, where the cut
    // would remove it and the file could not be opened at all.
    return truncated(QStringLiteral("truncated.m4a"), QStringLiteral("aac"), {"-movflags", "+faststart"});
}

QString truncatedMp3()
{
    return truncated(QStringLiteral("truncated.mp3"), QStringLiteral("libmp3lame"), {});
}

} // namespace soundFixtures
