#pragma once

// The one editor state: the open project, its undo history, the selection, playback and view
// values, and the services every view, menu, command-line tool and launch hook goes through.
//
// Invariants
// - The project changes only through commit() (one named undo step holding the whole previous
//   project), through a gesture's live edits (one step when the gesture ends), or wholesale when
//   a project is opened, created or reset (no step, history cleared).
// - After a commit the selection, caption bar and active track name things that exist.
// - Observed fields notify only on real change (Observed.h); isDirty's reaction runs on every
//   assignment and restarts the debounced save of a workspace project.
//
// Threads: main thread only. Services call back on the main thread; work elsewhere resumes there
// before touching the state.
//
// Failure: edits that cannot happen leave the project as it was and say why in errorMessage.
//
// Member functions live beside the subsystem that defines them (the track and clip commands, the
// files, subtitles and texts); this header lists the core: fields, commit and undo, selection
// and view.

#include "EditorValues.h"
#include "Observed.h"
#include "ReplaceQuestion.h"
#include "model/AspectPreset.h"
#include "model/Clip.h"
#include "model/Project.h"
#include "model/Result.h"
#include "render/BuiltComposition.h"
#include "render/CompositionBuilder.h"
#include "render/ExportResolution.h"
#include "render/Exporter.h"
#include "CanvasItem.h"
#include "DropTarget.h"
#include "SettingsTab.h"
#include "texts/CurrentText.h"
#include "viewer/AudioInputDevice.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

class AISettings;
class AssetStore;
class CaptionLookup;
class DialogService;
class Exporter;
class InputMonitor;
class MediaImporter;
class PlayerController;
class StyleStore;
class TranscriptionSettings;
class UndoManager;
class VoiceoverRecorder;

class AppState : public QObject
{
    Q_OBJECT

public:
    // Limits of the view values; each clamp takes the larger of the lower bound and the value,
    // then the smaller of that and the upper bound.
    static constexpr double minZoom = 6, maxZoom = 400;
    static constexpr double minTimelineHeight = 160, maxTimelineHeight = 900;
    static constexpr double defaultTimelineHeight = 300;
    static constexpr double minViewerZoom = 0.25, maxViewerZoom = 8;
    static constexpr int undoLevels = 200;
    static constexpr int workspaceSaveDelayMs = 1000;
    // Playhead moves smaller than this are not worth a redraw.
    static constexpr double tickTolerance = 0.0005;

    explicit AppState(QObject *parent = nullptr);
    ~AppState() override;

    // True when the process runs under the test runner (XCTestConfigurationFilePath or
    // XCTestSessionIdentifier present, with any value); read once.
    static bool isTesting();

    // Document.
    Observed<Project> project;
    // Selection.
    Observed<std::optional<QUuid>> selection;
    Observed<std::optional<QUuid>> selectedCaption;
    Observed<std::optional<QUuid>> activeTrack;
    // Playback.
    Observed<bool> isPlaying{false};
    Observed<double> currentTime{0.0};
    // Timeline view: points per second, and a counter whose every change asks for a fit.
    Observed<double> zoom{80.0};
    Observed<qint64> fitRequest{0};
    // Recording.
    Observed<std::optional<double>> recordingStart;
    Observed<std::optional<QUuid>> recordingTrackID;
    // Panels and sheets.
    Observed<bool> recordPrompt{false};
    Observed<bool> workspacePanel{false};
    Observed<bool> ratioMenuOpen{false};
    Observed<std::optional<QUuid>> rangeEditClip;
    Observed<bool> consolidating{false};
    Observed<qint64> importsInFlight{0};
    Observed<std::optional<double>> exportProgress;
    // Errors: the alert's text and its optional second button. A new message replaces one still
    // shown.
    Observed<std::optional<QString>> errorMessage;
    Observed<std::optional<ErrorAction>> errorAction;
    Observed<std::optional<QUrl>> projectURL;
    Observed<bool> isDirty{false};
    Observed<bool> showTrackPanel{false};
    Observed<bool> snappingEnabled{true};
    Observed<double> timelineHeight;
    Observed<double> timelineScrollY{0.0};
    Observed<QList<QUrl>> recentProjects;
    Observed<bool> recoveryPending{false};
    // Export: the sheet is shown while exportOptions is present.
    Observed<std::optional<CompositionBuilder::Output>> exportOptions;
    Observed<ExportResolution> exportResolution{ExportResolution::hd};
    Observed<std::optional<ExportClipRequest>> exportClip;
    // Viewer.
    Observed<bool> scrubOverlayVisible{false};
    Observed<bool> cropMode{false};
    // Recording: countdown seconds, the chosen microphone (empty for the default; every
    // assignment is stored in the preferences unless testing), the offered inputs and levels.
    Observed<std::optional<qint64>> countdown;
    Observed<QString> voiceoverInputUID;
    Observed<QList<AudioInputDevice>> audioInputs;
    Observed<float> recordingLevel{0.0f};
    Observed<QList<float>> recordingPeaks;
    Observed<QString> recordingDeviceName;
    Observed<qint64> thumbnailRevision{0};
    Observed<bool> subtitlePrompt{false};
    Observed<std::optional<QUuid>> subtitleReplaceTarget;
    Observed<std::optional<QUuid>> textFocusClip;
    Observed<SettingsTab> settingsTab{SettingsTab::transcription};
    Observed<std::optional<QUuid>> transcribingTrackID;
    Observed<std::optional<QString>> transcriptionStatus;
    Observed<double> viewerZoom{1.0};
    Observed<QSizeF> viewerPan{QSizeF(0, 0)};
    // Workspace.
    Observed<std::optional<QUrl>> workspaceURL;
    Observed<QList<QUrl>> mediaFolders;
    Observed<QList<QUrl>> recentWorkspaces;
    Observed<bool> newWorkspaceSheet{false};
    Observed<bool> newVideoSheet{false};
    Observed<std::optional<QString>> workspaceAbout;
    Observed<AspectPreset> workspaceCanvas{AspectPreset::portrait};
    Observed<bool> hadVideos{false};
    Observed<QSet<QString>> seenHints;
    Observed<std::optional<QUrl>> lastExport;
    Observed<std::optional<ExportDone>> exportDone;

    // Services, created once by the constructor and kept for the life of the state.
    InputMonitor &inputMonitor() const { return *m_inputMonitor; }
    PlayerController &player() const { return *m_player; }
    AssetStore &assets() const { return *m_assets; }
    UndoManager &undoManager() const { return *m_undoManager; }
    TranscriptionSettings &transcription() const { return *m_transcription; }
    StyleStore &styles() const { return *m_styles; }
    StyleStore &textStyles() const { return *m_textStyles; }
    AISettings &ai() const { return *m_ai; }
    VoiceoverRecorder &recorder() const { return *m_recorder; }
    Exporter &exporter() const { return *m_exporter; }
    MediaImporter &importer() const { return *m_importer; }
    // Every question goes through this; the default answers by the headless policy.
    DialogService &dialogs() const { return *m_dialogs; }
    void setDialogService(std::unique_ptr<DialogService> dialogs);

    // Export commands (ExportCommands.cpp). The sheet is open while exportOptions is set; an
    // export runs while exportProgress is set. A cancelled export shows no message.
    void exportPanel();
    void exportSelectedClip();
    std::optional<ExportClipRequest> clipExportRequest() const;
    // Closes the sheet, builds the export, asks where to save and starts the export.
    QCoro::Task<> confirmExport();
    // Stops playback and exports; `completion` gets no error on success, else the error.
    void exportComposition(BuiltComposition built, QString path, std::optional<Exporter::Range> range, bool audioOnly,
                           std::function<void(const std::optional<Error> &)> completion = {});
    void cancelExport();
    // hd up to a shorter side of 1080, qhd up to 1440, uhd above.
    static ExportResolution preselectedResolution(const QSizeF &exportRenderSize);
    // The save panel's proposed name: the clip's media, the workspace project's folder, the
    // document's name or "Vistrel Export", with ".m4a" or ".mp4".
    QString defaultExportName(const std::optional<ExportClipRequest> &request, bool audioOnly) const;

    // Not observed.
    const std::optional<BuiltComposition> &built() const { return m_built; }
    const std::optional<Project> &liveEditSnapshot() const { return m_liveEditSnapshot; }
    std::optional<CopiedClip> clipboard;
    std::optional<QByteArray> lastWrittenProject;
    // Key of the state's callbacks with the player's tick observers.
    const QUuid tickID = QUuid::createUuid();
    // The pending debounced save of a workspace project; active while one waits.
    const QTimer &workspaceSaveTimer() const { return m_workspaceSaveTimer; }

    // Project files (ProjectFiles.cpp, ProjectOpen.cpp, WorkspaceProjectSeams.cpp) and autosave
    // (Autosave.cpp). A project is untitled (no projectURL), a workspace project (a project.json
    // that saves itself) or a single-file document. Replacing the project (reset, open) clears the
    // undo history and the selection, raises projectSession and leaves it clean; a failed open
    // leaves everything as it was. Questions and panels go through the dialog service.

    static constexpr const char *documentExtension = "vsl";
    static constexpr int autosaveIntervalMs = 30000;
    // "Untitled", the workspace project's folder name, or the document's file name without its
    // extension.
    QString projectName() const;
    // The folder of a workspace project's project.json; none for the other kinds.
    std::optional<QUrl> projectFolder() const;
    // A new workspace project, or the untitled project once the open one may go; true when a new
    // project is open.
    QCoro::Task<bool> newProject();
    // The welcome window's New Video sheet; without a workspace the same as newProject().
    QCoro::Task<bool> newVideo();
    // An empty untitled project, without asking; the recovery copy goes with the old one.
    void resetToUntitled();
    // True when the caller may throw the open project away: saved, clean, or "Don’t Save".
    QCoro::Task<bool> confirmDiscardingChanges();
    QCoro::Task<> openProjectPanel();
    // Starts opening the document and returns at once; `then` runs only after a successful open.
    void openProject(const QUrl &url, std::function<void()> then = {});
    // The open itself, for callers that wait for it: true when the document replaced the project.
    QCoro::Task<bool> openDocument(QUrl url);
    QCoro::Task<bool> saveProject();
    // The save panel, then a single-file document (for a workspace project, a copy of it).
    QCoro::Task<bool> saveProjectAs();
    // Writes the project as a single-file document with absolute media paths and adopts `url`;
    // a failure says why and changes nothing.
    bool write(const QUrl &url);
    // Enters the document in the recent documents and "lastProjectPath", unless testing.
    void noteOpened(const QUrl &url);

    // The recovery copy of this profile's unsaved work (creates its folder).
    static QUrl recoveryURL();
    // Copies a dirty untitled project or document holding a clip into the recovery file.
    void autosave();
    // Runs autosave() every `intervalMs` on the main loop for as long as the state lives.
    void startAutosave(int intervalMs = autosaveIntervalMs);
    // Present once startAutosave() ran.
    std::unique_ptr<QTimer> autosaveTimer;
    // Sets recoveryPending when a recovery copy exists.
    void restoreSession();
    // Opens the copy as an unsaved project at its old location; ends when the open has.
    QCoro::Task<> restoreRecovery();
    // Removes the copy and reopens the project last opened or saved, if its file is there.
    QCoro::Task<> discardRecovery();
    void clearRecovery();

    // Services of the workspace and of voiceover recording these commands call; they do nothing
    // until those subsystems arrive (WorkspaceProjectSeams.cpp, RecordingSeams.cpp).
    bool saveWorkspaceProject();
    bool exportProjectCopy(const QUrl &url);
    QCoro::Task<std::optional<QUrl>> createProject(QString name);
    QCoro::Task<std::optional<QUrl>> importProjectFile(QUrl url);
    void startProjectWatcher();
    void stopProjectWatcher();
    // Reopens the remembered workspace; start-up calls it in a run a person started.
    void attachWorkspaceAtLaunch();
    void cancelCountdown();
    void stopRecording();

    // Commit and undo (AppStateCommit.cpp).

    // Makes `next` the open project as one undo step named `actionName`. An equal project changes
    // nothing. With `rebuild` the preview is rebuilt and, when `seekTo` is given, the playhead
    // goes there; without it `seekTo` is not used.
    void commit(const Project &next, const QString &actionName, std::optional<double> seekTo = std::nullopt,
                bool rebuild = true);
    // One undo step running `handler`, a group of its own unless an undo or redo is running, in
    // which case it becomes that step's opposite under the same name.
    void registerUndoStep(const QString &actionName, std::function<void(AppState &)> handler);
    // A gesture's first call keeps the project as the snapshot; later calls keep the first one.
    void beginLiveEdit(bool editing);
    // Ends a gesture's bookkeeping: when the project differs from `snapshot`, marks it dirty and
    // registers one step back to it.
    void registerUndo(const Project &snapshot, const QString &actionName, bool rebuild);
    // Ends a gesture: takes the held snapshot and registers its step. Returns whether one was held.
    bool endLiveEdit(const QString &actionName, bool rebuild);
    // Undo and redo as the menus and tools run them. A gesture still under way is cancelled by
    // undo (the project returns to the gesture's start) and blocks redo.
    void undo();
    void redo();
    // Builds the preview composition of the open project and loads it into the player.
    void rebuild(std::optional<double> seekTo = std::nullopt);
    // Reports that `track` (or an unknown one) is locked.
    void lockedMessage(const Track *track);

    // Selection, playhead and view (AppStateSelection.cpp). None changes the project.

    void select(const std::optional<QUuid> &clipID);
    // Drops one level: the caption bar, else the clip (and crop mode), else the track panel.
    void deselect();
    void activateTrack(const QUuid &trackID);
    // Ends a free run and moves the playhead; a time that is not finite is ignored.
    void seek(double time);
    // Follows the player's clock, ignoring drift within tickTolerance.
    void tick();
    void zoomBy(double factor);
    void setTimelineHeight(double height);
    void setViewerZoom(double zoom, std::optional<QSizeF> pan = std::nullopt);

    std::optional<Clip> selectedClip() const;
    std::optional<Track> selectedTrack() const;
    std::optional<Clip> selectedVideoClip() const;
    std::optional<Track> activeTrackValue() const;
    QString clipTitle(const Clip &clip) const;

    // Subtitle generation (subtitles/AppStateSubtitles.cpp). One generation runs at a time,
    // guarded by transcribingTrackID; every failure ends in errorMessage with the project as it was.

    bool isTranscribing() const { return transcribingTrackID().has_value(); }
    // The Subtitles action: reports that nothing has sound, starts with the only candidate track or
    // shows the source picker.
    void generateSubtitlesPrompt();
    // The same for replacing the words and bars of a subtitles track.
    void regenerateSubtitles(const QUuid &trackID);
    // Closes the picker and starts a generation on the next turn of the loop; nothing awaits it.
    void startSubtitles(const QUuid &sourceID, const std::optional<QUuid> &replacing);
    // Transcribes the source, splits the words into bars and commits them as a new subtitles track
    // or into the target; the outcome is read from the state.
    QCoro::Task<> generateSubtitles(QUuid sourceID, std::optional<QUuid> replacing);
    // The track's words in timeline seconds: the mock transcript, else the transcript cache, else
    // the track's sound sent to the transcription service. Sets transcriptionStatus only.
    QCoro::Task<Result<QList<CaptionWord>>> transcribeTrack(Track track);

    // Workspace settings (subtitles/AppStateSettings.cpp): binds the style stores, the
    // transcription settings and the transcript cache to a workspace's settings and cache folders,
    // and back to the preferences.
    void attachSettings(const QString &workspaceFolder);
    void detachSettings();
    // Reloads all three settings files; true when any of them brought a change.
    bool reloadSettings();

    // Placeholders and the replacement question (PlaceholderCommands.cpp). Each edit is one
    // named step; refusals say why in errorMessage or change nothing silently.

    using ReplaceQuestion = ::ReplaceQuestion;
    using ReplaceChoice = ::ReplaceChoice;
    // A 3-second slot on the given track, else the active one, else the first unlocked video
    // track; at the given time, else the playhead. Selects it.
    void addPlaceholder(const std::optional<QUuid> &trackID = std::nullopt,
                        std::optional<double> time = std::nullopt);
    // Spaces and tabs are trimmed, line breaks kept; locked tracks are no obstacle.
    void renamePlaceholder(const QUuid &clipID, const QString &name);
    // Trimmed of spaces and line breaks; an empty note removes it.
    void setPlaceholderNote(const QUuid &clipID, const QString &note);
    // The name of the slot shown on top at the playhead.
    std::optional<QString> currentPlaceholder() const;
    // Moves a clip dragged onto a slot into it, after the question when one is needed.
    QCoro::Task<> replacePlaceholder(QUuid placeholderID, QUuid sourceClipID);
    // Asks through the dialog service only when the answer is not obvious.
    QCoro::Task<ReplaceChoice> askReplacement(ReplaceQuestion question);

    // Media import (ImportPlacement.cpp, AppStateImportPanel.cpp, Localize.cpp). Every file lands
    // as one step of its own, in the order given; importsInFlight counts the accepted files until
    // each has landed or failed.

    // The open panels. The files are imported at the playhead, or into the chosen clip.
    void importMediaPanel();
    void addMusicPanel();
    void replaceClipPanel(const QUuid &clipID);
    // Keeps the files whose kind is known, counts them in importsInFlight and imports them one
    // after the other in a task of their own; returns at once.
    void importFiles(const QList<QUrl> &files, const std::optional<DropTarget> &target = std::nullopt);
    // The file the open project should reference: the file itself, or its copy in the project.
    QCoro::Task<Result<QUrl>> localize(QUrl file);
    // Raised whenever the open project is replaced wholesale (opened, created, reset): work started
    // for one project checks it before touching the project again.
    quint64 projectSession = 0;

    // Track commands (TrackCommands.cpp). Mute, solo, duck and level take the live audio route,
    // opacity the live picture route: the project is stored at once, only the player item's audio
    // mix or video composition is swapped, and one step is registered when the change ends. The
    // rest commit with a rebuild. None refuses a locked track; values that are not finite are
    // ignored.

    void setMuted(const QUuid &trackID, bool muted);
    void setSolo(const QUuid &trackID, bool solo);
    void setDucks(const QUuid &trackID, bool ducks);
    // Stored as given, unclamped.
    void setTrackVolume(const QUuid &trackID, float volume, bool editing);
    // Video tracks only; clamped to 0...1.
    void setTrackOpacity(const QUuid &trackID, double opacity, bool editing);
    void setMagnetic(const QUuid &trackID, bool magnetic);
    // Spaces and tabs are trimmed from both ends; a name left empty is ignored.
    void renameTrack(const QUuid &trackID, const QString &name);
    // Adds an empty track of the kind's default name and makes it the active track.
    QUuid addTrack(TrackKind kind, std::optional<qsizetype> at = std::nullopt);
    // Refused with a message while the project has a single track.
    void removeTrack(const QUuid &trackID);
    // Stores `next` as a live change and swaps the player item's audio mix; `editing` false ends
    // the change with one step named `actionName`.
    void applyLiveAudio(const Project &next, const QString &actionName, bool editing);
    // Swaps the player item's video composition for one of the open project and, while paused,
    // draws the frame again.
    void refreshLivePicture();

    // Clip commands (ClipCommands.cpp). They act on the selected clip or caption bar, or on the
    // canvas. Volume and framing take the live routes above; the rest commit with a rebuild.
    // Refusals leave the project as it was.

    void splitAtPlayhead();
    void deleteSelection();
    // The selected clip plays sound of its own: a clip of an audio track, or a video whose loaded
    // media has a sound track.
    bool selectedClipHasAudio() const;
    // Selects the clip and opens the source-range sheet for it.
    void editRange(const QUuid &clipID);
    void slipClip(const QUuid &clipID, double toSourceStart);
    // Moves the selected video clip's sound onto a new audio track of its own.
    void detachAudio();
    void copySelection();
    void paste();
    void duplicateSelection();
    void nudgeSelection(double seconds);
    // Clamped to 0...1.5.
    void setSelectedClipVolume(float volume, bool editing);
    // Scale limited to 0.05...8, crops to 0...0.45.
    void setSelectedTransform(ClipTransform transform, bool editing);
    // Scales the selected video so that its picture covers the canvas.
    void fillSelected();
    void resetSelectedTransform();
    void setAspect(AspectPreset aspect);

    // Caption bar editing (subtitles/AppStateCaptionEditing.cpp).

    // The subtitles track holding the selected caption bar.
    std::optional<Track> selectedCaptionTrack() const;
    // Runs `change` on a copy of a subtitles track's data as a live change without a rebuild;
    // `editing` false ends it with one step. Locked tracks are refused with a message.
    void updateSubtitles(const QUuid &trackID, const QString &actionName, bool editing,
                         const std::function<void(SubtitleData &)> &change);
    // Removes the bar; a selected bar is unselected first, also when its track is locked.
    void deleteCaption(const QUuid &barID, const QUuid &trackID);
    void deleteSelectedCaption();

    // Caption bars, subtitle looks and track flags (subtitles/AppStateCaptionBarEdits.cpp,
    // AppStateCaptionSelection.cpp, AppStateCaptionStyles.cpp, AppStateTrackFlags.cpp). Each edit
    // is one named step; a bar or track that isn't there changes nothing and registers none.

    // `editing` true while typing; times and words stay.
    void setCaptionText(const QUuid &barID, const QUuid &trackID, const QString &text, bool editing);
    // Joins the bar with the next one in the list.
    void mergeCaption(const QUuid &barID, const QUuid &trackID);
    // Halves a bar of two or more words.
    void splitCaption(const QUuid &barID, const QUuid &trackID);
    // Makes the bars from the transcript again with the transcription settings as they are now.
    void resplitSubtitles(const QUuid &trackID);
    // Follows a style of the caption style store; an id the store lacks changes nothing.
    void setSubtitleStyle(const QUuid &trackID, const QUuid &styleID);
    // A vertical offset that is not finite is refused.
    void setSubtitlePlacement(const QUuid &trackID, const CaptionPlacement &placement, bool editing);
    // Selects the bar, makes its track active and, when the playhead is outside the bar, seeks
    // into its first thirtieth of a second.
    void selectCaption(const QUuid &barID, const QUuid &trackID);
    std::optional<Track> activeSubtitleTrack() const;
    // The look a track's captions are drawn with: the store's style of its styleID, else its own
    // copy; the store's default for a track without subtitle data.
    CaptionStyle style(const Track &track) const;
    // Refreshes the tracks' copies from the store, as a plain assignment: no step, not dirty.
    void syncStyles();
    // Any kind of track; only hiding or showing a video track rebuilds the preview.
    void setHidden(const QUuid &trackID, bool hidden);
    void setLocked(const QUuid &trackID, bool locked);

    // Texts on the canvas (texts/AppStateCanvas.cpp, AppStateTextEdits.cpp, AppStateAddText.cpp,
    // AppStateTextFavorites.cpp). Text edits store every change at once without a rebuild and
    // become one step when `editing` is false; a clip that is missing or no text changes nothing.
    // Centres are kept within -0.25...1.25 and font sizes within 8...240; numbers that are not
    // finite are refused.

    using CanvasItem = ::CanvasItem;
    using CurrentText = ::CurrentText;
    std::optional<Clip> selectedTextClip() const;
    // The texts of visible text tracks under the playhead, from the bottom layer up.
    QList<CurrentText> currentTexts() const;
    // Everything drawn over the picture at `time`, from the bottom layer up: the texts of visible
    // text tracks and the first bar showing on each visible subtitles track.
    QList<CanvasItem> canvasItems(double time) const;
    // "Your text" for 3 s on the given text track, else the active one, else the first unlocked
    // one, else a new one; at `time`, else the playhead. Selects it and asks for the text focus.
    void addText(const std::optional<QUuid> &trackID = std::nullopt,
                 std::optional<double> time = std::nullopt);
    void updateText(const QUuid &clipID, const QString &actionName, bool editing,
                    const std::function<void(TextOverlay &)> &change);
    void setTextPosition(const QUuid &clipID, double x, double y);
    void centerText(const QUuid &clipID);
    void setTextContent(const QUuid &clipID, const QString &words, bool editing);
    void updateTextStyle(const QUuid &clipID, const QString &actionName, bool editing,
                         const std::function<void(CaptionStyle &)> &change);
    // Takes the centre and look of `overlay`; the clip keeps its words.
    void setTextOverlay(const QUuid &clipID, const TextOverlay &overlay, bool resizing, bool editing);
    // The text takes the favourite's whole style, its id and name included.
    void applyTextFavorite(const QUuid &clipID, const QUuid &favoriteID);
    // Stores a copy of the text's look under a free name ("Favorite" for a blank one).
    std::optional<CaptionStyle> saveTextFavorite(const QUuid &clipID, const QString &name);
    // The text has the favourite's look, whatever their ids and names.
    bool textMatches(const QUuid &clipID, const CaptionStyle &favorite) const;

    // Start-up (StartUp.cpp)
    // Whether the process was started by automation or a test runner: no recovery check and no
    // autosave then. Read from the environment at each call.
    static bool launchedUnattended();

    // Launch automation (LaunchDispatch.cpp, LaunchScenarios.cpp)
    // Hands the dialog service to `wrap` and keeps what it returns in its place: a scenario puts a
    // decorator around the service for a while and takes it off again.
    void wrapDialogService(
        const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap);

signals:
    // The debounced save of a workspace project is due; the workspace layer saves on it.
    void workspaceSaveDue();

private:
    void installPlayerCallbacks();
    // The steps after the services exist: the black filler loads in the background, the recent
    // documents are read, and outside unattended runs the remembered workspace is reattached and
    // the recovery check and autosave start.
    void finishStartUp();
    // Reads the launch switches once and starts the work of each one that is set.
    void handleLaunchEnvironment();
    void dirtyReaction();
    void persistVoiceoverInput();
    void dropStaleSelection();
    void cancelLiveEdit();
    // Makes `next` the open project wholesale: no undo history, no selection, no gesture.
    void adoptProject(Project next);
    QCoro::Task<Result<QString>> trackAudioFile(Track track);
    // Export commands' steps (ExportCommands.cpp).
    void openExportSheet();
    QCoro::Task<> runExport(BuiltComposition built, QString path, std::optional<Exporter::Range> range, bool audioOnly,
                            std::function<void(const std::optional<Error> &)> completion);
    void finishedExport(const QString &path, bool whole, double duration);


    std::unique_ptr<InputMonitor> m_inputMonitor;
    std::unique_ptr<PlayerController> m_player;
    std::unique_ptr<AssetStore> m_assets;
    std::unique_ptr<UndoManager> m_undoManager;
    std::unique_ptr<TranscriptionSettings> m_transcription;
    std::unique_ptr<StyleStore> m_styles;
    std::unique_ptr<StyleStore> m_textStyles;
    std::unique_ptr<AISettings> m_ai;
    std::unique_ptr<VoiceoverRecorder> m_recorder;
    std::unique_ptr<Exporter> m_exporter;
    std::unique_ptr<MediaImporter> m_importer;
    std::unique_ptr<DialogService> m_dialogs;

    std::optional<BuiltComposition> m_built;
    std::optional<Project> m_liveEditSnapshot;
    // The caption bars' time index behind canvasItems(), made on first use.
    mutable std::shared_ptr<CaptionLookup> m_captionLookup;
    QTimer m_workspaceSaveTimer;
};
