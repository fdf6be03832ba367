#include "render/media/MediaImporter.h"

#include <gtest/gtest.h>

TEST(MediaImporterKind, decidesByTheNameAloneWithOurTableBeforeTheMimeDatabase)
{
    struct Row
    {
        const char *path;
        std::optional<MediaKind> kind;
    };
    const Row rows[] = {
        {"/m/clip.mp4", MediaKind::video},
        {"/m/Clip.MOV", MediaKind::video},
        {"/m/broadcast.ts", MediaKind::video}, // the MIME database calls it a translation file
        {"/m/take.caf", MediaKind::audio}, // and has no entry at all for this one
        {"/m/song.mp3", MediaKind::audio},
        {"/m/voice.m4a", MediaKind::audio},
        {"/m/tone.wav", MediaKind::audio},
        {"/m/photo.HEIC", MediaKind::image},
        {"/m/photo.jpeg", MediaKind::image},
        {"/m/scan.png", MediaKind::image},
        {"/m/drawing.svg", MediaKind::image}, // from the MIME database
        {"/m/music.mka", MediaKind::audio}, // from the MIME database
        {"/m/notes.txt", std::nullopt},
        {"/m/paper.pdf", std::nullopt},
        {"/m/project.json", std::nullopt},
        {"/m/README", std::nullopt},
        {"/m/archive.tar.gz", std::nullopt},
        {"/m/no-such-file.mp4", MediaKind::video}, // no file contents are read
    };
    for (const Row &row : rows)
        EXPECT_EQ(MediaImporter::kind(QUrl::fromLocalFile(QString::fromLatin1(row.path))), row.kind)
            << row.path;
}
