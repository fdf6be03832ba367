// The look a subtitles track is drawn with and the refresh of its embedded copy.

#include "SubtitlesSession.h"
#include "fixtures/EditorFixture.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/state/AppState.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"

namespace {

// Checks which look a subtitles track gets and how its embedded copy catches up with the store.
// The lookup takes the stored style with the track's id, then the track's own copy, then the
// default when there is no subtitle data. storedStyle() adds a style to the store and following()
// builds a track that points at one, with a copy that may differ. A sync writes changed styles
// into the project without an undo step or a dirty mark.
struct SubtitleStyles : EditorTestOf<SubtitlesSession>
{
    CaptionStyle storedStyle(const QString &name)
    {
        // Starts from an existing style so that every field is filled; the new id then keeps
        // upsert from replacing that style.
        CaptionStyle style = captionStyles(state).styles().first();
        style.id = QUuid::createUuid();
        style.name = name;
        captionStyles(state).upsert(style);
        return style;
    }

    static Track following(const std::optional<QUuid> &styleID, const CaptionStyle &copy)
    {
        Track track = make::subtitles("Subtitles", {make::bar(0, 1, "hi")});
        track.subtitles->styleID = styleID;
        track.subtitles->style = copy;
        return track;
    }
};

TEST_F(SubtitleStyles, aTrackIsDrawnInTheStoresStyleElseItsOwnCopy)
{
    const CaptionStyle stored = storedStyle("Stored");
    CaptionStyle copy = stored;
    // The copy keeps the stored style's id and differs in size, so the first case can tell which
    // of the two was returned.
    copy.fontSize = 99;
    CaptionStyle ownLook = CaptionStyle::presets().last();
    ownLook.name = "Own";
    Track withoutData = make::track(TrackKind::subtitles, "Bare");

    const struct
    {
        const char *what;
        Track track;
        CaptionStyle expected;
    } cases[] = {
        {"a style of the store", following(stored.id, copy), stored},
        {"an id the store lacks", following(QUuid::createUuid(), copy), copy},
        {"no id", following(std::nullopt, ownLook), ownLook},
        {"no subtitle data", withoutData, captionStyles(state).defaultStyle()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(style(state, c.track), c.expected) << c.what;
}

TEST_F(SubtitleStyles, aStyleEditedInTheStoreShowsAtOnceAndSyncsWithoutAStep)
{
    CaptionStyle stored = storedStyle("Edited");
    const CaptionStyle untouchedLook = CaptionStyle::presets().last();
    Project project;
    // One track follows a stored style, one an id the store lacks, and one has no id, so a single
    // sync covers all three.
    project.tracks = {following(stored.id, stored), following(QUuid::createUuid(), untouchedLook),
                      following(std::nullopt, untouchedLook)};
    open(project);

    // Flipping the flag guarantees a difference, whatever the style held before.
    stored.uppercase = !stored.uppercase;
    stored.fontSize += 10;
    captionStyles(state).upsert(stored);
    EXPECT_EQ(style(state, state.project().tracks[0]), stored) << "drawn in the edited style at once";
    EXPECT_NE(state.project().tracks[0].subtitles->style, stored) << "the copy waits for a sync";

    state.ports().media.syncStyles(state);
    EXPECT_EQ(state.project().tracks[0].subtitles->style, stored);
    EXPECT_EQ(state.project().tracks[1].subtitles->style, untouchedLook) << "a missing style keeps the copy";
    EXPECT_EQ(state.project().tracks[2].subtitles->style, untouchedLook) << "no id, no sync";
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(state.isDirty());
}

TEST_F(SubtitleStyles, aSyncThatChangesNothingLeavesTheProjectAlone)
{
    const CaptionStyle stored = storedStyle("Same");
    Project project;
    project.tracks = {following(stored.id, stored)};
    open(project);
    int changes = 0;
    // Connected after open(), so the assignment made while opening is not counted.
    QObject::connect(&state.project, &ObservedSignals::assigned, [&changes] { ++changes; });
    state.ports().media.syncStyles(state);
    EXPECT_EQ(changes, 0);
}

} // namespace
