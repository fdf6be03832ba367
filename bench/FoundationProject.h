#pragma once

// The foundation benchmark's project, shared by the benchmarks that time whole-project work: 5,000
// clips on 20 tracks (video and audio by turns, each clip of one of `assetIDs` when given, else of
// an asset of its own) under a subtitles track of 20,000 words in 5,000 bars.

#include "model/project/Project.h"

#include <QList>
#include <QUuid>

inline Project foundationProject(const QList<QUuid> &assetIDs = {})
{
    Project project;
    for (int t = 0; t < 20; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.kind = t % 2 ? TrackKind::audio : TrackKind::video;
        track.name = QStringLiteral("Track %1").arg(t);
        for (int c = 0; c < 250; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = assetIDs.isEmpty() ? QUuid::createUuid() : assetIDs.at(t % assetIDs.size());
            clip.timelineStart = c * 2.5;
            clip.sourceStart = 0.25;
            clip.sourceEnd = 2.75;
            clip.volume = 0.8f;
            clip.transform.scale = 1.1;
            track.clips.append(clip);
        }
        project.tracks.append(track);
    }
    Track subtitles;
    subtitles.id = QUuid::createUuid();
    subtitles.kind = TrackKind::subtitles;
    subtitles.name = QStringLiteral("Subtitles");
    SubtitleData data;
    for (int w = 0; w < 20000; ++w)
        data.words.append({QStringLiteral("word%1").arg(w), w * 0.3, w * 0.3 + 0.25});
    for (int b = 0; b < 5000; ++b) {
        const QList<CaptionWord> words = data.words.mid(b * 4, 4);
        data.bars.append({QUuid::createUuid(), words.first().start, words.last().end,
                          QStringLiteral("four words here now"), words});
    }
    subtitles.subtitles = data;
    project.tracks.prepend(subtitles);
    return project;
}

// Plain clips of assets of their own, 2.5 s apart, on `trackCount` tracks (video and audio by
// turns): the project of the benchmarks that time one edit against a large timeline.
inline Project clipGridProject(int trackCount, int clipsPerTrack)
{
    Project project;
    for (int t = 0; t < trackCount; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.kind = t % 2 ? TrackKind::audio : TrackKind::video;
        track.name = QStringLiteral("Track %1").arg(t);
        for (int c = 0; c < clipsPerTrack; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = QUuid::createUuid();
            clip.timelineStart = c * 2.5;
            clip.sourceStart = 0.25;
            clip.sourceEnd = 2.75;
            track.clips.append(clip);
        }
        project.tracks.append(track);
    }
    return project;
}

// A subtitles track of `count` bars of four words, 0.3 s long every 0.3125 s, without word timings:
// the caption row of the timeline benchmarks.
inline Track captionBarTrack(int count)
{
    Track subtitles;
    subtitles.id = QUuid::createUuid();
    subtitles.kind = TrackKind::subtitles;
    SubtitleData data;
    for (int b = 0; b < count; ++b)
        data.bars.append(
            {QUuid::createUuid(), b * 0.3125, b * 0.3125 + 0.3, QStringLiteral("four words here now"), {}});
    subtitles.subtitles = data;
    return subtitles;
}
