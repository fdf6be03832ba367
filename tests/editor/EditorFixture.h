#pragma once

// A fresh editor state per test and a few builders of projects with known clips.

#include "editor/AppState.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

inline Clip mediaClip(double start, double length, QUuid assetID = QUuid::createUuid())
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = assetID;
    clip.timelineStart = start;
    clip.sourceEnd = length;
    return clip;
}

inline Track freeTrack(TrackKind kind, const QString &name, QList<Clip> clips = {})
{
    Track track;
    track.id = QUuid::createUuid();
    track.kind = kind;
    track.name = name;
    track.clips = std::move(clips);
    return track;
}

inline Track subtitleTrack(const QString &name, QList<CaptionBar> bars)
{
    Track track = freeTrack(TrackKind::subtitles, name);
    SubtitleData data;
    data.bars = std::move(bars);
    track.subtitles = data;
    return track;
}

inline CaptionBar bar(double start, double end, const QString &text)
{
    CaptionBar caption;
    caption.id = QUuid::createUuid();
    caption.start = start;
    caption.end = end;
    caption.text = text;
    return caption;
}

inline Project renamed(Project project, qsizetype track, const QString &name)
{
    project.tracks[track].name = name;
    return project;
}

struct EditorTest : testing::Test
{
    AppState state;

    UndoManager &undo() { return state.undoManager(); }

    // Commits without a rebuild, so the playhead only moves where a test moves it.
    void commit(const Project &project, const QString &name = QStringLiteral("Edit"))
    {
        state.commit(project, name, std::nullopt, false);
    }
};
