#include "platform/RecentDocuments.h"
#include "platform/AppDefaults.h"

#include <gtest/gtest.h>

namespace {

QUrl document(int n)
{
    return QUrl::fromLocalFile(QStringLiteral("/films/reel %1.vsl").arg(n));
}

TEST(RecentDocuments, keepTheNewestFirstWithoutRepeatsUpToTheCap)
{
    AppDefaults::standard().remove(QStringLiteral("recentDocuments"));
    EXPECT_TRUE(RecentDocuments::urls().isEmpty());
    for (int n = 1; n <= RecentDocuments::capacity + 2; ++n)
        RecentDocuments::note(document(n));
    QList<QUrl> expected;
    for (int n = RecentDocuments::capacity + 2; n > 2; --n)
        expected.append(document(n));
    EXPECT_EQ(RecentDocuments::urls(), expected) << "the two oldest fall off";

    RecentDocuments::note(document(5));
    const QList<QUrl> urls = RecentDocuments::urls();
    EXPECT_EQ(urls.first(), document(5));
    EXPECT_EQ(urls.count(document(5)), 1) << "a document noted again moves to the front";
    EXPECT_EQ(urls.size(), RecentDocuments::capacity);
}

} // namespace
