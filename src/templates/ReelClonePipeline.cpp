/*
 * Turns a link into a saved project by running one Clone object through its stages: fetch
 * downloads and analyzes the reel, plan gets a template from the analysis, and create makes the
 * project, moves the video into it and applies the template. Each stage hands its result to the
 * next by value, and the first error ends the chain. The application state may be touched after an
 * await only once gone() has said the cloner still exists. Up to the creating stage a cancel also
 * ends the work; run then cleans up the download folder whatever the outcome.
 */
#include "ReelClonePipeline.h"

#include "GeminiClient.h"
#include "ReelCloner.h"
#include "ReelDownloader.h"
#include "Template.h"
#include "TemplateDrafting.h"
#include "TemplateServices.h"
#include "account/AISettings.h"
#include "account/AccountTokenStore.h"
#include "account/QuenloAccountNeeded.h"
#include "editor/files/ProjectFiles.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "media/AssetServices.h"
#include "media/StyleStores.h"
#include "model/Try.h"
#include "model/text/TextTrimming.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/files/AtomicFile.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"
#include "styles/StyleStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString soundFileName = u"reference-audio.m4a"_s;
// The height asked of the proxy copy that is sent for analysis; the project itself keeps the full
// download.
constexpr int analysisHeight = 720;
// Seconds, handed to the analysis request when the download reports no duration. It is not
// recorded as the reel's length.
constexpr double assumedDuration = 60;

// Puts the path in front of the writer's message, so the user can tell which record failed.
Result<void> writeRecord(const QString &path, const QByteArray &bytes)
{
    if (Result<void> written = AtomicFile::write(path, bytes); !written)
        return Error {u"Could not write %1: %2"_s.arg(path, written.error().message)};
    return {};
}

// What the download and the analysis brought.
struct Fetched
{
    ReelDownloader::Download download;
    GeminiClient::Analyzed analyzed;
};

// What the planning stage hands to project creation; the model name ends up in reel.json.
struct Planned
{
    Template plan;
    // The drafting model, when a model drafted the plan; none when the analysis was mapped.
    std::optional<QString> draftingModel;
};

// The outside files of the new project, made before the open project is touched.
struct Material
{
    QString folder;
    QString reference;
    // Empty when a voice was heard, and also when extracting or importing the sound failed.
    std::optional<MediaAsset> soundtrack;
    std::optional<MediaAsset> video;
};

// Names the folder after the first 6 bytes of the link's SHA-256, written as 12 hex digits. The
// same text gives the same folder in a workspace, which folderPassedOn relies on, so callers have
// to trim the link first.
QString cacheFolder(const QUrl &workspace, const QString &link)
{
    const QByteArray digest = QCryptographicHash::hash(link.toUtf8(), QCryptographicHash::Sha256);
    return QDir(localPath(workspace))
        .filePath(u"cache/reels/"_s + QString::fromLatin1(digest.left(6).toHex()));
}

// Counts an absent list as 0: five shots, no text list and two sounds give "5 shots, 0 texts, 2
// sounds".
QString counts(const ReelAnalysis &analysis)
{
    const auto size = [](const auto &list) { return QString::number(list ? list->size() : 0); };
    return size(analysis.shots) + u" shots, "_s + size(analysis.texts) + u" texts, "_s + size(analysis.audio)
        + u" sounds"_s;
}

// Keeps the key in the record with an empty JSON value when there is no text, unlike
// ReelAnalysis::toJson, which leaves the key out.
JSONValue optionalValue(const std::optional<QString> &text)
{
    return text ? JSONValue(*text) : JSONValue();
}

JSONValue optionalValue(const std::optional<double> &number)
{
    return number ? JSONValue(*number) : JSONValue();
}

// One run of the pipeline: the clone's number, its state and its stop, and what each stage hands
// to the next. Every line and stage goes through the cloner, which drops those of a stale clone.
class Clone
{
public:
    // The remote log and the child groups are taken from the cloner here, while it is known to
    // exist, so later stages can pass them on without reaching through the cloner pointer.
    Clone(ReelCloner &cloner, qint64 generation, AppState &state, std::stop_token stop)
        : m_cloner(&cloner)
        , m_generation(generation)
        , m_state(state)
        , m_stop(std::move(stop))
        , m_remote(cloner.remoteNote(generation))
        , m_children(cloner.children())
    {
    }

    QCoro::Task<Result<QUrl>> run(QString link, std::optional<QString> name);

private:
    std::optional<Error> checks() const;
    QCoro::Task<Result<QUrl>> stages(std::optional<QString> name);
    QCoro::Task<Result<Fetched>> fetch();
    QCoro::Task<Result<GeminiClient::Analyzed>> analyze(QString video, std::optional<double> duration);
    QCoro::Task<Result<Planned>> plan(Fetched fetched);
    QCoro::Task<Result<QUrl>> create(std::optional<QString> name, Fetched fetched, Planned planned);
    QCoro::Task<Result<Material>> material(QString folder, QString downloaded, bool hasVoice);
    QCoro::Task<std::optional<MediaAsset>> soundtrack(QString folder, QString reference);
    Result<QUrl> build(const QUrl &document, const Template &plan, const Material &material,
                       const Fetched &fetched, const Planned &planned);
    // template.json and reel.json beside the project.
    Result<void> writeRecords(const Template &plan, const Material &material, const Fetched &fetched,
                              const Planned &planned) const;

    QString chosenName(const std::optional<QString> &given, const Template &plan,
                       const Fetched &fetched) const;
    // Goes through the cloner pointer unchecked, as advance does, so after an await call it only
    // once gone() or stopped() has been ruled out.
    void note(const QString &line) { m_cloner->note(m_generation, line); }
    void advance(ReelCloner::Stage stage) { m_cloner->advance(m_generation, stage); }
    // The cloner, and with it the state it belongs to, is gone, or the clone was cancelled.
    bool gone() const { return !m_cloner; }
    // Asks gone() first. A false answer therefore also means that the state may be used.
    bool stopped() const { return gone() || m_stop.stop_requested(); }
    bool folderPassedOn() const;

    // Becomes null when the cloner is destroyed, which can happen during any await. The state
    // below is a plain reference and gives no such sign, so this pointer stands guard for both.
    QPointer<ReelCloner> m_cloner;
    const qint64 m_generation;
    AppState &m_state;
    const std::stop_token m_stop;
    const ReelDownloader::Log m_remote;
    const ReelDownloader::ChildGroups m_children;
    // The link trimmed: what is checked, hashed, downloaded and recorded.
    QString m_link;
    // Where the download lands; the clone removes it when it ends.
    QString m_cacheFolder;
};

QCoro::Task<Result<QUrl>> Clone::run(QString link, std::optional<QString> name)
{
    m_link = link.trimmed();
    if (std::optional<Error> refused = checks())
        co_return *refused;
    // The workspace can be dereferenced because checks() has just found one and nothing was
    // awaited in between.
    m_cacheFolder = cacheFolder(*m_state.ports().workspace.attachedWorkspace(m_state), m_link);
    Result<QUrl> made = co_await stages(std::move(name));
    // Every ending removes the folder: a made project has moved the download into its own folder,
    // and a failed or cancelled clone leaves nothing behind.
    if (!folderPassedOn())
        ReelDownloader::removeFolder(m_cacheFolder);
    co_return made;
}

QCoro::Task<Result<QUrl>> Clone::stages(std::optional<QString> name)
{
    CO_TRY_LET(Fetched fetched, co_await fetch());
    // Passes a copy, because create still needs the download and the analysis after planning; the
    // line below can move them.
    CO_TRY_LET(Planned planned, co_await plan(fetched));
    co_return co_await create(std::move(name), std::move(fetched), std::move(planned));
}

// Reports the first failing condition in the order workspace, account, link. A missing account
// also posts the account notice, so that happens only when a workspace is attached. An empty link
// reads "That is not a link."
std::optional<Error> Clone::checks() const
{
    if (!m_state.ports().workspace.attachedWorkspace(m_state))
        return noWorkspace();
    if (!AccountTokenStore::load()) {
        QuenloAccountNeeded::post();
        return QuenloError::notConnected().error();
    }
    if (!ReelDownloader::looksLikeURL(m_link))
        return Error {(m_link.isEmpty() ? u"That"_s : m_link) + u" is not a link."_s};
    return std::nullopt;
}

// A clone of the same link started after this one was cancelled downloads into the same folder,
// which is then that clone's to remove.
bool Clone::folderPassedOn() const
{
    // Each of these cases means that no newer clone can own the folder: the cloner is gone, this
    // clone is still the current one, or nothing is running. Otherwise the running clone's link
    // decides, trimmed as run trims its own, since untrimmed text would hash to another folder.
    if (gone() || m_cloner->isCurrent(m_generation) || !m_cloner->isRunning())
        return false;
    const std::optional<QUrl> workspace = m_state.ports().workspace.attachedWorkspace(m_state);
    return workspace && cacheFolder(*workspace, m_cloner->link().trimmed()) == m_cacheFolder;
}

QCoro::Task<Result<Fetched>> Clone::fetch()
{
    note(u"Downloading "_s + m_link);
    Result<ReelDownloader::Download> got = co_await ReelDownloader::download(
        m_link, m_cacheFolder, aiSettings(m_state).cookiesBrowser(), m_remote, m_children, m_stop);
    // Has to come before anything else that follows the await, because the note below goes through
    // the cloner.
    if (gone())
        co_return ReelDownloader::cancelledError();
    if (!got)
        co_return got.error();
    ReelDownloader::Download download = std::move(got).value();
    const QString duration
        = download.duration ? QString::asprintf(" (%.1f s)", *download.duration) : QString();
    note(u"Got "_s + QFileInfo(download.file).fileName() + duration);
    const Result<QString> playable
        = co_await ReelDownloader::ensurePlayable(download.file, m_remote, m_children, m_stop);
    // A stop takes precedence over the error, so a step that failed because it was interrupted is
    // reported as cancelled. The same pattern follows the analysis and drafting requests.
    if (!playable || stopped())
        co_return stopped() ? ReelDownloader::cancelledError() : playable.error();
    // The playable file may have another path than the download; from here on it is the one
    // analyzed and moved into the project.
    download.file = *playable;

    advance(ReelCloner::Stage::analyzing);
    CO_TRY_LET(GeminiClient::Analyzed analyzed, co_await analyze(download.file, download.duration));
    co_return Fetched {std::move(download), std::move(analyzed)};
}

QCoro::Task<Result<GeminiClient::Analyzed>> Clone::analyze(QString video, std::optional<double> duration)
{
    // Parameters are taken by value because they must outlive the awaits in this coroutine; a
    // reference to a caller's temporary might not.
    const QString copy = co_await ReelDownloader::proxy(video, analysisHeight, m_remote, m_children, m_stop);
    if (stopped())
        co_return ReelDownloader::cancelledError();
    const GeminiClient client {AccountTokenStore::load().value_or(QString()),
                               aiSettings(m_state).geminiModel()};
    QuenloResult<GeminiClient::Analyzed> analyzed
        = co_await client.analyze(copy, duration.value_or(assumedDuration), m_remote, m_stop);
    if (!analyzed || stopped())
        co_return stopped() ? ReelDownloader::cancelledError() : analyzed.error();
    // The proxy step can hand back the video's own path. Deleting that would remove the very file
    // the project is about to receive.
    if (copy != video)
        QFile::remove(copy);
    note(counts(analyzed->analysis));
    co_return std::move(analyzed).value();
}

// Gets the template in one of two ways: mapped directly from the analysis when the client has no
// token, or drafted by the model and then stripped of texts the analysis does not support. Both
// ways end in the same validation, so an invalid template fails the clone before a project exists.
QCoro::Task<Result<Planned>> Clone::plan(Fetched fetched)
{
    advance(ReelCloner::Stage::drafting);
    const ReelAnalysis &analysis = fetched.analyzed.analysis;
    // What the download reported wins, and the analysis only fills the gaps. With no downloaded
    // duration and an analyzed one of 12.5, the source gets 12.5.
    const Template::Source source {m_link, fetched.download.title ? fetched.download.title : analysis.title,
                                   fetched.download.duration ? fetched.download.duration : analysis.duration};
    const TemplateClient client = aiSettings(m_state).template_();
    Planned planned;
    if (client.token.isEmpty()) {
        note(u"Not signed in: mapping the analysis straight to a template"_s);
        planned.plan = Template::fromAnalysis(analysis, std::nullopt, source);
    } else {
        note(u"Asking "_s + client.model + u" for the template"_s);
        // The user's text style names go along with the drafting request.
        QStringList favorites;
        for (const CaptionStyle &style : textStyles(m_state).styles())
            favorites.append(style.name);
        // Sends the raw answer rather than the decoded struct, so the model also sees whatever
        // ReelAnalysis has no field for.
        QuenloResult<Template> drafted
            = co_await TemplateDrafting::draft(client, fetched.analyzed.raw, source, favorites, m_stop);
        if (!drafted || stopped())
            co_return stopped() ? ReelDownloader::cancelledError() : drafted.error();
        Template draft = std::move(drafted).value();
        // Overwrites any source the draft came with, so link, title and duration come from this
        // clone and not from the model.
        draft.source = source;
        Template::Grounded grounded = draft.keepingGroundedTexts(analysis);
        if (const qsizetype dropped = grounded.dropped.size())
            note(
                u"Dropped %1 text%2 the reel never showed"_s.arg(dropped).arg(dropped == 1 ? u""_s : u"s"_s));
        // Sets the drafting model together with the plan; the mapped branch leaves it empty, and
        // reel.json shows the difference.
        planned = Planned {std::move(grounded.template_), client.model};
    }
    CO_TRY(planned.plan.validate());
    // The last point at which a cancel ends the clone. Nothing is awaited between here and the
    // start of create.
    if (stopped())
        co_return ReelDownloader::cancelledError();
    co_return planned;
}

// Takes the first name available: the given one, the template's, then one suggested from the
// title. A given name of nothing but spaces counts as missing, while any other is passed on as
// typed, untrimmed.
QString Clone::chosenName(const std::optional<QString> &given, const Template &plan,
                          const Fetched &fetched) const
{
    if (given && !trimmedSpaceSeparators(*given).isEmpty())
        return *given;
    if (plan.name)
        return *plan.name;
    return ReelCloner::suggestedName(fetched.download.title ? fetched.download.title
                                                            : fetched.analyzed.analysis.title);
}

// From here on the clone runs to its end even when cancelled: only a lost cloner stops it.
QCoro::Task<Result<QUrl>> Clone::create(std::optional<QString> name, Fetched fetched, Planned planned)
{
    advance(ReelCloner::Stage::creating);
    Template &plan = planned.plan;
    // A refusal to make the project is the clone's failure, which the clone window and the command
    // line each show.
    const Result<std::optional<QUrl>> created
        = co_await m_state.ports().workspace.createProject(m_state, chosenName(name, plan, fetched));
    if (gone())
        co_return ReelDownloader::cancelledError();
    if (!created)
        co_return created.error();
    if (!*created)
        co_return Error {u"The project was not created."_s};
    const QUrl document = **created;
    // Remembered before the long awaits in material. A different number afterwards means that the
    // open project is no longer the one made here.
    const quint64 session = documentState(m_state).projectSession;
    // Read back from the state, so the template carries the name the project really has, not the
    // one asked for.
    plan.name = projectName(m_state);
    const QString folder = QFileInfo(localPath(document)).path();
    const bool hasVoice = fetched.analyzed.analysis.hasVoice();
    const Result<Material> made = co_await material(folder, fetched.download.file, hasVoice);
    if (gone())
        co_return ReelDownloader::cancelledError();
    // Only a failed move of the download gets here as an error; sound and video that cannot be
    // used arrive as empty fields.
    if (!made)
        co_return made.error();
    // The soundtrack takes the place of the sound slots: the template written beside the project is
    // the one applied, without them.
    if (made->soundtrack)
        plan.audio.clear();
    if (documentState(m_state).projectSession != session) {
        // Another project was opened meanwhile: it is not the clone's to change or save.
        CO_TRY(writeRecords(plan, *made, fetched, planned));
        co_return Error {
            u"Another project was opened while the reel was cloned; the cloned reel's files are in "_s
            + QDir::toNativeSeparators(folder) + u"."_s};
    }
    co_return build(document, plan, *made, fetched, planned);
}

// Moves the download into the project folder and imports what the timeline needs. The move must
// succeed, but a sound or video that fails to import costs only its own track. When the cloner
// vanishes midway the partial result is returned, and create turns that into a cancel by its own
// check.
QCoro::Task<Result<Material>> Clone::material(QString folder, QString downloaded, bool hasVoice)
{
    Material made {
        folder,
        QDir(folder).filePath(
            u"reference."_s
            + (QFileInfo(downloaded).suffix().isEmpty() ? u"mp4"_s : QFileInfo(downloaded).suffix())),
        std::nullopt, std::nullopt};
    // QFile::rename refuses to replace an existing file, so an old reference has to go first.
    QFile::remove(made.reference);
    QFile moved(downloaded);
    if (!moved.rename(made.reference))
        co_return Error {
            u"Could not move the downloaded reel to %1: %2"_s.arg(made.reference, moved.errorString())};
    // Uses the moved file, since the downloaded path no longer exists at this point.
    if (!hasVoice)
        made.soundtrack = co_await soundtrack(folder, made.reference);
    if (gone())
        co_return made;
    Result<MediaAsset> video
        = co_await importer(m_state).importFile(QUrl::fromLocalFile(made.reference), QUuid::createUuid());
    if (gone())
        co_return made;
    if (video)
        made.video = std::move(video).value();
    else
        note(u"The downloaded video could not be read; the project has no reference track."_s);
    co_return made;
}

// Extracts the reel's sound into the project folder and imports it. Failures are noted and give an
// empty result, so the clone goes on and the template keeps its own sound slots.
QCoro::Task<std::optional<MediaAsset>> Clone::soundtrack(QString folder, QString reference)
{
    const QString file = QDir(folder).filePath(soundFileName);
    // No stop token is passed, in keeping with a creating stage that runs on after a cancel.
    const Result<void> extracted = co_await ReelDownloader::extractAudio(reference, file);
    if (gone())
        co_return std::nullopt;
    if (!extracted) {
        note(u"The reel's sound was not extracted: "_s + extracted.error().message);
        co_return std::nullopt;
    }
    Result<MediaAsset> sound
        = co_await importer(m_state).importFile(QUrl::fromLocalFile(file), QUuid::createUuid());
    if (gone())
        co_return std::nullopt;
    if (!sound) {
        note(u"The reel's sound was not extracted: "_s + sound.error().message);
        co_return std::nullopt;
    }
    note(u"No voice heard: the reel's sound goes on the audio track as "_s + soundFileName);
    co_return std::move(sound).value();
}

// Copies, applies and commits in one stretch, with nothing awaited, so no edit made meanwhile is
// lost and nothing else is built on.
Result<QUrl> Clone::build(const QUrl &document, const Template &plan, const Material &material,
                          const Fetched &fetched, const Planned &planned)
{
    // Works on a copy; the open project changes only at commitEdit, so the template, the tracks
    // and the aspect arrive as one edit named "Clone Reel".
    Project next = documentState(m_state).project();
    const Template::Summary summary = plan.apply(next, textStyles(m_state));
    if (material.soundtrack)
        ReelCloner::addSoundtrack(*material.soundtrack, next);
    if (material.video) {
        // The last argument tells whether the soundtrack was added just above.
        ReelCloner::addReference(*material.video, next, material.soundtrack.has_value());
        const LoadedAsset *loaded = assets(m_state).find(material.video->id);
        // Without a loaded asset or a known width the aspect stays as it was after the template
        // was applied. Otherwise the reel's own size decides: a 1080 by 1920 video passes those
        // two numbers on.
        if (loaded && loaded->displaySize.width() > 0)
            next.aspect = Aspect::closest(loaded->displaySize.width(), loaded->displaySize.height());
    }
    documentState(m_state).commitEdit(next, u"Clone Reel"_s);
    // Runs after the commit and before the save, so a record that cannot be written ends the clone
    // with the edit already in the open project but not saved by this step.
    TRY(writeRecords(plan, material, fetched, planned));
    TRY_LET(const bool saved, m_state.ports().workspace.saveProject(m_state));
    // The save can also end without an error and without having saved; that too is a failure of
    // the clone.
    if (!saved)
        return Error {u"The cloned project was not saved."_s};
    note(summary.description());
    return document;
}

// Writes template.json first and stops if that fails, so reel.json is not written without it.
// Folder and files come from the material, not from the open project, which lets create call this
// even when another project has been opened.
Result<void> Clone::writeRecords(const Template &plan, const Material &material, const Fetched &fetched,
                                 const Planned &planned) const
{
    TRY_LET(const QByteArray templateBytes, plan.data());
    if (const Result<void> written
        = writeRecord(QDir(material.folder).filePath(u"template.json"_s), templateBytes);
        !written)
        return written;
    const ReelAnalysis &analysis = fetched.analyzed.analysis;
    const JSONValue record = JSONValue::object({
        {u"analysis"_s, fetched.analyzed.raw},
        {u"audio"_s, material.soundtrack ? JSONValue(soundFileName) : JSONValue()},
        {u"cloned"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {u"duration"_s,
         optionalValue(fetched.download.duration ? fetched.download.duration : analysis.duration)},
        {u"hasVoice"_s, analysis.hasVoice()},
        {u"models"_s,
         JSONValue::object({{u"gemini"_s, aiSettings(m_state).geminiModel()},
                            {u"template"_s, optionalValue(planned.draftingModel)}})},
        {u"reference"_s, QFileInfo(material.reference).fileName()},
        {u"title"_s, optionalValue(fetched.download.title ? fetched.download.title : analysis.title)},
        {u"uploader"_s, optionalValue(fetched.download.uploader)},
        {u"url"_s, m_link},
    });
    return writeRecord(QDir(material.folder).filePath(u"reel.json"_s), (record.pretty() + u'\n').toUtf8());
}

} // namespace

namespace ReelClonePipeline {

QCoro::Task<Result<QUrl>> run(ReelCloner &cloner, qint64 generation, QString link,
                              std::optional<QString> name, AppState &state, std::stop_token stop)
{
    // The clone lives in this coroutine's frame, and its stages use its members across every
    // suspension. Returning the inner task without awaiting it would destroy the clone while that
    // task still needs it.
    Clone clone(cloner, generation, state, std::move(stop));
    co_return co_await clone.run(std::move(link), std::move(name));
}

} // namespace ReelClonePipeline
