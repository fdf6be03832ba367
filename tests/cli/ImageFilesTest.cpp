// Where the client writes the images of a reply, and what it skips or refuses.
#include "client/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

const ImagePlace place {QStringLiteral("/work/w"), QStringLiteral("/home/me"), false,
                        QStringLiteral("/tmp/t"), QDateTime(QDate(2026, 3, 1), QTime(9, 15, 42), Qt::UTC)};

CLIInvocation invocation(const QString &name, std::optional<QString> out = std::nullopt)
{
    CLIInvocation made;
    made.name = name;
    made.out = std::move(out);
    return made;
}

TEST(ImageFiles, placesEachImage)
{
    ImagePlace workspace = place;
    workspace.workspace = true;
    const struct
    {
        CLIInvocation invocation;
        ImagePlace place;
        int index;
        int count;
        QString path;
    } cases[] = {
        {invocation(QStringLiteral("frame"), QStringLiteral("shots/a")), place, 0, 1,
         QStringLiteral("/work/w/shots/a.png")},
        {invocation(QStringLiteral("frame"), QStringLiteral("shot.jpg")), place, 0, 1,
         QStringLiteral("/work/w/shot.jpg.png")},
        {invocation(QStringLiteral("frame"), QStringLiteral("SHOT.PNG")), place, 0, 1,
         QStringLiteral("/work/w/SHOT.PNG")},
        {invocation(QStringLiteral("frame"), QStringLiteral("~/x")), place, 0, 1,
         QStringLiteral("/home/me/x.png")},
        {invocation(QStringLiteral("frame"), QStringLiteral("/abs/./b/../c")), place, 0, 1,
         QStringLiteral("/abs/c.png")},
        {invocation(QStringLiteral("frame"), QStringLiteral("x.png")), place, 1, 2,
         QStringLiteral("/work/w/x.2.png")},
        {invocation(QStringLiteral("frame"), QStringLiteral("SHOT.PNG")), place, 0, 3,
         QStringLiteral("/work/w/SHOT.1.png")},
        {invocation(QStringLiteral("contact_sheet")), workspace, 0, 1,
         QStringLiteral("/work/w/cache/frames/contact-sheet-2026-03-01T091542Z.png")},
        {invocation(QStringLiteral("frame")), place, 0, 1,
         QStringLiteral("/tmp/t/frame-2026-03-01T091542Z.png")},
        {invocation(QStringLiteral("frame")), place, 1, 2,
         QStringLiteral("/tmp/t/frame-2026-03-01T091542Z.2.png")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::imagePath(c.invocation, c.index, c.count, c.place), c.path)
            << c.path.toStdString();
}

TEST(ImageFiles, writesIntoNewFoldersAndSaysWhyItCannot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a/b/shot.png"));
    ASSERT_TRUE(CLIClient::writeImage(path, "first").ok());
    ASSERT_TRUE(CLIClient::writeImage(path, "2").ok());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("2"));

    const QString underFile = folder.filePath(QStringLiteral("a/b/shot.png/x.png"));
    const Result<void> refused = CLIClient::writeImage(underFile, "x");
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().message.startsWith(QStringLiteral("Could not write %1: ").arg(underFile)))
        << refused.error().message.toStdString();
    const Result<void> aFolder = CLIClient::writeImage(folder.filePath(QStringLiteral("a")), "x");
    EXPECT_EQ(aFolder.error().message,
              QStringLiteral("Could not write %1: Is a directory").arg(folder.filePath(QStringLiteral("a"))));
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImageFiles, defaultNamesNeverReplaceAnotherCallsImage)
{
    QTemporaryDir folder;
    ImagePlace here = place;
    here.temporaryFolder = folder.path();
    const QString stamp = folder.filePath(QStringLiteral("frame-2026-03-01T091542Z"));
    const struct
    {
        int count;
        QList<QByteArray> images;
        QStringList paths;
    } calls[] = {
        {1, {"first"}, {stamp + ".png"}},
        {1, {"second"}, {stamp + "-2.png"}},
        {2, {"a1", "a2"}, {stamp + ".1.png", stamp + ".2.png"}},
        {2, {"b1", "b2"}, {stamp + "-2.1.png", stamp + "-2.2.png"}},
        {1, {"third"}, {stamp + "-3.png"}},
    };
    for (const auto &c : calls) {
        ImagePlace call = here;
        for (int i = 0; i < c.images.size(); ++i) {
            const Result<QString> saved
                = CLIClient::saveImage(invocation(QStringLiteral("frame")), i, c.count, call, c.images[i]);
            ASSERT_TRUE(saved.ok());
            EXPECT_EQ(*saved, c.paths[i]);
        }
    }
    for (const auto &c : calls)
        for (int i = 0; i < c.images.size(); ++i)
            EXPECT_EQ(contentsOf(c.paths[i]), c.images[i]) << c.paths[i].toStdString();

    ImagePlace chosen = here;
    const QString out = folder.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(CLIClient::saveImage(invocation(QStringLiteral("frame"), out), 0, 1, chosen, "old").ok());
    const Result<QString> replaced
        = CLIClient::saveImage(invocation(QStringLiteral("frame"), out), 0, 1, chosen, "new");
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(*replaced, out);
    EXPECT_EQ(contentsOf(out), QByteArray("new"));
}

TEST(ImageFiles, parallelCallsInOneSecondEachWriteTheirOwnFile)
{
    QTemporaryDir folder;
    ImagePlace here = place;
    here.workspace = true;
    here.currentFolder = folder.path();
    constexpr int calls = 8;
    std::vector<Result<QString>> saved(calls, Result<QString>(Error {}));
    std::vector<std::thread> clients;
    for (int i = 0; i < calls; ++i)
        clients.emplace_back([&, i] {
            ImagePlace own = here;
            saved[i]
                = CLIClient::saveImage(invocation(QStringLiteral("frame")), 0, 1, own, QByteArray::number(i));
        });
    for (std::thread &client : clients)
        client.join();
    std::set<QString> paths;
    for (int i = 0; i < calls; ++i) {
        ASSERT_TRUE(saved[i].ok());
        paths.insert(*saved[i]);
        EXPECT_EQ(contentsOf(*saved[i]), QByteArray::number(i));
    }
    EXPECT_EQ(paths.size(), size_t(calls));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("cache/frames"))).entryList(QDir::Files).size(), calls);
}

} // namespace
