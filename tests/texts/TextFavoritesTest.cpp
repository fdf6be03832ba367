// Text favourites: applying one as a step, saving a text's look under a free name, matching.

#include "TextFixture.h"
#include "TextsSession.h"

#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "texts/TextFavorites.h"

namespace {

// Favourites live in the style store, and a text holds its own copy of a look. Applying one copies
// the look into the text as an undoable project edit, while saving copies the text's look into the
// store and leaves the project and the undo list untouched. favoriteOfSize() puts a favourite into
// the store first, because applying looks it up by id. textMatches() compares a text with the
// style it is handed.
struct TextFavorites : EditorTestOf<TextsSession>
{
    void SetUp() override
    {
        text = make::text(0, 5, textOverlay("Hello", 0.3, 0.7));
        Project project;
        project.tracks = {make::track(TrackKind::text, "Titles", {text})};
        open(project);
    }

    // The copy of the last preset gets a new id, so it is stored as a style of its own; the size
    // can go beyond what a text may hold.
    CaptionStyle favoriteOfSize(double fontSize)
    {
        CaptionStyle favorite = CaptionStyle::textPresets().last();
        favorite.id = QUuid::createUuid();
        favorite.name = "Big " + QString::number(fontSize);
        favorite.fontSize = fontSize;
        textStyles(state).upsert(favorite);
        return favorite;
    }

    const TextOverlay &overlay() const { return overlayOf(state.project(), text.id); }

    Clip text;
};

TEST_F(TextFavorites, applyingGivesTheWholeLookAndMatchesWithinTheSizeLimits)
{
    // Applying clamps the size to 240. A favourite of 300 is therefore stored in the text as 240
    // and does not match afterwards, while one of exactly 240 does.
    for (const auto &[fontSize, matches] :
         {std::pair(120.0, true), std::pair(240.0, true), std::pair(300.0, false)}) {
        SetUp();
        const CaptionStyle favorite = favoriteOfSize(fontSize);
        EXPECT_FALSE(textMatches(state, text.id, favorite));
        EXPECT_TRUE(applyTextFavorite(state, text.id, favorite.id));

        EXPECT_EQ(overlay().style.id, favorite.id);
        EXPECT_EQ(overlay().style.name, favorite.name);
        EXPECT_EQ(overlay().style.fontSize, std::min(fontSize, 240.0));
        EXPECT_EQ(overlay().text, "Hello");
        EXPECT_EQ(overlay().x, 0.3);
        EXPECT_EQ(textMatches(state, text.id, favorite), matches) << fontSize;
        EXPECT_EQ(steps(), QStringList {"Apply Favorite"});
    }
}

TEST_F(TextFavorites, anUnknownFavouriteOrClipDoesNothing)
{
    const CaptionStyle favorite = favoriteOfSize(60);
    // An id that names nothing is ignored and still returns true, unlike the lock refusal, which
    // returns false.
    EXPECT_TRUE(applyTextFavorite(state, text.id, QUuid::createUuid()));
    EXPECT_TRUE(applyTextFavorite(state, QUuid::createUuid(), favorite.id));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(textMatches(state, QUuid::createUuid(), favorite));
    EXPECT_EQ(saveTextFavorite(state, QUuid::createUuid(), "Name"), std::nullopt);
}

TEST_F(TextFavorites, aLockedTrackRefusesTheApplyButNotTheSave)
{
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    open(locked);
    const CaptionStyle favorite = favoriteOfSize(70);
    EXPECT_FALSE(applyTextFavorite(state, text.id, favorite.id));
    EXPECT_EQ(state.project(), locked);

    // Saving reads the text and writes to the store alone, so the lock does not stand in its way.
    const std::optional<CaptionStyle> saved = saveTextFavorite(state, text.id, "From locked");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "From locked");
}

TEST_F(TextFavorites, savingStoresACopyUnderAFreeTrimmedName)
{
    const qsizetype before = textStyles(state).styles().size();
    const std::optional<QUuid> defaultID = textStyles(state).defaultStyleID();
    const struct
    {
        QString given;
        QString stored;
    } cases[] = {
        {"   ", "Favorite"},
        {"\t ", "Favorite 2"},
        {"  Bold title\t", "Bold title"},
        {"Two\nlines ", "Two\nlines"},
    };
    // The saved favourites pile up from case to case. Blank names become "Favorite", and as the
    // first case has taken that name, the second gets "Favorite 2". Trimming touches the ends
    // only, so the line break within "Two\nlines" stays.
    for (const auto &c : cases) {
        const std::optional<CaptionStyle> saved = saveTextFavorite(state, text.id, c.given);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->name, c.stored);
        EXPECT_NE(saved->id, text.text->style.id);
        EXPECT_EQ(textStyles(state).styles().last(), *saved) << "stored in the favourites";
        // The saved style has an id and name of its own, so a match depends on neither.
        EXPECT_TRUE(textMatches(state, text.id, *saved));
    }
    EXPECT_EQ(textStyles(state).styles().size(), before + 4);
    EXPECT_EQ(textStyles(state).defaultStyleID(), defaultID) << "a saved favourite is not the default";
    EXPECT_EQ(overlay(), *text.text) << "the text keeps its own style";
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
