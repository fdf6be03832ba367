// A track's captions held behind a shared pointer: copies of the track share them until one is
// changed, a change never reaches another copy, and equality still compares the captions.
#include "model/project/Track.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

Track captioned(const QString &words)
{
    Track track;
    track.kind = TrackKind::subtitles;
    SubtitleData data;
    data.bars.append(CaptionBar {QUuid::createUuid(), 0, 1, words, {}});
    track.subtitles = data;
    return track;
}

TEST(SharedOptionalTest, copiesShareCaptionsUntilOneChanges)
{
    const Track original = captioned(QStringLiteral("Hello"));
    Track copy = original;
    EXPECT_EQ(&*std::as_const(copy).subtitles, &*original.subtitles) << "a copy shares the captions";
    EXPECT_EQ(copy, original);

    copy.subtitles->bars.first().text = QStringLiteral("Bye");
    EXPECT_EQ(original.subtitles->bars.first().text, QStringLiteral("Hello"));
    EXPECT_EQ(copy.subtitles->bars.first().text, QStringLiteral("Bye"));
    EXPECT_NE(copy, original);

    Track alike = captioned(QStringLiteral("Hello"));
    alike.subtitles->bars.first().id = original.subtitles->bars.first().id;
    EXPECT_EQ(alike, original) << "captions held apart compare by value";

    copy.subtitles.reset();
    EXPECT_FALSE(copy.subtitles);
    EXPECT_TRUE(original.subtitles);
    EXPECT_EQ(copy.subtitles, std::nullopt);
}

} // namespace
