// A file written by hand or by another program may hold any length of text: it still opens, with
// each kind of text cut to what that kind holds.
#include "model/overlays/TextLengths.h"
#include "fixtures/Builders.h"
#include "model/json/JsonCodec.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLengths, ReadingCutsEachKindOfTextToItsLimit)
{
    const QString huge(100000, u'w');
    Project project = make::project({make::track(TrackKind::video, huge, {make::placeholder(0, 2)}),
                                     make::subtitles(QStringLiteral("Subtitles"), {make::bar(0, 1, huge)})});
    project.brief = huge;
    const Result<Project> read = decodeJson<Project>(JsonCodec<Project>::encode(project));
    ASSERT_TRUE(read.ok()) << read.error().message.toStdString();
    EXPECT_EQ(read->tracks[0].name.size(), TextLengths::name);
    EXPECT_EQ(read->tracks[1].subtitles->bars[0].text.size(), TextLengths::captionBar);
    EXPECT_EQ(read->brief->size(), TextLengths::brief);
}

} // namespace
