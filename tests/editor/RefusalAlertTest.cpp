// The window's side of a refused edit: each kind in the window's words, raised as the alert, and a
// refusal the view already shows passed over without one.
#include "editor/state/RefusalAlert.h"
#include "fixtures/EditorFixture.h"

namespace {

using refusal::NoRoom;
using RefusalAlertTest = EditorTest;

TEST_F(RefusalAlertTest, EachKindIsRaisedInTheWindowsWordsOrPassedOver)
{
    const QString unlock = " is locked. Unlock it from its header, panel or context menu to edit it.";
    const struct
    {
        const char *kind;
        Error error;
        // None where the window raises no alert.
        std::optional<QString> alert;
    } cases[] = {
        {"a locked track, its reference unsaid", Error {refusal::TrackLocked {"Held", "v3"}},
         "Held" + unlock},
        {"a locked track with no name", Error {refusal::TrackLocked {}}, "This track" + unlock},
        {"no room for a clip", Error {NoRoom {NoRoom::For::clip, "Video 1", 4, 2.5, "beach.mov"}},
         "No room on Video 1 for beach.mov."},
        {"no room for a placeholder", Error {NoRoom {NoRoom::For::placeholder, "Video 2", 61}},
         "No room on Video 2 for a placeholder here."},
        {"no room for a text", Error {NoRoom {NoRoom::For::text, "Titles", 3}},
         "No room on Titles for text here."},
        {"no track to hold a placeholder", Error {refusal::NoMediaTrack {}},
         "Add a video or audio track first."},
        {"passed over", Error {refusal::PassedOver {}, "Could not split there."}, std::nullopt},
        {"a plain sentence", Error {"A track needs a name."}, "A track needs a name."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        state.errorMessage.set(std::nullopt);
        showRefusal(state, c.error);
        EXPECT_EQ(state.errorMessage(), c.alert);
        if (c.alert)
            EXPECT_EQ(windowSentence(c.error), *c.alert);
    }
}

} // namespace
