// Places clips one after another on a free track, and builds, encodes and decodes project
// documents with many asset references, at growing counts so that the growth shows.

#include "model/project/ProjectDocument.h"

#include "BestTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Times placing clips on a track and turning projects into documents and back, printing one line
// per count. benchPlacement fills an empty project clip by clip, while benchDocument takes a
// project from projectWithAssets and measures building, encoding and decoding. The counts double
// from step to step, so linear work takes about twice as long each time and quadratic work about
// four times.
Clip clipOfLength(double length, const QUuid &assetID)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = assetID;
    clip.sourceEnd = length;
    return clip;
}

// Each clip asks for the time where the previous one ended, or for 0 so that the search has to
// walk past every clip already placed.
void benchPlacement(int count, bool atZero)
{
    const QUuid assetID = QUuid::createUuid();
    const double seconds = bestSeconds(3, [&] {
        Project project;
        const QUuid trackID = project.addTrack(TrackKind::audio);
        // With clips of 1.5 seconds, clip 3 asks for 4.5, just where clips 0 to 2 end.
        for (int i = 0; i < count; ++i)
            project.place(clipOfLength(1.5, assetID), trackID, atZero ? 0 : i * 1.5);
    });
    std::printf("place %5d clips on a free track, %-13s %9.2f ms  (%.2f us per clip)\n", count,
                atZero ? "each at 0:" : "each at end:", seconds * 1e3, seconds * 1e6 / count);
}

Project projectWithAssets(const QString &folder, int count)
{
    Project project;
    project.tracks = Project::defaultTracks();
    for (int i = 0; i < count; ++i) {
        MediaAsset asset;
        asset.id = QUuid::createUuid();
        const QString path = i % 2 ? QStringLiteral("%1/media/clip %2.mov").arg(folder).arg(i)
                                   : QStringLiteral("/nonexistent/footage/take %1.mov").arg(i);
        // Odd-numbered assets get an empty file that exists inside the project folder,
        // even-numbered ones a path outside it that doesn't. The media folder must exist already,
        // since opening a file doesn't create it.
        if (i % 2)
            QFile(path).open(QIODevice::WriteOnly);
        asset.url = QUrl::fromLocalFile(path);
        asset.playbackURL = asset.url;
        asset.duration = 10;
        project.assets.insert(asset.id, asset);
        project.tracks[0].clips.append(clipOfLength(2, asset.id));
    }
    // Called once after the loop, as the clips were appended directly and not through place().
    project.tracks[0].normalize();
    return project;
}

void benchDocument(const QString &folder, int count)
{
    const Project project = projectWithAssets(folder, count);
    const QUrl base = QUrl::fromLocalFile(folder);
    QByteArray bytes;
    const double build = bestSeconds(5, [&] { ProjectDocument document(project, base); });
    // Builds the document again before encoding, so encoding alone is this figure less the one
    // before. It also leaves the bytes that the decoding step reads.
    const double encode = bestSeconds(5, [&] { bytes = ProjectDocument(project, base).data().value(); });
    const double decode = bestSeconds(5, [&] {
        const Result<ProjectDocument> read = ProjectDocument::read(bytes);
        for (const ProjectDocument::AssetRef &ref : read->assetRefs)
            ref.fileURL(base);
    });
    std::printf("document of %5d references (%7lld bytes): build %7.2f ms, build+encode %7.2f ms, "
                "decode+resolve %7.2f ms\n",
                count, static_cast<long long>(bytes.size()), build * 1e3, encode * 1e3, decode * 1e3);
}

} // namespace

int main()
{
    for (const int count : {500, 1000, 2000, 4000}) {
        benchPlacement(count, false);
        benchPlacement(count, true);
    }
    QTemporaryDir tmp;
    // Resolves symbolic links in the temporary path, so the base folder and the asset paths start
    // from the same real location.
    const QString folder = QDir(tmp.path()).canonicalPath();
    QDir(folder).mkpath(QStringLiteral("media"));
    for (const int count : {250, 500, 1000, 2000})
        benchDocument(folder, count);
    return 0;
}
