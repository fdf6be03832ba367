/*
 * Checks the path text that canonicalPath makes from a file URL. The first test uses paths that
 * don't exist, so it sees the text rules alone; the second builds folders and links in a temporary
 * directory and checks what they resolve to.
 */
#include "model/workspace/CanonicalPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(CanonicalPath, LexicalRulesAndThePrivatePrefix)
{
    // The "/private" prefix goes only when a further path component follows it: alone, or as the
    // start of a longer name, it stays.
    const std::pair<QString, QString> cases[] = {
        {"/private/nonexistent-vistrel/a.mov", "/nonexistent-vistrel/a.mov"},
        {"/private", "/private"},
        {"/privatestuff/a.mov", "/privatestuff/a.mov"},
        {"/nonexistent-vistrel/./x/../a b é.mov", "/nonexistent-vistrel/a b é.mov"},
        {"/../../nonexistent-vistrel//a.mov", "/nonexistent-vistrel/a.mov"},
        {"/nonexistent-vistrel/folder/", "/nonexistent-vistrel/folder"},
        {"/", "/"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(canonicalPath(QUrl::fromLocalFile(path)).toStdString(), expected.toStdString())
            << path.toStdString();
}

// "." and ".." go before links are followed, so "link/.." is the folder holding the link.
TEST(CanonicalPath, ResolvesLinksOfTheLongestExistingPrefix)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The temporary directory may itself sit behind a link, so the root is resolved first;
    // otherwise the expected paths would not match.
    const QString root = QDir(tmp.path()).canonicalPath();
    ASSERT_TRUE(QDir(root).mkpath("real/deep"));
    ASSERT_TRUE(QFile::link(root + "/real/deep", root + "/link"));
    QFile file(root + "/real/deep/clip.mov");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(root + "/real/deep/clip.mov", root + "/alias.mov"));

    // In "/link/missing/more.mov" only "link" exists: it is resolved and the rest is appended as
    // written.
    const std::pair<QString, QString> cases[] = {
        {"/link/clip.mov", "/real/deep/clip.mov"},
        {"/link/missing/more.mov", "/real/deep/missing/more.mov"},
        {"/link/../real/deep/clip.mov", "/real/deep/clip.mov"},
        {"/link/..", ""},
        {"/alias.mov", "/real/deep/clip.mov"},
        {"/link/", "/real/deep"},
    };
    for (const auto &[relative, expected] : cases) {
        EXPECT_EQ(canonicalPath(QUrl::fromLocalFile(root + relative)).toStdString(),
                  (root + expected).toStdString())
            << relative.toStdString();
    }
}

} // namespace
