#pragma once

// The viewer over a real editor state, 1000 x 800, so the 9:16 canvas shows 450 x 800 at x 275,
// with the pointer driven through the window as a user drives it: Qt picks the widget under it.

#include "ViewerSession.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/LoadedMedia.h"
#include "media/Preview.h"
#include "viewer/widgets/PlayerHostView.h"
#include "viewer/widgets/PreviewView.h"

#include <QTest>
#include <QWindow>

struct ViewerTest : EditorTestOf<ViewerSession>
{
    PreviewView preview {state};

    ViewerTest()
    {
        preview.resize(1000, 800);
        preview.show();
    }

    PlayerHostView &host() { return preview.host(); }
    QWindow *window() { return preview.windowHandle(); }

    void press(QPointF at) { QTest::mousePress(window(), Qt::LeftButton, {}, at.toPoint()); }
    void moveTo(QPointF at) { QTest::mouseMove(window(), at.toPoint()); }
    void release(QPointF at) { QTest::mouseRelease(window(), Qt::LeftButton, {}, at.toPoint()); }
    void drag(QPointF from, QPointF to)
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

    // A landscape movie imported into the state, a 2-second clip of it selected, the playhead in it.
    Clip openSelectedMovie(QList<Track> more = {})
    {
        const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("landscape.mp4"));
        const Clip clip = make::clip(movie.id, 0, 2);
        more.prepend(make::track(TrackKind::video, {clip}));
        open(make::project(more, {movie}));
        state.select(clip.id);
        ::preview(state).seek(1);
        return clip;
    }

    const Clip &clipNamed(const QUuid &id) const
    {
        const std::optional<Project::ClipLocation> at = state.project().locate(id);
        return state.project().tracks.at(at->track).clips.at(at->clip);
    }
};
