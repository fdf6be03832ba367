// The JSON views over a project committed to a real editor state: which keys each view shows by
// its rule, the rounding of times, the selection, and the read tools that answer with them.
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "export/ExportState.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "media/AssetServices.h"
#include "media/StyleStores.h"
#include "render/media/AssetStore.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleState.h"
#include "workspace/assistant/EditorGuide.h"
#include "workspace/state/WorkspaceState.h"

#include <QStringList>

#include <limits>

namespace {

// The view's text with every "id" member taken out, since identifiers are new in every run.
QString withoutIDs(const JSONValue &value)
{
    // A lambda held in an auto variable can't name itself in its own body, so the recursion goes
    // through a std::function. Capturing it by reference is sound because it is called only before
    // this function returns.
    const std::function<JSONValue(const JSONValue &)> strip = [&](const JSONValue &part) -> JSONValue {
        if (const JSONValue::Array *elements = part.elements()) {
            JSONValue::Array stripped;
            for (const JSONValue &element : *elements)
                stripped.append(strip(element));
            return stripped;
        }
        if (const JSONValue::Object *members = part.members()) {
            JSONValue::Object stripped;
            for (auto member = members->cbegin(); member != members->cend(); ++member) {
                // Only the exact key "id" goes, at whatever depth it stands. References such as
                // "v1:1" stay in the text, so positions are still compared.
                if (member.key() != QLatin1String("id"))
                    stripped.insert(member.key(), strip(member.value()));
            }
            return stripped;
        }
        return part;
    };
    // The text form lists members in key order, so the expected strings must be written with their
    // keys sorted.
    return strip(value).text();
}

QString keysOf(const JSONValue &view)
{
    // A value that is not an object gives the same empty string as an object without keys.
    return view.members() ? QStringList(view.members()->keys()).join(QLatin1Char(' ')) : QString();
}

// The clip is taken by value and the changed copy returned, so a table row can wrap a freshly made
// clip in one expression.
Clip framed(Clip clip, ClipTransform framing)
{
    clip.transform = framing;
    return clip;
}

// The level is a float: 0.8f widened to double is about 0.800000012, so a view that shows 0.8 must
// have rounded it.
Clip atVolume(Clip clip, float volume)
{
    clip.volume = volume;
    return clip;
}

struct ToolViews : EditorTestOf<Session>
{
    // The editor state belongs to the base class, so it is built before the toolbox that is made
    // from it and destroyed after it.
    const Toolbox toolbox = Toolbox(state);

    // The reply text of a read tool, or its failure with "error: " before it.
    QString reply(const QString &name, JSONValue arguments = JSONValue::Object())
    {
        // The prefix keeps a refusal from passing for an ordinary reply, and a failed comparison
        // then prints the reason for the refusal.
        const ToolResult result = fixtures::await(toolbox.call(name, std::move(arguments), std::nullopt));
        return result.isError ? QStringLiteral("error: ") + result.text : result.text;
    }
};

TEST_F(ToolViews, statusOfAFreshEditor)
{
    // A fresh editor has one video and one audio track. Keys for a selection, a brief, an export
    // or a transcription are absent here rather than null, and only the audio track tells whether
    // it ducks.
    EXPECT_EQ(
        withoutIDs(Toolbox::statusJSON(state)),
        QStringLiteral(R"({"assets":0,"duration":0,"playhead":0,"playing":false,"project":"Untitled",)"
                       R"("ratio":"9:16","tracks":[{"clips":0,"end":0,"hidden":false,"kind":"video",)"
                       R"("locked":false,"magnetic":true,"muted":false,"name":"Video 1","ref":"v1"},)"
                       R"({"clips":0,"ducks":true,"end":0,"kind":"audio","locked":false,)"
                       R"("magnetic":false,"muted":false,"name":"Audio 1","ref":"a1"}],"unsaved":false})"));
    // Both sides read the same state, so the identifiers agree and need not be stripped.
    EXPECT_EQ(reply(QStringLiteral("status")), Toolbox::statusJSON(state).pretty());
}

TEST_F(ToolViews, clipViewsShowWhatDiffersFromTheUsual)
{
    const MediaAsset talk = make::asset(MediaKind::video, 10, QStringLiteral("Talk"));
    ClipTransform scaled;
    scaled.scale = 1.2;
    scaled.offsetX = 0.1;
    ClipTransform cropped;
    cropped.cropLeft = 0.25;
    ClipTransform shifted;
    // This rounds to zero at three places, yet the framing keys are expected: whether to show them
    // rests on the exact value, not on the rounded one. The zero must also print without a minus
    // sign.
    shifted.offsetY = -0.0004;
    // What an older file may hold: a view shows it, the number that has no JSON form as null.
    ClipTransform faraway;
    // Rounding by way of a multiplication by 1000 would overflow here, since 1e309 is beyond the
    // largest double, about 1.8e308. The number must come out as it went in.
    faraway.offsetX = 1e306;
    faraway.offsetY = std::numeric_limits<double>::quiet_NaN();
    TextOverlay words {QStringLiteral("Hi"), CaptionStyle::presets().first(), 0.25, 0.8};
    words.style.name = QStringLiteral("Strong");
    words.style.fontName = QStringLiteral("Courier-Bold");
    // The view shows whole sizes, and a half goes up: 52.5 becomes 53.
    words.style.fontSize = 52.5;
    // Channels are scaled to 255 and rounded: 0.87 gives 221.85, so 222 or DE, and 0.1 gives 25.5,
    // so 26 or 1A. With the full red this reads #FFDE1A.
    words.style.textColor = {1, 0.87, 0.1, 1};
    // The three numbers of a source clip are its start, in and out: 2, 1 and 3.5 give a duration
    // of 2.5 and an end of 4.5. Times round to thousandths, so a start of 0.00049 shows as 0 while
    // 0.0005 shows as 0.001 and moves the end to 1.001. One changed framing value brings in both
    // offsets and the scale, and a crop on one side lists all four sides.
    const struct
    {
        const char *name;
        Clip clip;
        const char *expected;
    } cases[] = {
        {"media", make::sourceClip(talk.id, 2, 1, 3.5),
         R"({"asset":"Talk","duration":2.5,"end":4.5,"in":1,"out":3.5,"ref":"v1:1","start":2})"},
        {"asset removed", make::sourceClip(2, 1, 3.5),
         R"({"asset":"missing","duration":2.5,"end":4.5,"in":1,"out":3.5,"ref":"v1:1","start":2})"},
        {"below half a thousandth", make::sourceClip(talk.id, 0.00049, 0, 1),
         R"({"asset":"Talk","duration":1,"end":1,"in":0,"out":1,"ref":"v1:1","start":0})"},
        {"half a thousandth", make::sourceClip(talk.id, 0.0005, 0, 1),
         R"({"asset":"Talk","duration":1,"end":1.001,"in":0,"out":1,"ref":"v1:1","start":0.001})"},
        {"level", atVolume(make::clip(talk.id, 0, 1), 0.8f),
         R"({"asset":"Talk","duration":1,"end":1,"in":0,"out":1,"ref":"v1:1","start":0,"volume":0.8})"},
        {"scaled", framed(make::clip(talk.id, 0, 1), scaled),
         R"({"asset":"Talk","duration":1,"end":1,"in":0,"offsetX":0.1,"offsetY":0,"out":1,"ref":"v1:1",)"
         R"("scale":1.2,"start":0})"},
        {"cropped", framed(make::clip(talk.id, 0, 1), cropped),
         R"({"asset":"Talk","crop":{"bottom":0,"left":0.25,"right":0,"top":0},"duration":1,"end":1,"in":0,)"
         R"("offsetX":0,"offsetY":0,"out":1,"ref":"v1:1","scale":1,"start":0})"},
        {"moved a hair", framed(make::clip(talk.id, 0, 1), shifted),
         R"({"asset":"Talk","duration":1,"end":1,"in":0,"offsetX":0,"offsetY":0,"out":1,"ref":"v1:1",)"
         R"("scale":1,"start":0})"},
        {"far off the canvas", framed(make::clip(talk.id, 0, 1), faraway),
         R"({"asset":"Talk","duration":1,"end":1,"in":0,"offsetX":1e+306,"offsetY":null,"out":1,)"
         R"("ref":"v1:1","scale":1,"start":0})"},
        {"placeholder", make::placeholder(0, 3, QStringLiteral("Hook")),
         R"({"duration":3,"end":3,"placeholder":"Hook","ref":"v1:1","start":0})"},
        {"text", make::text(1, 2, words),
         R"({"color":"#FFDE1A","duration":2,"end":3,"font":"Courier-Bold","ref":"v1:1","size":53,"start":1,)"
         R"("style":"Strong","text":"Hi","x":0.25,"y":0.8})"},
    };
    for (const auto &c : cases) {
        // A new project for each case puts the clip first on the first video track, so the
        // reference is v1:1 throughout.
        Project project = make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {c.clip})});
        // The asset is present in every case, so "missing" can only come from a clip whose own
        // asset is not in the project.
        project.assets.insert(talk.id, talk);
        open(project);
        EXPECT_EQ(withoutIDs(Toolbox::clipJSON(state, c.clip, trackAt(0))), QLatin1String(c.expected))
            << c.name;
    }
}

TEST_F(ToolViews, trackViewsShowTheFlagsOfTheirKind)
{
    // The track comes in by value, so the shared video and audio tracks stay as they were for the
    // rows that follow.
    const auto with = [](Track track, const std::function<void(Track &)> &change) {
        change(track);
        return track;
    };
    const Track video = make::track(TrackKind::video, QStringLiteral("V"));
    const Track audio = make::track(TrackKind::audio, QStringLiteral("A"));
    // Opacity, solo and volume show only when they differ from the usual. An opacity of 0.9995
    // rounds to 1 and so stays out, unlike a clip's framing, which is judged before rounding. An
    // audio track shows no "hidden" even when the flag is set, and a subtitle track has "bars" in
    // place of "clips" and no "magnetic" or "muted".
    const struct
    {
        const char *name;
        Track track;
        const char *keys;
    } cases[] = {
        {"video", video, "clips end hidden id kind locked magnetic muted name ref"},
        {"nearly opaque", with(video, [](Track &t) { t.opacity = 0.9995; }),
         "clips end hidden id kind locked magnetic muted name ref"},
        {"see-through", with(video, [](Track &t) { t.opacity = 0.5; }),
         "clips end hidden id kind locked magnetic muted name opacity ref"},
        {"solo at a level",
         with(video,
              [](Track &t) {
                  t.isSolo = true;
                  t.volume = 0.5;
              }),
         "clips end hidden id kind locked magnetic muted name ref solo volume"},
        {"audio, hidden", with(audio, [](Track &t) { t.isHidden = true; }),
         "clips ducks end id kind locked magnetic muted name ref"},
        {"text", make::track(TrackKind::text, QStringLiteral("T")),
         "clips end hidden id kind locked magnetic name ref"},
        {"subtitles", make::subtitles(QStringLiteral("S"), {make::bar(0, 1, QStringLiteral("one"))}),
         "bars end hidden id kind locked name position ref style"},
    };
    for (const auto &c : cases) {
        // The view is taken from the track in the opened state, not from the row, because it also
        // holds a reference that depends on the track's place in the project.
        open(make::project({c.track}));
        EXPECT_EQ(keysOf(Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::counted)),
                  QLatin1String(c.keys))
            << c.name;
    }
    // The table compares key names only, so the values are checked here. 0.5 and 0.25 are exact in
    // binary, which makes plain equality fair even for a number stored as a float.
    open(make::project({with(video, [](Track &t) {
        t.opacity = 0.5;
        t.volume = 0.25;
    })}));
    const JSONValue seeThrough = Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::counted);
    EXPECT_EQ(*seeThrough["opacity"].number(), 0.5);
    EXPECT_EQ(*seeThrough["volume"].number(), 0.25);
}

// The bar and the clip are members, so their identifiers exist before SetUp puts them in the
// project, and the tests can select them without searching for them.
struct StatusSelection : ToolViews
{
    // The bar takes its range and text from its words: 0.5 from the start of the first, 1.4 from
    // the end of the last, and the two words joined by a space.
    const CaptionBar bar = make::barOf(
        {make::word(QStringLiteral("Hello"), 0.5, 0.9), make::word(QStringLiteral("there"), 1, 1.4)});
    const Clip clip = make::clip(0, 2);

    void SetUp() override
    {
        // The clip at 2 s stands before the one at 0 s on purpose. References count places in the
        // list, not times, so the earlier clip is v1:2.
        open(make::project(
            {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(2, 1), clip}),
             make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 0.5, QStringLiteral("Oh")), bar})}));
    }

    // Without a selection the status has no such key, and reading an absent key gives a null
    // value, whose text is "null".
    QString selection() { return withoutIDs(Toolbox::statusJSON(state)["selection"]); }
};

TEST_F(StatusSelection, showsTheClipElseTheBarWithoutWords)
{
    EXPECT_EQ(selection(), QStringLiteral("null"));
    state.selectedCaption.set(bar.id);
    EXPECT_EQ(selection(), QStringLiteral(R"({"end":1.4,"ref":"s1:2","start":0.5,"text":"Hello there"})"));
    state.select(clip.id);
    // The caption is set again after the clip is selected, so that both are selected whatever
    // selecting a clip does to the caption. The clip must then win.
    state.selectedCaption.set(bar.id);
    EXPECT_EQ(selection(),
              QStringLiteral(R"({"asset":"missing","duration":2,"end":2,"in":0,"out":2,)"
                             R"("ref":"v1:2","start":0})"));
    // The last argument asks for the words, given as start, end and text. The status leaves them
    // out to keep a selected bar short.
    EXPECT_EQ(withoutIDs(Toolbox::barJSON(state, bar, trackAt(1), true)),
              QStringLiteral(R"({"end":1.4,"ref":"s1:2","start":0.5,"text":"Hello there",)"
                             R"("words":[[0.5,0.9,"Hello"],[1,1.4,"there"]]})"));
}

TEST_F(StatusSelection, showsWorkUnderWayAndTheBrief)
{
    EXPECT_EQ(keysOf(Toolbox::statusJSON(state)),
              QStringLiteral("assets duration playhead playing project ratio tracks unsaved"));
    Project project = state.project();
    // A brief that is set but empty still counts as a brief: the key appears with an empty text,
    // while a project without one has no key at all.
    project.brief = QString();
    open(project);
    // Progress is rounded to thousandths, not cut: 0.45651 shows as 0.457, where cutting would
    // give 0.456.
    exportState(state).exportProgress.set(0.45651);
    subtitleState(state).transcriptionStatus.set(QStringLiteral("Transcribing…"));
    const JSONValue status = Toolbox::statusJSON(state);
    EXPECT_EQ(*status["brief"].string(), QString());
    EXPECT_EQ(*status["exporting"].number(), 0.457);
    EXPECT_EQ(*status["transcribing"].string(), QStringLiteral("Transcribing…"));
}

TEST_F(ToolViews, timelineListsEveryTrackOrOne)
{
    open(make::project(
        {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)}),
         make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1.5, QStringLiteral("one"))})}));
    // The reply is parsed before the identifiers are taken out, which also proves that it is valid
    // JSON. The duration of 2 comes from the placeholder, and the subtitle bar gives its track an
    // end of its own at 1.5.
    EXPECT_EQ(
        withoutIDs(JSONValue::parse(reply(QStringLiteral("timeline")).toStdString()).value()),
        QStringLiteral(
            R"({"duration":2,"tracks":[{"clips":[{"duration":2,"end":2,"placeholder":"Slot",)"
            R"("ref":"v1:1","start":0}],"end":2,"hidden":false,"kind":"video","locked":false,)"
            R"("magnetic":false,"muted":false,"name":"Video 1","ref":"v1"},{"bars":[{"end":1.5,)"
            R"("ref":"s1:1","start":0,"text":"one"}],"end":1.5,"hidden":false,"kind":"subtitles",)"
            R"("locked":false,"name":"Subtitles","position":"bottom","ref":"s1","style":"Soft Pill"}]})"));
    // Asked for one track, the tool answers with the bare track view, without the duration and the
    // list around it.
    EXPECT_EQ(reply(QStringLiteral("timeline"), JSONValue::object({{QStringLiteral("track"), "s1"}})),
              Toolbox::trackJSON(state, trackAt(1), Toolbox::Contents::listed).pretty());
    // The tool takes its track only by name, so a positional "v1" is left over and refused rather
    // than read as the track.
    EXPECT_EQ(reply(QStringLiteral("timeline"),
                    JSONValue::object({{QStringLiteral("_"), JSONValue::array({"v1"})}})),
              QStringLiteral("error: Too many values for timeline: \"v1\". Run `cli help timeline`."));
    // The refusal lists the references that do exist, so the caller can correct the call without
    // another query.
    EXPECT_EQ(reply(QStringLiteral("timeline"), JSONValue::object({{QStringLiteral("track"), "v9"}})),
              QStringLiteral("error: No track v9. Tracks: v1 Video 1, s1 Subtitles."));
}

TEST_F(ToolViews, mediaInCodePointOrderWithWhatIsLoaded)
{
    Project project = make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))});
    // The names differ by case to fix the order: B is code point 66, a is 97 and b is 98, so
    // "B.mov" comes before "a.mov". An order that ignores case would put "a.mov" first.
    const MediaAsset small = make::asset(MediaKind::video, 2, QStringLiteral("b.mov"));
    const MediaAsset capital = make::asset(MediaKind::video, 3.25, QStringLiteral("B.mov"));
    const MediaAsset first = make::asset(MediaKind::audio, 4, QStringLiteral("a.mov"));
    for (const MediaAsset &asset : {small, capital, first})
        project.assets.insert(asset.id, asset);
    // Uses count clips, not tracks: two clips on one track give 2.
    project.tracks[0].clips = {make::clip(capital.id, 0, 1), make::clip(capital.id, 1, 1)};
    open(project);
    // Only two of the three assets are loaded. The one left out, "b.mov", must show just what the
    // project itself knows, with no size or sound.
    LoadedAsset picture;
    picture.media = capital;
    picture.audioTrack = av::AssetTrack {};
    // The fractions are dropped, not rounded: 1080.9 shows as 1080.
    picture.displaySize = QSizeF(1080.9, 1920.2);
    picture.isHDR = true;
    assets(state).insert(picture);
    LoadedAsset sound;
    sound.media = first;
    // An audio file shows no "hasAudio" even with a sound track loaded, since its kind already
    // says so.
    sound.audioTrack = av::AssetTrack {};
    assets(state).insert(sound);

    const JSONValue listed = JSONValue::parse(reply(QStringLiteral("media")).toStdString()).value();
    QStringList lines;
    for (const JSONValue &view : *listed.elements())
        lines.append(withoutIDs(view));
    // Passing the three paths to a single arg call fills the places in one pass, so a path that
    // happens to contain "%2" is not itself filled in.
    EXPECT_EQ(
        lines.join(QLatin1Char('\n')).toStdString(),
        QString(R"({"duration":3.25,"hasAudio":true,"hdr":true,"height":1920,"kind":"video","name":"B.mov",)"
                R"("path":"%1","uses":2,"width":1080})"
                "\n"
                R"({"duration":4,"kind":"audio","name":"a.mov","path":"%2","uses":0})"
                "\n"
                R"({"duration":2,"kind":"video","name":"b.mov","path":"%3","uses":0})")
            .arg(capital.url.toLocalFile(), first.url.toLocalFile(), small.url.toLocalFile())
            .toStdString());
}

TEST_F(ToolViews, favoritesMarkEachStoresDefault)
{
    const QList<CaptionStyle> looks = CaptionStyle::presets().mid(0, 2);
    textStyles(state).setStyles(looks);
    textStyles(state).setDefaultStyleID(looks.at(1).id);
    // The copy gets an identifier of its own and every optional part switched on, so its view must
    // show the keys that a plain style leaves out.
    CaptionStyle boxed = looks.at(0);
    boxed.id = QUuid::createUuid();
    boxed.uppercase = boxed.backgroundEnabled = boxed.shadowEnabled = boxed.outlineEnabled = true;
    captionStyles(state).setStyles({boxed});
    // This default matches no style in the store, so the captions expected below carry no mark of
    // a default.
    captionStyles(state).setDefaultStyleID(QUuid::createUuid());

    const JSONValue favorites = JSONValue::parse(reply(QStringLiteral("favorites")).toStdString()).value();
    const JSONValue::Array &text = *favorites["text"].elements();
    // This has to stop the test on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(text.size(), 2);
    // The first style is not the default and has a box but no uppercase, shadow or outline, so
    // those keys are absent.
    EXPECT_EQ(keysOf(text.at(0)), QStringLiteral("box color font name size"));
    EXPECT_EQ(text.at(1), Toolbox::styleJSON(looks.at(1), true));
    EXPECT_EQ(favorites["captions"],
              JSONValue::array(
                  {JSONValue::object({{QStringLiteral("name"), boxed.name},
                                      {QStringLiteral("font"), boxed.fontLabel()},
                                      {QStringLiteral("size"), std::round(boxed.fontSize)},
                                      {QStringLiteral("color"), Toolbox::hex(boxed.textColor)},
                                      {QStringLiteral("uppercase"), true},
                                      {QStringLiteral("box"), Toolbox::hex(boxed.backgroundColor)},
                                      {QStringLiteral("shadow"), true},
                                      {QStringLiteral("outline"), Toolbox::hex(boxed.strokeColor)}})}));
}

TEST_F(ToolViews, guideIsTheSameTextInEveryState)
{
    const QString alone = reply(QStringLiteral("guide"));
    // Setting a folder would change the reply if the guide were to mention the workspace it is
    // read in.
    workspaceState(state).workspaceURL.set(QUrl::fromLocalFile(QStringLiteral("/somewhere/Work")));
    EXPECT_EQ(reply(QStringLiteral("guide")), alone);
    EXPECT_EQ(alone, Workspace::howTheEditorWorks());
    qsizetype at = 0;
    for (const char *heading : {"Work loop", "Addressing things", "Tracks", "Clips", "Text", "Captions",
                                "Media files", "Templates and cloning", "Judgment"}) {
        // The search resumes where the last heading was found, so the headings must also stand in
        // this order. A missing one gives -1, from which Qt starts at the last character, so the
        // headings after it fail too.
        at = alone.indexOf(QStringLiteral("\n### ") + QLatin1String(heading) + QLatin1Char('\n'), at);
        EXPECT_GT(at, 0) << heading;
    }
    EXPECT_FALSE(alone.endsWith(QLatin1Char('\n')));
}

} // namespace
