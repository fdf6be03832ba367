// Writes one of the large documents bench/app-launch opens (ClipGridDocument.h), making its movie
// first when the file is not there yet.
//
//   bench_clip_grid_document MOVIE DOCUMENT CLIPS TRACKS
#include "ClipGridDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_clip_grid_document MOVIE DOCUMENT CLIPS TRACKS\n");
        return 2;
    }
    const QString movie = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo::exists(movie) && !makeClipMovie(movie)) {
        std::fprintf(stderr, "ffmpeg could not make the movie\n");
        return 1;
    }
    if (!writeClipGridDocument(QString::fromLocal8Bit(argv[2]), movie, std::atoi(argv[3]),
                               std::atoi(argv[4]))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
