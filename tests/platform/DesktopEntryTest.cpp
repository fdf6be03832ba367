// Desktop entries of other applications: how an Exec line becomes the words that start one with
// files, and which entry of the XDG folders is found.
#include "platform/desktop/DesktopEntry.h"
#include "fixtures/ScopedVariable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntry, theExecLineBecomesWordsWithTheFilesInPlaceOfItsCodes)
{
    const QStringList files {QStringLiteral("/v/My Clips"), QStringLiteral("/v/b")};
    const struct
    {
        const char *exec;
        QStringList words;
    } rows[] = {
        {"tessaline %f", {"tessaline", "/v/My Clips"}},
        {"tessaline %U --new", {"tessaline", "/v/My Clips", "/v/b", "--new"}},
        {"tessaline", {"tessaline", "/v/My Clips", "/v/b"}},
        {"\"/opt/Tess Line/run\" --name=%c %i %k %%x %d",
         {"/opt/Tess Line/run", "--name=Tessaline", "--icon", "tess", "/apps/t.desktop", "%x", "/v/My Clips",
          "/v/b"}},
        {"sh -c \"echo \\\"\\\\$HOME\\\"\" %F", {"sh", "-c", "echo \"$HOME\"", "/v/My Clips", "/v/b"}},
    };
    for (const auto &row : rows) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("applications/t.desktop"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Desktop Entry]\nName=Tessaline\nIcon=tess\nExec=") + row.exec + "\n");
        file.close();
        const fixtures::ScopedVariable dataHome("XDG_DATA_HOME", folder.path().toUtf8());
        const std::optional<DesktopEntry> entry = DesktopEntry::find(QStringLiteral("t.desktop"));
        ASSERT_TRUE(entry) << row.exec;
        DesktopEntry moved = *entry;
        moved.path = QStringLiteral("/apps/t.desktop");
        EXPECT_EQ(moved.launchWords(files), row.words) << row.exec;
    }
}

} // namespace
