/*
 * Checks how font files are found in folders and then registered with the application. The listing
 * tests need names alone, so they fill a temporary folder with files that hold no font data. The
 * registration test needs a font that really loads and copies one that fontconfig finds on the
 * machine, next to a broken file.
 */
#include "styles/FontRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

// A real font file of this machine: the one fontconfig picks for sans-serif.
QString systemFontFile()
{
    // Both patterns belong to this function and are destroyed before it returns. The file name
    // belongs to the match, so it is copied into the QString first.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    // FcFontMatch expects both substitutions to have been applied to the pattern, or its choice
    // may be wrong.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *file = nullptr;
    QString path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

class FontFolder : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void write(const QString &relative, const QByteArray &bytes = "not a font")
    {
        // Creates the missing parent folders, since QFile does not create them.
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
};

TEST_F(FontFolder, ListsTtfAndOtfFilesOfTheFolderAndItsFontsSubfolderOnly)
{
    write("Top.otf");
    write("notes.txt");
    write("Fonts/Anton-Regular.TTF");
    write("Fonts/Lexend-SemiBold.OtF");
    write("Fonts/Anton-Regular.woff");
    write("Fonts/Anton-Regular.woff2");
    write("Fonts/Family.ttc");
    write("Fonts/Deeper/Hidden.ttf");
    write("Other/Elsewhere.ttf");

    const QStringList files = FontRegistry::fontFiles({m_dir.path()});

    // Extensions match in any case and paths keep their spelling. Files of the folder itself come
    // before those in Fonts, and deeper folders are not searched.
    EXPECT_EQ(
        files,
        QStringList({path("Top.otf"), path("Fonts/Anton-Regular.TTF"), path("Fonts/Lexend-SemiBold.OtF")}));
}

TEST_F(FontFolder, FoldersThatCannotBeListedContributeNothing)
{
    write("Fonts/Coiny-Regular.ttf");

    // A missing folder before the good one and a plain file after it must neither stop the listing
    // nor add to it.
    const QStringList files
        = FontRegistry::fontFiles({path("missing"), m_dir.path(), path("Fonts/Coiny-Regular.ttf")});

    EXPECT_EQ(files, QStringList({path("Fonts/Coiny-Regular.ttf")}));
    EXPECT_TRUE(FontRegistry::fontFiles({path("missing")}).isEmpty());
}

TEST(FontRegistration, RegistersRealFontsOnceAndSkipsFilesThatAreNotFonts)
{
    // Registered files must outlive the test: the font database reads them whenever it draws.
    static QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fonts = dir.filePath("Fonts");
    QDir().mkpath(fonts);
    // If fontconfig found nothing, the path is empty and the copy fails here, before anything is
    // registered.
    ASSERT_TRUE(QFile::copy(systemFontFile(), fonts + "/First.TTF"));
    QFile broken(fonts + "/Broken.ttf");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();
    FontRegistration registration({dir.path()});

    registration.registerOnce();
    // Added between the two calls, so a second scan would show up as a second registered file.
    ASSERT_TRUE(QFile::copy(systemFontFile(), fonts + "/Second.ttf"));
    registration.registerOnce();

    EXPECT_EQ(registration.registeredFiles(), QStringList({fonts + "/First.TTF"}));
}

} // namespace
