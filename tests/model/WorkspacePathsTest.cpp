#include "model/workspace/WorkspacePaths.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkspacePaths, ProjectDocumentsLieInAFolderInsideProjects)
{
    const std::pair<QString, bool> cases[] = {
        {"/home/me/Videos/WS/projects/Trip/project.json", true},
        {"/home/me/WS/projects/My Trip é/project.json", true},
        {"/projects/A/project.json", true},
        {"/home/me/WS/Projects/A/project.json", false},
        {"/home/me/WS/projects/project.json", false},
        {"/home/me/WS/projects/A/Project.json", false},
        {"/home/me/WS/projects/A/B/project.json", false},
        {"/home/me/WS/projects/A/project.json.bak", false},
        {"/home/me/Desktop/trip.vsl", false},
        {"/project.json", false},
        {"", false},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(Workspace::isProjectDocument(QUrl::fromLocalFile(path)), expected) << path.toStdString();
}

TEST(WorkspacePaths, CanonicalPathIsTheModelsRule)
{
    EXPECT_EQ(Workspace::canonicalPath(QUrl::fromLocalFile("/private/nonexistent-vistrel/a.mov")),
              "/nonexistent-vistrel/a.mov");
}

} // namespace
