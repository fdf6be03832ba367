#pragma once

// The reel cloner: the one object through which a reel link becomes a new, saved workspace project.
// It holds what the clone window and the command line show of the clone that runs or last ran (its
// stage, progress lines, error and link), runs at most one clone at a time and lets it be
// cancelled. The pipeline behind `clone` downloads the reel, has it analysed, drafts or maps a
// template, and builds the project (ReelClonePipeline.cpp).
//
// Invariants: a running clone holds a stop source and its number, the generation. Every start and
// every cancel raises the generation, and a clone writes stage, log and error only while its number
// is still the generation, so a cancelled or superseded clone never reports again even while it is
// still finishing. The log is emptied only by a start and by cancel; otherwise it only grows.
// Nothing of the cloner is stored on disk.
//
// Threads: main thread only. Lines that the downloader and the analysis report from other threads
// come by queued calls that hold the cloner weakly and check the generation.
//
// Cancellation is cooperative: cancel requests the stop (the child's process group, requests in
// flight, sleeps) and the pipeline also looks at it before each stage. Once the project is being
// created the clone runs to its end, and the caller of `clone` still gets the project's location.
// The cloner's end (the editor quitting, or its state destroyed) kills the process groups of every
// clone's children at once, a cancelled clone's still finishing included, since the event loop
// that would carry out a stop may never turn again.
//
// Failure: `clone` never throws; a refusal or a failure sets `error` (and, for a failure, appends it
// as the last line of the log) and gives none. A cancelled clone ends silently.

#include "ReelDownloader.h"
#include "model/project/MediaAsset.h"
#include "model/project/Project.h"
#include "platform/Observed.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <stop_token>

class AppState;

class ReelCloner : public QObject
{
    Q_OBJECT

public:
    // The pipeline's step, in the order the steps run.
    enum class Stage { idle = 0, downloading, analyzing, drafting, creating, done };

    explicit ReelCloner(QObject *parent = nullptr);
    ~ReelCloner() override;

    Observed<Stage> stage {Stage::idle};
    Observed<QStringList> log;
    Observed<std::optional<QString>> error;
    // The link of the current clone, exactly as the caller gave it.
    Observed<QString> link;

    // True while a clone task exists: from its start to its end or its cancel; runningChanged()
    // follows each change, after the stage and error the end set.
    bool isRunning() const { return m_running.has_value(); }

    // Clones `link` into a new project of the attached workspace named `name` (none, or blank,
    // lets the pipeline derive one) and waits for it. The new project's project.json, or none when
    // the clone was refused, failed or was cancelled before the project was being created.
    QCoro::Task<std::optional<QUrl>> clone(QString link, std::optional<QString> name, AppState &state);
    // Stops the running clone, if any, and goes back to idle with an empty log and no error.
    void cancel();

    // The stage from its number, 0 to 5; none for any other number.
    static std::optional<Stage> stageFromRaw(int raw);
    // "idle", "downloading", "analyzing", "drafting", "creating" or "done".
    static QString stageName(Stage stage);

    // The cloned project's tracks (ReelClonerTracks.cpp). None commits, saves or reports.

    // A project name from the reel's title: its first line without "#" and pictographs, at most 40
    // characters; "Cloned Reel" when nothing usable is left.
    static QString suggestedName(const std::optional<QString> &title);
    // The asset as one whole clip from 0 on a new free "Reference" video track at the top, at half
    // opacity and half volume.
    static void addReference(const MediaAsset &asset, Project &project, bool muted);
    // The asset as one whole clip from 0 on the first audio track, added when there is none.
    static void addSoundtrack(const MediaAsset &asset, Project &project);

    // Whether clone number `generation` is the latest one, not cancelled or followed by another.
    bool isCurrent(qint64 generation) const { return generation == m_generation; }
    // For the pipeline of clone number `generation`: each does nothing once that number is stale.
    void note(qint64 generation, const QString &line);
    void advance(qint64 generation, Stage next);
    // A log callback for any thread: each line reaches `note` by a queued call on the main thread.
    std::function<void(const QString &line)> remoteNote(qint64 generation);
    // The process groups of the clones' children, which end with the cloner.
    const ReelDownloader::ChildGroups &children() const { return m_children; }

signals:
    void runningChanged();

private:
    struct Running
    {
        qint64 generation = 0;
        std::stop_source stop;
    };

    // The clone task: the pipeline, and what its end reports.
    QCoro::Task<std::optional<QUrl>> body(qint64 generation, QString link, std::optional<QString> name,
                                          AppState &state, std::stop_token stop);

    std::optional<Running> m_running;
    qint64 m_generation = 0;
    ReelDownloader::ChildGroups m_children;
};

// The editor state's one cloner, one of the templates' units (TemplateUnits.h).
ReelCloner &cloner(const AppState &state);
