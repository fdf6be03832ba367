// The command line's words for each kind of refused edit: a track by its reference, a place by its
// time, and its own tools as the way out; a plain sentence and a passed-over one as they are.
#include "cli/RefusalSentence.h"

#include <gtest/gtest.h>

namespace {

using refusal::NoRoom;

TEST(RefusalSentence, EachKindIsSaidInTheCommandLinesWords)
{
    const struct
    {
        const char *kind;
        Error error;
        QString sentence;
    } cases[] = {
        {"a locked track with its reference", Error {refusal::TrackLocked {"Held", "v3"}},
         "Held (v3) is locked. Unlock it with track_set first."},
        {"a locked track known without its project", Error {refusal::TrackLocked {"Held"}},
         "Held is locked. Unlock it with track_set first."},
        {"no room for a clip", Error {NoRoom {NoRoom::For::clip, "Video 1", 4, 2.5, "beach.mov"}},
         "No room on Video 1 near 0:04.00 for 0:02.50 of beach.mov."},
        {"no room for a placeholder", Error {NoRoom {NoRoom::For::placeholder, "Video 2", 61}},
         "No room on Video 2 near 1:01.00."},
        {"no room for a text", Error {NoRoom {NoRoom::For::text, "Titles", 3}},
         "No room on the text track near 0:03.00; add another text track with track-add."},
        {"no track to hold a placeholder", Error {refusal::NoMediaTrack {}}, "Add a video track first."},
        {"passed over in the window", Error {refusal::PassedOver {}, "Could not split there."},
         "Could not split there."},
        {"a plain sentence with its detail", Error {"Could not read it.", "(No such file)"},
         "Could not read it. (No such file)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(commandLineSentence(c.error), c.sentence) << c.kind;
}

} // namespace
