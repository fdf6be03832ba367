// The text edits: one step per gesture under the last call's name, the limits kept on every
// stored text, and the refusals.

#include "TextFixture.h"
#include "TextsSession.h"
#include "texts/TextCommands.h"

#include <limits>

namespace {

// Edits go through the text commands on one text clip, and the tests compare the stored overlay,
// the undo steps and the refusals. Calls flagged as live change the project at once but record no
// step; the closing call, with the flag off, records one step for the whole gesture. The member
// text keeps the clip as it was opened, as the base for expected values, while overlay() reads the
// clip as it stands in the project now.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const QString kTitlesLocked
    = "Titles is locked. Unlock it from its header, panel or context menu to edit it.";

struct TextEdits : EditorTestOf<TextsSession>
{
    // Tests with several cases also call this between them, to start again from an unedited
    // project with an empty undo list.
    void SetUp() override
    {
        // The centre lies off the middle, so that centring the text changes something.
        text = make::text(0, 5, textOverlay("Hello", 0.3, 0.7));
        Project project;
        project.tracks = {make::track(TrackKind::text, "Titles", {text}),
                          make::track(TrackKind::video, "Video 1", {make::clip(0, 5)})};
        open(project);
    }

    const TextOverlay &overlay() const { return overlayOf(state.project(), text.id); }

    Clip text;
};

TEST_F(TextEdits, typingIsOneStepThatUndoesToTheWordsBeforeTheFirstKey)
{
    QString typed = "Hello";
    for (int i = 0; i < 10; ++i) {
        typed += '!';
        EXPECT_TRUE(setTextContent(state, text.id, typed, true));
        ASSERT_EQ(overlay().text, typed) << "every key is shown at once";
    }
    // While the gesture runs the words are in the project but there is nothing to undo yet.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_TRUE(state.isDirty()) << "unsaved from the first key";
    // This call brings no new words, yet it must still record the step, because the change counts
    // from before the first key.
    EXPECT_TRUE(setTextContent(state, text.id, typed, false));
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(steps(), QStringList {"Edit Text"});
    state.undo();
    EXPECT_EQ(overlay().text, "Hello");
}

TEST_F(TextEdits, eachMemberIsOneNamedStepWithItsChange)
{
    // The changed words show that setTextOverlay takes position and style from its argument but
    // keeps the clip's own text. Its first flag picks the name of the step: true gives "Resize
    // Text", false "Move Text".
    TextOverlay dragged = *text.text;
    dragged.text = "ignored";
    dragged.x = 0.1;
    dragged.y = 0.2;
    dragged.style.fontSize = 90;
    const struct
    {
        QString name;
        std::function<void()> edit;
        TextOverlay expected;
    } cases[] = {
        {"Move Text",
         [&] { EXPECT_TRUE(setTextPosition(state, text.id, 0.25, 0.75)); },
         {"Hello", text.text->style, 0.25, 0.75}},
        {"Center Text",
         [&] { EXPECT_TRUE(centerText(state, text.id)); },
         {"Hello", text.text->style, 0.5, 0.5}},
        {"Resize Text",
         [&] { EXPECT_TRUE(setTextOverlay(state, text.id, dragged, true, false)); },
         {"Hello", dragged.style, 0.1, 0.2}},
        {"Move Text",
         [&] { EXPECT_TRUE(setTextOverlay(state, text.id, dragged, false, false)); },
         {"Hello", dragged.style, 0.1, 0.2}},
        {"Text Style",
         [&] {
             EXPECT_TRUE(updateTextStyle(state, text.id, "Text Style", false,
                                         [](CaptionStyle &s) { s.fontSize = 61; }));
         },
         {"Hello",
          [&] {
              CaptionStyle s = text.text->style;
              s.fontSize = 61;
              return s;
          }(),
          0.3, 0.7}},
    };
    for (const auto &c : cases) {
        // The edits capture by reference, so they use the id of the clip made here. The expected
        // overlays were built before the loop and rely on SetUp giving the same words, style and
        // centre each time.
        SetUp();
        c.edit();
        EXPECT_EQ(overlay(), c.expected) << c.name.toStdString();
        EXPECT_EQ(steps(), QStringList {c.name});
    }
}

TEST_F(TextEdits, centresAndFontSizesAreKeptWithinTheirLimits)
{
    // A centre may lie from -0.25 to 1.25 on either axis and a font size from 8 to 240. Values
    // outside move to the nearest limit, so x = 2 is stored as 1.25 and size 4 as 8, while values
    // on a limit stay as they are.
    const struct
    {
        double x, y, fontSize;
        double storedX, storedY, storedSize;
    } cases[] = {
        {2.0, -1.0, 52, 1.25, -0.25, 52},
        {-0.25, 1.25, 240, -0.25, 1.25, 240},
        {0.5, 0.5, 300, 0.5, 0.5, 240},
        {0.5, 0.5, 4, 0.5, 0.5, 8},
    };
    for (const auto &c : cases) {
        SetUp();
        // The callback writes raw values; the limits are applied to what it leaves behind.
        EXPECT_TRUE(updateText(state, text.id, "Edit Text", false, [&c](TextOverlay &t) {
            t.x = c.x;
            t.y = c.y;
            t.style.fontSize = c.fontSize;
        }));
        EXPECT_EQ(overlay().x, c.storedX) << c.x;
        EXPECT_EQ(overlay().y, c.storedY) << c.y;
        EXPECT_EQ(overlay().style.fontSize, c.storedSize) << c.fontSize;
    }
}

TEST_F(TextEdits, numbersThatAreNotFiniteAreRefused)
{
    const struct
    {
        const char *what;
        // An infinite size is not clamped to 240 as 300 would be: a single number that is not
        // finite discards the whole change.
        std::function<void(TextOverlay &)> change;
    } cases[] = {
        {"x", [](TextOverlay &t) { t.x = kNotANumber; }},
        {"y", [](TextOverlay &t) { t.y = kNotANumber; }},
        {"font size", [](TextOverlay &t) { t.style.fontSize = kNotANumber; }},
        {"infinite font size", [](TextOverlay &t) { t.style.fontSize = kInfinity; }},
        {"letter spacing", [](TextOverlay &t) { t.style.letterSpacing = kNotANumber; }},
        {"outline width", [](TextOverlay &t) { t.style.strokeWidth = kInfinity; }},
        {"a colour", [](TextOverlay &t) { t.style.textColor.alpha = kNotANumber; }},
    };
    const Project before = state.project();
    for (const auto &c : cases) {
        // The call still returns true, as it does for an edit with nothing to do. The project
        // stays equal and no live edit is left open.
        EXPECT_TRUE(updateText(state, text.id, "Edit Text", false, c.change));
        EXPECT_EQ(state.project(), before) << c.what;
        EXPECT_FALSE(state.liveEditSnapshot()) << c.what;
    }
    EXPECT_TRUE(setTextPosition(state, text.id, kNotANumber, 0.5));
    EXPECT_EQ(state.project(), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TextEdits, theOverlayGestureKeepsTheClipsWordsAndEndsAsOneStep)
{
    TextOverlay dragged = *text.text;
    dragged.text = "stale words from the view";
    // Three live moves end at x = 0.45, which dragged keeps for the closing call.
    for (const double x : {0.35, 0.4, 0.45}) {
        dragged.x = x;
        EXPECT_TRUE(setTextOverlay(state, text.id, dragged, false, true));
    }
    // Typing in the middle of the drag joins the same gesture. The closing call must keep these
    // words and not bring back the stale ones it carries.
    EXPECT_TRUE(setTextContent(state, text.id, "Hello there", true));
    dragged.style.fontSize = 80;
    EXPECT_TRUE(setTextOverlay(state, text.id, dragged, true, false));

    EXPECT_EQ(overlay().text, "Hello there");
    EXPECT_EQ(overlay().x, 0.45);
    EXPECT_EQ(steps(), QStringList {"Resize Text"}) << "named by the last call";
    // One undo goes back past the typing and the moves to the overlay as opened.
    state.undo();
    EXPECT_EQ(overlay(), *text.text);
}

TEST_F(TextEdits, lockedTracksAndClipsThatAreNoTextRefuseOrIgnore)
{
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    open(locked);
    EXPECT_EQ(refusalOf(setTextPosition(state, text.id, 0.1, 0.1)), kTitlesLocked);
    EXPECT_EQ(state.project(), locked);
    EXPECT_FALSE(state.liveEditSnapshot());

    // Clearing the message left by the refusal lets the check below show that the ignored edits
    // set none.
    state.errorMessage.set(std::nullopt);
    const QUuid video = locked.tracks[1].clips[0].id;
    // One id belongs to a video clip on an unlocked track, the other to nothing. Both edits return
    // true and leave the project and the undo list alone.
    for (const QUuid &id : {video, QUuid::createUuid()}) {
        EXPECT_TRUE(setTextContent(state, id, "x", false));
        EXPECT_TRUE(centerText(state, id));
    }
    EXPECT_EQ(state.errorMessage(), std::nullopt);
    EXPECT_EQ(state.project(), locked);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TextEdits, blankWordsAreStoredAsTyped)
{
    // Spaces and tabs are not trimmed and do not remove the clip, unlike the names of favourites,
    // which are trimmed.
    EXPECT_TRUE(setTextContent(state, text.id, "  \t ", false));
    EXPECT_EQ(overlay().text, "  \t ");
    EXPECT_EQ(steps(), QStringList {"Edit Text"});
}

} // namespace
