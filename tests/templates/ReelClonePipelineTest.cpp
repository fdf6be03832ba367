// Cloning a reel end to end: the saved project with its reference, sound, placeholders and texts,
// the files beside it and the log; the voice, extraction and sign-in variants; the name rules; every
// refusal and failure of an outside step; and the open project left alone when something else
// happens to it while the clone builds.
#include "ReelCloneFixture.h"

#include "account/QuenloAccountNeeded.h"
#include "account/QuenloError.h"
#include "app/Session.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/Builders.h"
#include "fixtures/EditorFixture.h"
#include "media/StyleStores.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "templates/Template.h"
#include "workspace/state/WorkspaceState.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace clonefixture;

namespace {

const Track *trackNamed(const Project &project, const QString &name)
{
    // The loop goes by reference because the address of the track is handed out; a copy would be
    // gone on return. The pointer is good as long as the project's track list is not changed or
    // replaced, and the first of several tracks with the name wins.
    for (const Track &track : project.tracks) {
        if (track.name == name)
            return &track;
    }
    return nullptr;
}

TEST_F(ReelCloneTest, ASignedInCloneWithoutVoiceSavesTheWholeProject)
{
    // The blanks around the link test where it is trimmed: the cloner's link stays as it was
    // typed, while the log, template.json and reel.json carry the bare address.
    const std::optional<QUrl> made = clone(u"  "_s + kLink + u"\n"_s);
    ASSERT_TRUE(made) << error().toStdString();
    const QString folder = projectFolder(u"Dog walk"_s);
    EXPECT_EQ(*made, QUrl::fromLocalFile(folder + u"/project.json"_s));
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::done);
    EXPECT_EQ(reel.link(), u"  "_s + kLink + u"\n"_s);
    EXPECT_FALSE(reel.error());
    EXPECT_FALSE(reel.isRunning());
    // The order of the lines is the order of the steps. The 4.0 s come from the facts yt-dlp
    // prints, as the fixture movie itself runs for about 2 seconds. One of the two drafted texts
    // is dropped because the analysis lists just "Watch this" among the texts seen.
    EXPECT_EQ(reel.log(),
              (QStringList {
                  u"Downloading "_s + kLink, u"Fetching with "_s + ytDlpPath(), u"Got reel.mp4 (4.0 s)"_s,
                  u"Making a small copy for the analysis"_s,
                  u"Asking gemini-3.6-flash to decompose the reel"_s, u"2 shots, 1 texts, 1 sounds"_s,
                  u"Asking alibaba/qwen3.8-max for the template"_s, u"Dropped 1 text the reel never showed"_s,
                  u"No voice heard: the reel's sound goes on the audio track as reference-audio.m4a"_s,
                  u"Added 2 video placeholders, 1 text."_s}));

    const Project &project = state.project();
    ASSERT_FALSE(project.tracks.isEmpty());
    const Track &reference = project.tracks.first();
    EXPECT_EQ(reference.name, u"Reference"_s);
    EXPECT_EQ(reference.kind, TrackKind::video);
    EXPECT_FALSE(reference.isMagnetic);
    EXPECT_EQ(reference.opacity, 0.5);
    // The reference is muted here because its sound already plays from the audio track; hearing
    // both would double it. The volume of one half is what the user gets on unmuting.
    EXPECT_EQ(reference.volume, 0.5f);
    EXPECT_TRUE(reference.isMuted);
    ASSERT_EQ(reference.clips.size(), 1);
    EXPECT_EQ(reference.clips.first().timelineStart, 0);
    // A missing asset would give a default one here, without a failure; the check for a duration
    // above zero catches that before the clip's end is compared with it.
    const MediaAsset video = project.assets.value(reference.clips.first().assetID);
    EXPECT_GT(video.duration, 0);
    EXPECT_EQ(reference.clips.first().sourceEnd, video.duration);
    EXPECT_EQ(video.url, QUrl::fromLocalFile(folder + u"/reference.mp4"_s));
    EXPECT_EQ(project.aspect, AspectPreset::portrait);

    ASSERT_FALSE(project.audioTracks().isEmpty());
    // The draft asks for a music slot from 0 to 4, but the reel's extracted sound takes its place.
    // Had both been kept, there would be a second clip or a placeholder here.
    ClipList sounds = project.audioTracks().first().clips;
    ASSERT_EQ(sounds.size(), 1) << "the soundtrack and no audio slot";
    EXPECT_EQ(project.assets.value(sounds.first().assetID).url,
              QUrl::fromLocalFile(folder + u"/reference-audio.m4a"_s));
    qsizetype placeholders = 0, texts = 0;
    for (const Clip &clip : project.allClips()) {
        placeholders += clip.isPlaceholder();
        texts += clip.isText();
    }
    EXPECT_EQ(placeholders, 2);
    EXPECT_EQ(texts, 1);
    EXPECT_FALSE(state.isDirty());
    // The tracks, placeholders and texts together make up a single undo step, and the project has
    // already been saved with them.
    EXPECT_EQ(undoSteps(state), QStringList {u"Clone Reel"_s});

    const JSONValue plan = jsonIn(folder + u"/template.json"_s);
    EXPECT_EQ(plan[u"name"_s], JSONValue(u"Dog walk"_s));
    EXPECT_EQ(plan[u"source"_s][u"url"_s], JSONValue(kLink));
    EXPECT_EQ(plan[u"source"_s][u"title"_s], JSONValue(u"Dog walk day"_s));
    // The template written is the one applied: the soundtrack took the place of its sound slot.
    const Result<Template, TemplateReadError> written
        = Template::read(fixtures::readAll(folder + u"/template.json"_s).toStdString());
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->audio.isEmpty());
    Project replayed;
    // Applying the written file to an empty project must give the same closing line as the clone
    // did: two placeholders and one text. A template saved before the unseen text and the sound
    // slot were taken out would describe more than that.
    EXPECT_EQ(written->apply(replayed, textStyles(state)).description(), reel.log().last());

    const QByteArray reelBytes = fixtures::readAll(folder + u"/reel.json"_s);
    EXPECT_TRUE(reelBytes.endsWith("}\n"));
    const JSONValue record = jsonIn(folder + u"/reel.json"_s);
    ASSERT_TRUE(record.members());
    EXPECT_EQ(record.members()->keys(),
              (QStringList {u"analysis"_s, u"audio"_s, u"cloned"_s, u"duration"_s, u"hasVoice"_s, u"models"_s,
                            u"reference"_s, u"title"_s, u"uploader"_s, u"url"_s}));
    // The model's answer is stored as it came, compared with the raw JSON and not with a
    // ReelAnalysis. The fixture's "extra" key, which the typed reading passes over, would be lost
    // if the record were written from the read form.
    EXPECT_EQ(record[u"analysis"_s], *JSONValue::parse(analysis.toStdString()));
    EXPECT_EQ(record[u"audio"_s], JSONValue(u"reference-audio.m4a"_s));
    EXPECT_TRUE(record[u"cloned"_s].string() && record[u"cloned"_s].string()->endsWith(u'Z'));
    EXPECT_EQ(record[u"duration"_s], JSONValue(4));
    EXPECT_EQ(record[u"hasVoice"_s], JSONValue(false));
    EXPECT_EQ(
        record[u"models"_s],
        JSONValue::object({{u"gemini"_s, u"gemini-3.6-flash"_s}, {u"template"_s, u"alibaba/qwen3.8-max"_s}}));
    EXPECT_EQ(record[u"reference"_s], JSONValue(u"reference.mp4"_s));
    EXPECT_EQ(record[u"title"_s], JSONValue(u"Dog walk day"_s));
    EXPECT_EQ(record[u"uploader"_s], JSONValue(u"ann"_s));
    EXPECT_EQ(record[u"url"_s], JSONValue(kLink));

    EXPECT_TRUE(QDir(cacheFolder()).isEmpty());
    EXPECT_FALSE(QFile::exists(folder + u"/reference-analysis.mp4"_s));
}

TEST_F(ReelCloneTest, VoiceExtractionAndShapeDecideTheSoundtrackTheSlotsAndTheCanvas)
{
    // The soundtrack is used when no voice is heard and the extraction works. In either other case
    // the drafted sound slot remains and the reference track stays audible, so exactly one of the
    // two carries the reel's sound. The failed extraction is a note in the log and does not fail
    // the clone. The canvas follows the shape of the movie in all rows.
    const struct
    {
        const char *what;
        QString fixture;
        QString soundKind;
        bool soundtrack;
        AspectPreset canvas;
        QString note;
    } cases[] = {
        {"a voice", u"portrait.mp4"_s, u"voiceover"_s, false, AspectPreset::portrait, {}},
        {"no sound to extract", u"full-hd.mp4"_s, u"music"_s, false, AspectPreset::landscape,
         u"The reel's sound was not extracted: "_s},
        {"a wide reel with sound", u"landscape.mp4"_s, u"music"_s, true, AspectPreset::landscape, {}},
    };
    int index = 0;
    for (const auto &row : cases) {
        const QString name = u"Reel %1"_s.arg(++index);
        fakeYtDlp(row.fixture, u"{}"_s);
        // Setting the member is enough, since the answer installed by SetUp reads it anew for each
        // request. A handler from answerWith would hold copies and not notice the change.
        analysis = analysisText(row.soundKind);
        const std::optional<QUrl> made = clone(kLink, name);
        ASSERT_TRUE(made) << row.what << ": " << error().toStdString();
        const Project &project = state.project();
        const QString folder = projectFolder(name);
        EXPECT_EQ(QFile::exists(folder + u"/reference-audio.m4a"_s), row.soundtrack) << row.what;
        ASSERT_FALSE(project.tracks.isEmpty()) << row.what;
        EXPECT_EQ(project.tracks.first().isMuted, row.soundtrack) << row.what;
        EXPECT_EQ(project.aspect, row.canvas) << row.what;
        qsizetype soundSlots = 0;
        for (const Track &track : project.audioTracks()) {
            for (const Clip &clip : track.clips)
                soundSlots += clip.isPlaceholder();
        }
        EXPECT_EQ(soundSlots, row.soundtrack ? 0 : 1) << row.what;
        const JSONValue written = jsonIn(folder + u"/template.json"_s)[u"audio"_s];
        // The -1 stands for an audio value that is not a list. It matches neither 0 nor 1, so a
        // template without the list cannot pass for one with an empty list.
        EXPECT_EQ(written.elements() ? written.elements()->size() : -1, soundSlots) << row.what;
        const JSONValue record = jsonIn(folder + u"/reel.json"_s);
        EXPECT_EQ(record[u"audio"_s].isNull(), !row.soundtrack) << row.what;
        EXPECT_EQ(record[u"hasVoice"_s], JSONValue(row.soundKind == u"voiceover"_s)) << row.what;
        bool noted = row.note.isEmpty();
        for (const QString &line : reel.log())
            noted = noted || line.startsWith(row.note);
        EXPECT_TRUE(noted) << row.what;
    }
}

TEST_F(ReelCloneTest, SignedOutDuringTheAnalysisTheAnalysisIsMappedAndNoModelIsNamed)
{
    relay().answerWith([this](const HttpRequest &request) {
        // The token is dropped while the analysis is being answered: the clone has passed its
        // sign-in check by then, and the drafting step finds nobody signed in. Clearing it before
        // the clone would end in a refusal instead.
        AccountTokenStore::clear();
        return HttpAnswer::json(200, isDraft(request) ? draft : generateReply(analysis));
    });
    const std::optional<QUrl> made = clone();
    ASSERT_TRUE(made) << error().toStdString();
    EXPECT_TRUE(reel.log().contains(u"Not signed in: mapping the analysis straight to a template"_s));
    for (const HttpRequest &request : relay().requests())
        EXPECT_FALSE(isDraft(request));
    // The mapped template has no name: the download's title names the project.
    const QString folder = projectFolder(u"Dog walk day"_s);
    // The key has no model to show, because the template was mapped from the analysis without
    // asking one; the comparison is with an empty value. A reader of reel.json must not expect a
    // model name here.
    EXPECT_EQ(jsonIn(folder + u"/reel.json"_s)[u"models"_s][u"template"_s], JSONValue());
    EXPECT_EQ(jsonIn(folder + u"/template.json"_s)[u"name"_s], JSONValue(u"Dog walk day"_s));
}

TEST_F(ReelCloneTest, TheNameIsTheGivenOneTheTemplatesTheTitlesOrClonedReelAndTakesANumberWhenTaken)
{
    // The order of choice is the given name unless blank, the drafted one, the download's title,
    // then the analysis's title. Of the third row's title the first line is kept, without the
    // emoji and the #, and the two spaces around the emoji both remain. The rows share a
    // workspace: the last one gets "Dog walk 2" because the second has already made "Dog walk".
    const struct
    {
        std::optional<QString> given;
        std::optional<QString> drafted;
        QString info;
        QString project;
    } cases[] = {
        {u"Mine"_s, u"Dog walk"_s, u"{}"_s, u"Mine"_s},
        {u" \t"_s, u"Dog walk"_s, u"{}"_s, u"Dog walk"_s},
        {std::nullopt, std::nullopt, uR"({"title":"Day 1 🔥 #travel\nmore"})"_s, u"Day 1  travel"_s},
        {std::nullopt, std::nullopt, u"{}"_s, u"Analysed walk"_s},
        {std::nullopt, u"Dog walk"_s, u"{}"_s, u"Dog walk 2"_s},
    };
    for (const auto &row : cases) {
        fakeYtDlp(u"portrait.mp4"_s, row.info);
        draft = draftReply(row.drafted);
        const std::optional<QUrl> made = clone(kLink, row.given);
        ASSERT_TRUE(made) << row.project.toStdString() << ": " << error().toStdString();
        EXPECT_EQ(projectName(state), row.project);
        EXPECT_EQ(jsonIn(projectFolder(row.project) + u"/template.json"_s)[u"name"_s],
                  JSONValue(row.project));
    }
}

TEST_F(ReelCloneTest, RefusalsComeBeforeAnythingIsFetched)
{
    const struct
    {
        QString link;
        QString error;
    } cases[] = {
        {u""_s, u"That is not a link."_s},
        {u" \n "_s, u"That is not a link."_s},
        {u"hello"_s, u"hello is not a link."_s},
        {u" ftp://example.com/reel "_s, u"ftp://example.com/reel is not a link."_s},
    };
    // The link is quoted trimmed in the message, and a blank one has a sentence of its own. The
    // log holds a single line after each row, so a new clone starts it afresh. The stage stays at
    // the first one, downloading, as there is none for a refusal.
    for (const auto &row : cases) {
        EXPECT_FALSE(clone(row.link));
        EXPECT_EQ(error(), row.error);
        EXPECT_EQ(reel.log(), QStringList {row.error});
        EXPECT_EQ(reel.stage(), ReelCloner::Stage::downloading);
    }

    AccountTokenStore::clear();
    QSignalSpy needed(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification);
    EXPECT_FALSE(clone());
    EXPECT_EQ(error(), QuenloError::notConnected().errorDescription());
    EXPECT_EQ(needed.size(), 1);

    // A second session without a workspace. The token is still cleared at this point, yet the
    // answer speaks of the workspace, so that check comes before the one for the account.
    Session bareSession;
    AppState &bare = bareSession.state();
    EXPECT_FALSE(fixtures::await(cloner(bare).clone(kLink, std::nullopt, bare)));
    EXPECT_EQ(cloner(bare).error(), u"Set up a workspace folder first."_s);
    EXPECT_TRUE(relay().requests().isEmpty());
    EXPECT_TRUE(projects().isEmpty());
}

TEST_F(ReelCloneTest, AFailedOutsideStepStopsAtItsStageWithItsSentenceAndMakesNoProject)
{
    // An empty field means that the step works: yt-dlp brings the fixture reel and the relay gives
    // its usual answers. Each row thus breaks one step, and the stage reached tells which. The
    // last row is well-formed JSON with a slot of zero length, so a draft that parses can still be
    // turned down. An empty error means that any sentence will do.
    const struct
    {
        const char *what;
        QString ytDlp;
        HttpAnswer analysisAnswer;
        QByteArray draftAnswer;
        ReelCloner::Stage stage;
        QString error;
    } cases[] = {
        {"the download",
         u"echo 'ERROR: This reel is private' >&2\nexit 1"_s,
         {},
         {},
         ReelCloner::Stage::downloading,
         u"This reel is private"_s},
        {"the analysis",
         {},
         HttpAnswer::json(500, R"({"error":"busy"})"),
         {},
         ReelCloner::Stage::analyzing,
         {}},
        {"the drafting",
         {},
         {},
         R"({"content":[{"type":"text","text":"No."}]})",
         ReelCloner::Stage::drafting,
         {}},
        {"an invalid template",
         {},
         {},
         R"({"content":[{"type":"tool_use","input":{"video":[{"name":"A","start":0,"duration":0}]}}]})",
         ReelCloner::Stage::drafting,
         {}},
    };
    for (const auto &row : cases) {
        // The good script has to be written again, or the failing one from the first row would
        // stay in place for the rows that test later steps.
        if (row.ytDlp.isEmpty())
            fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
        else
            ytDlpScript(row.ytDlp);
        answerWith(row.analysisAnswer, row.draftAnswer);
        EXPECT_FALSE(clone()) << row.what;
        EXPECT_EQ(reel.stage(), row.stage) << row.what;
        ASSERT_TRUE(reel.error()) << row.what;
        EXPECT_FALSE(error().isEmpty()) << row.what;
        EXPECT_TRUE(row.error.isEmpty() || error().contains(row.error))
            << row.what << ": " << error().toStdString();
        EXPECT_EQ(reel.log().last(), error()) << row.what;
        EXPECT_TRUE(projects().isEmpty()) << row.what;
        EXPECT_FALSE(reel.isRunning()) << row.what;
    }
}

// A clone that ends without its project removes its cache folder with whatever the download, the
// conversion or the analysis left there; a link yt-dlp left goes, and what it points at stays.
TEST_F(ReelCloneTest, AFailedOrCancelledCloneRemovesItsCacheFolderButNoLinkedFile)
{
    QTemporaryDir outside;
    const QString usersFile = fixtures::mediaCopy(u"portrait.mp4"_s, outside.filePath(u"mine.mp4"_s));
    const QString usersFolder = outside.filePath(u"folder"_s);
    fixtures::writeAll(usersFolder + u"/keep.txt"_s, "theirs");
    const QString ffmpeg = QDir::homePath() + u"/.local/bin/ffmpeg"_s;
    // Each row ends the clone at a different point, so the cache folder holds different leftovers:
    // a WebM that could not be converted, a finished download, or links. The last row succeeds at
    // everything but the path it prints, which is a link to a file outside; the clone fails, and
    // removing the folder must unlink it without following it, for the linked folder as well.
    const struct
    {
        const char *what;
        QString ytDlp; // empty: the fixture reel
        bool failingFfmpeg;
        HttpAnswer analysisAnswer;
        QByteArray draftAnswer;
        std::optional<ReelCloner::Stage> cancelAt;
    } cases[] = {
        {"the playable copy fails",
         u"cp '%1' \"$dir/reel.webm\"\necho '{}'"_s.arg(fixtures::media(u"vp9.webm"_s)),
         true,
         {},
         {},
         {}},
        {"the analysis fails", {}, false, HttpAnswer::json(500, R"({"error":"busy"})"), {}, {}},
        {"the drafting fails", {}, false, {}, R"({"content":[{"type":"text","text":"No."}]})", {}},
        {"cancelled once downloaded", {}, false, {}, {}, ReelCloner::Stage::analyzing},
        {"cancelled while drafting", {}, false, {}, {}, ReelCloner::Stage::drafting},
        {"a printed path that is a link",
         u"ln -s '%1' \"$dir/reel.mp4\"\nln -s '%2' \"$dir/theirs\"\n"
         u"printf '{\"filepath\":\"%s\"}\\n' \"$dir/reel.mp4\""_s.arg(usersFile, usersFolder),
         false,
         {},
         {},
         {}},
    };
    for (const auto &row : cases) {
        if (row.ytDlp.isEmpty())
            fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
        else
            ytDlpScript(row.ytDlp);
        if (row.failingFfmpeg) {
            fixtures::writeAll(ffmpeg, "#!/bin/sh\nexit 1\n");
            QFile::setPermissions(ffmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        answerWith(row.analysisAnswer, row.draftAnswer);
        const QMetaObject::Connection canceller
            = QObject::connect(&reel.stage, &ObservedSignals::changed, &reel, [this, &row] {
                  // A row without a stage to cancel at holds no value, which equals no stage, so
                  // nothing is cancelled there. Cancelling from inside the change signal stops the
                  // clone the moment it enters the stage. The row is captured by reference, hence
                  // the disconnect before the loop moves on.
                  if (reel.stage() == row.cancelAt)
                      reel.cancel();
              });

        EXPECT_FALSE(clone()) << row.what;
        QObject::disconnect(canceller);
        // The failing ffmpeg lies in the home folder that the whole suite shares, so it must not
        // stay for later rows and tests. For rows that wrote none the call does nothing.
        QFile::remove(ffmpeg);
        // A cancelled clone need not leave an error; the others must give a reason.
        EXPECT_TRUE(row.cancelAt || reel.error()) << row.what;
        EXPECT_TRUE(QDir(cacheFolder()).isEmpty())
            << row.what << ": " << QDir(cacheFolder()).entryList().join(u' ').toStdString();
        EXPECT_TRUE(QFileInfo(usersFile).isFile()) << row.what;
        EXPECT_EQ(fixtures::readAll(usersFolder + u"/keep.txt"_s), "theirs") << row.what;
        EXPECT_TRUE(projects().isEmpty()) << row.what;
    }
}

TEST_F(ReelCloneTest, CancelInTheSaveQuestionCreatesNothingAndLeavesNoCache)
{
    auto dialogs = std::make_unique<ScriptedDialogService>();
    dialogs->answerAlert(u"Cancel"_s);
    state.setDialogService(std::move(dialogs));
    state.projectURL.set(std::nullopt);
    // The question about saving comes up only for unsaved work, so the project needs an edit and
    // no file. By then the download, the analysis and the draft are finished, which is why the
    // stage is the creating one and there is a cache to clear away.
    state.commitEdit(make::project({make::track(TrackKind::video, {make::clip(0, 2)})}), u"Edit"_s);
    ASSERT_TRUE(state.isDirty());

    EXPECT_FALSE(clone());
    EXPECT_EQ(error(), u"The project was not created."_s);
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::creating);
    EXPECT_TRUE(projects().isEmpty());
    EXPECT_TRUE(QDir(cacheFolder()).isEmpty());
}

// The project cannot be made: the clone fails with the reason, which the clone window and the
// command line show; the editor's alert stays as the user had it.
TEST_F(ReelCloneTest, AProjectThatCannotBeMadeFailsTheCloneAndRaisesNoAlert)
{
    const QString projectsFolder = QDir(workspace).filePath(u"projects"_s);
    ASSERT_TRUE(QDir(projectsFolder).removeRecursively());
    // A plain file in place of the projects folder makes it impossible to create a folder below
    // it, whatever name the clone picks. The reason shown has to contain this path.
    fixtures::writeAll(projectsFolder, "not a folder");
    // Run with no alert and with one standing, because the clone could go wrong both ways: by
    // raising its own alert or by wiping the user's.
    for (const std::optional<QString> &earlier :
         {std::optional<QString>(), std::optional(u"An earlier alert."_s)}) {
        state.errorMessage.set(earlier);
        EXPECT_FALSE(clone());
        EXPECT_TRUE(error().contains(projectsFolder)) << error().toStdString();
        EXPECT_EQ(reel.stage(), ReelCloner::Stage::creating);
        EXPECT_EQ(state.errorMessage(), earlier);
    }
}

TEST_F(ReelCloneTest, AnUnreadableReferenceLeavesNoReferenceTrackAndTheDefaultCanvas)
{
    // Random bytes under a video's name pass the download. They are left alone by the playable
    // step, and the analysis gets the file itself when no smaller copy can be made of it. Not
    // until the project is built does the unreadable video matter, and then it costs the reference
    // track and the canvas shape, not the clone.
    ytDlpScript(u"head -c 5000 /dev/urandom > \"$dir/reel.mp4\"\necho '{}'"_s);
    const std::optional<QUrl> made = clone(kLink, u"Broken"_s);
    ASSERT_TRUE(made) << error().toStdString();
    EXPECT_TRUE(reel.log().contains(
        u"The downloaded video could not be read; the project has no reference track."_s));
    EXPECT_FALSE(trackNamed(state.project(), u"Reference"_s));
    EXPECT_EQ(state.project().aspect, workspaceState(state).workspaceCanvas());
    EXPECT_TRUE(QFile::exists(projectFolder(u"Broken"_s) + u"/reel.json"_s));
}

// Acts once, on the next pass of the loop after the clone's project has opened: the clone then
// awaits the export of the reel's sound (the fixture reel has no voice).
void whenTheCloneOpens(AppState &state, std::function<void()> act)
{
    // The callback needs the connection in order to cut it, but the connection exists only once
    // connect has returned. The shared pointer gives both a place to meet and outlives this
    // function. Cutting it on the first change keeps a later change of the project's address from
    // acting again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection
        = QObject::connect(&state.projectURL, &ObservedSignals::changed, &state, [&state, connection, act] {
              QObject::disconnect(*connection);
              // A delay of zero puts the act into the next pass of the event loop, so it does not
              // run in the middle of the change that announces the project.
              QTimer::singleShot(0, &state, act);
          });
}

TEST_F(ReelCloneTest, EditsMadeWhileTheProjectIsBuiltAreKept)
{
    whenTheCloneOpens(state, [this] {
        Project next = state.project();
        next.brief = u"Mine"_s;
        state.commitEdit(next, u"Brief"_s);
    });
    ASSERT_TRUE(clone()) << error().toStdString();
    EXPECT_EQ(state.project().brief, u"Mine"_s);
    EXPECT_TRUE(trackNamed(state.project(), u"Reference"_s));
    // The user's edit keeps a step of its own and is not folded into the clone's, so either can be
    // undone by itself. The reference track above shows that the clone did not lose its part to
    // the edit either.
    EXPECT_EQ(undoSteps(state), (QStringList {u"Clone Reel"_s, u"Brief"_s}));
}

TEST_F(ReelCloneTest, AnotherProjectOpenedMeanwhileIsLeftAloneAndTheCloneSaysWhereItsFilesAre)
{
    const Project other = make::project({make::track(TrackKind::video, {make::clip(0, 3)})});
    // The project is captured by value because the act runs later, from the event loop, and the
    // test still needs the original to compare with afterwards.
    whenTheCloneOpens(state, [this, other] { state.adoptProject(other); });
    EXPECT_FALSE(clone());
    const QString folder = projectFolder(u"Dog walk"_s);
    EXPECT_EQ(error(),
              u"Another project was opened while the reel was cloned; the cloned reel's files are in "_s
                  + folder + u"."_s);
    EXPECT_EQ(state.project(), other);
    // The finished files are kept although the clone reports failure: the download and the model's
    // work would otherwise be lost, and the error sentence tells the user which folder holds them.
    EXPECT_TRUE(QFile::exists(folder + u"/template.json"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/reel.json"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/reference.mp4"_s));
}

TEST_F(ReelCloneTest, AnUnsavedCloneFailsWithTheSavesSentence)
{
    // A folder in the document's place: the project can no longer be written there.
    whenTheCloneOpens(state, [this] {
        const QString document = localPath(*state.projectURL());
        // The file has to go first, as mkpath cannot make a folder where a file stands. From then
        // on the document's path is taken by a folder, and the clone's closing save fails although
        // its project is complete in the editor.
        QFile::remove(document);
        QDir().mkpath(document);
    });
    EXPECT_FALSE(clone());
    EXPECT_TRUE(error().startsWith(u"Could not save Dog walk: "_s)) << error().toStdString();
    EXPECT_TRUE(trackNamed(state.project(), u"Reference"_s)) << "the project stays open for a later save";
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::creating);
}

} // namespace
