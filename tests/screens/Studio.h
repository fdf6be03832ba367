#pragma once

// The one editor the screenshot suite's scenes share, built in this process on the suite's X
// server as main() builds it (DesktopShell.h has the same shell for one test): a real editor state,
// the application delegate with its menus, and the real dialog service. It is made at first use and
// ended before the application (an environment of the suite ends it).
//
// Scenes ask for what they show rather than count on the scenes before them: each method brings
// the editor there, whatever it showed, so any one test runs alone. A scene that fails part way
// leaves nothing to the next: a take it left running is ended, and the steps it did not get to
// undo are undone. Everything lives in temporary folders: the workspace "Travel Vlogs" with a media
// folder of fixture movies, its videos, a fake account service on 127.0.0.1 (FakeRelay.h) and a
// folder of outside tools in which the clone scenes put a yt-dlp of their own.

#include "fixtures/FakeRelay.h"
#include "model/project/Track.h"

#include <QHash>
#include <QList>
#include <QTemporaryDir>
#include <QUuid>

#include <chrono>
#include <memory>

class AppDelegate;
class AppState;
class Session;
class KeptWindow;
class ProjectWindow;

class Studio
{
public:
    static Studio &get();
    static void end();

    AppState &state() const { return *m_state; }
    AppDelegate &delegate() const { return *m_delegate; }
    FakeRelay &relay() { return m_relay; }
    // The folder searched for outside tools, first.
    QString tools() const { return m_scratch.filePath(QStringLiteral("tools")); }

    // The welcome window alone, without a workspace.
    KeptWindow &welcomeWithoutWorkspace();
    // The welcome window alone, with the workspace and its videos.
    KeptWindow &welcomeWithWorkspace();
    // The project window on a video of nothing yet.
    ProjectWindow &emptyVideo();
    // The project window on "Lisbon Trip": a movie, a text and the movie's subtitles, the movie
    // selected, saved.
    ProjectWindow &editedVideo();
    // The project window on "Weekend Recap", a video with every kind of track in every state: a
    // locked subtitles track, a locked text track with an outlined title, a magnetic video track of
    // a framed and cropped clip, a slot with a note and two more clips, a hidden, locked and faded
    // B-roll track, a soloed voice, muted ducking music and an empty audio track. Its timeline is
    // tall enough for all of them; the other videos show the default one.
    ProjectWindow &everyTrackVideo();
    // The clips and tracks of "Weekend Recap" the scenes select.
    struct Recap
    {
        QUuid framedClip;
        QUuid slot;
        QUuid lockedClip;
        QUuid voiceClip;
        QUuid music;
        QUuid musicClip;
        QUuid titles;
        QUuid lockedTitle;
        QUuid subtitles;
    };
    const Recap &recap() const { return m_recap; }
    // How many videos the workspace lists at least, once it has read them all.
    static constexpr int workspaceVideos = 10;
    // Closes what shows over the project window (sheets, alerts, popups, other windows).
    void clearScreen();

    QUuid movie() const { return m_movie; }
    QUuid text() const { return m_text; }
    QUuid subtitles() const { return m_subtitles; }

private:
    Studio();
    ~Studio();

    // Closes what shows, ends a take or count-in under way, puts the count-in's step back and undoes
    // what a scene left on the open video, so that it has the tracks the studio made it with.
    void settle();
    void endTake();
    void undoLeftovers();
    // Keeps the open video's tracks as those it is made with.
    void keepMade();
    void ensureWorkspace();
    // Opens the workspace's video of this name when the suite made it; false otherwise.
    bool reopen(const QString &name);
    // Makes a video of this name and opens it.
    void create(const QString &name, const QString &brief);
    // The name of the video open now, whoever opened it; empty when none is.
    QString openVideo() const;
    ProjectWindow &showProject();
    void saveProject();
    void edit();
    void arrangeEveryTrack();
    // The timeline as the scenes other than "Weekend Recap" show it.
    void restoreTimeline();

    QTemporaryDir m_scratch;
    FakeRelay m_relay;
    std::unique_ptr<Session> m_session;
    AppState *m_state = nullptr;
    std::unique_ptr<AppDelegate> m_delegate;
    // The videos the suite made, by name, with the tracks the studio left them with.
    QHash<QString, QList<Track>> m_made;
    std::chrono::milliseconds m_countdownStep {0};
    QUuid m_movie;
    QUuid m_text;
    QUuid m_subtitles;
    Recap m_recap;
    double m_timelineHeight = 0;
    double m_zoom = 0;
};
