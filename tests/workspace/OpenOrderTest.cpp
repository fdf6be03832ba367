// Opens ordered against edits in a workspace: a project edited while another opens is saved before
// it goes, by the window's open and by the awaited one alike.
#include "OpenWorkspaceProject.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/HeldPool.h"
#include "model/project/ProjectDocument.h"
#include "platform/process/DocumentPool.h"

#include <QTest>

namespace {

using fixtures::readAll;

using OpenOrder = OpenWorkspaceProject;

// Starts opening a second project, edits the first before that open can finish, then reads the
// first one's file to see whether the edit arrived. The same steps run for both ways of opening.
// The helper reads the volume of the first clip, with -1 for an unreadable document, which can
// never equal the expected 0.25.
float firstVolume(const QByteArray &document)
{
    const Result<ProjectDocument> read = ProjectDocument::read(document);
    return read ? read->project.tracks.first().clips.first().volume : -1;
}

TEST_F(OpenOrder, aProjectEditedWhileAnotherOpensIsSavedBeforeItGoes)
{
    const Project trip = make::project({make::track(TrackKind::video, {make::placeholder(0, 2)})});
    fixtures::writeAll(document(QStringLiteral("Other")),
                       bytesOf(make::project({make::track(TrackKind::video, {make::placeholder(0, 3)})}),
                               QStringLiteral("Other")));
    const QUrl other = QUrl::fromLocalFile(document(QStringLiteral("Other")));
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "the window's open" : "the awaited open");
        openAs(trip);
        std::optional<QCoro::Task<Result<void>>> awaited;
        // Held from before the open starts until the edit is committed; letting go earlier could
        // finish the open first and miss the order under test.
        std::optional<HeldPool> reading(std::in_place, documentPool());
        if (window)
            openProject(state, other);
        else
            awaited = openDocument(state, other);
        setVolume(0.25f);
        reading.reset();
        if (awaited)
            EXPECT_TRUE(fixtures::await(std::move(*awaited)));
        // The window's open returns nothing to await, so its end is seen from the count of opens
        // in flight.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state.opensInFlight == 0; }, 60000));
        EXPECT_EQ(projectName(state), "Other");
        EXPECT_FLOAT_EQ(firstVolume(readAll(document())), 0.25f);
    }
}

} // namespace
