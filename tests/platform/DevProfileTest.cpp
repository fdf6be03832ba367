#include "model/workspace/DevProfile.h"
#include "model/plain/ProfileName.h"
#include "model/plain/UnicodeClasses.h"
#include "platform/preferences/AppDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    QString raw;
    std::optional<QString> name;
};

class ProfileNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(ProfileNames, KeepLettersNumbersAndThreeMarks)
{
    const std::optional<QString> &expected = GetParam().name;
    EXPECT_EQ(Profile::profileName(GetParam().raw.toStdString()),
              expected ? std::optional(expected->toStdString()) : std::nullopt)
        << GetParam().raw.toStdString();
}

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << '"' << c.raw.toStdString() << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileNames,
    testing::Values(
        NameCase {"", std::nullopt}, NameCase {"   \t\n", std::nullopt}, NameCase {"///", std::nullopt},
        NameCase {" ali ", "ali"}, NameCase {"my profile", "myprofile"}, NameCase {"a/b:c", "abc"},
        NameCase {"test_1.x-2", "test_1.x-2"},
        NameCase {QString::fromUtf8("café"), QString::fromUtf8("café")},
        // "é" written as "e" and a combining accent is one character and stays whole.
        NameCase {QString::fromUtf8("cafe\u0301"), QString::fromUtf8("cafe\u0301")},
        NameCase {QString::fromUtf8("٣x"), QString::fromUtf8("٣x")},
        NameCase {QString::fromUtf8("a😀b"), "ab"},
        // Marks and joiners belong to the character before them, kept or dropped with it.
        NameCase {QString::fromUtf8("/\u0301x\u200D-"), "x\u200D-"},
        NameCase {QString::fromUtf8("👍🏽a"), "a"}, NameCase {QString::fromUtf8("\u3000tab\u00A0"), "tab"},
        // As folder names these would be the account folder itself or its parent.
        NameCase {".", std::nullopt}, NameCase {"..", std::nullopt}, NameCase {" . ", std::nullopt},
        NameCase {"/../", std::nullopt}, NameCase {"...", "..."}, NameCase {".a", ".a"}));

// The client reads the profile without Qt, by its own Unicode tables; they must class every code
// point as QChar does, or the client and the editor could name different sockets for one profile.
TEST(ProfileName, classesEveryCodePointAsQtDoes)
{
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF && differences < 10; ++c) {
        const bool letterOrNumber = QChar::isLetter(c) || QChar::isNumber(c);
        if (Unicode::isLetterOrNumber(c) != letterOrNumber || Unicode::isMark(c) != QChar::isMark(c)
            || Unicode::isSpace(c) != QChar::isSpace(c)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            ++differences;
        }
    }
}

TEST(DevProfile, ReadsTheEnvironmentOnceAndKeepsIt)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("QUENLO_PROFILE")) << "the suite's main sets it";
    EXPECT_EQ(DevProfile::name(), QString("myprofile_1.x-2"));
    EXPECT_EQ(DevProfile::account(), "") << "QUENLO_ACCOUNT is unset";
    qputenv("QUENLO_PROFILE", "other");
    qputenv("QUENLO_ACCOUNT", "none");
    EXPECT_EQ(DevProfile::name(), QString("myprofile_1.x-2"));
    EXPECT_EQ(DevProfile::account(), "");
}

TEST(DevProfile, TheAccountModeIsLowerCasedAsGiven)
{
    EXPECT_EQ(DevProfile::accountMode("System"), "system");
    EXPECT_EQ(DevProfile::accountMode(" None"), " none") << "a leading space stays, so it is not \"none\"";
    EXPECT_EQ(DevProfile::accountMode(QString::fromUtf8("ÉTÉ")), QString::fromUtf8("été"));
}

TEST(AppDefaults, AProfileKeepsItsPreferencesInASuiteFileOfItsOwn)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("QUENLO_PROFILE")) << "the suite's main sets it";
    EXPECT_EQ(AppDefaults::suiteName(), "com.calderwick.Vistrel.profile.myprofile_1.x-2");
    AppDefaults::store().setValue("timelineHeight", 420);
    AppDefaults::standard().setValue("workspace.recent", "elsewhere");
    AppDefaults::store().sync();
    AppDefaults::standard().sync();

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString profileFile = config + "/Vistrel/com.calderwick.Vistrel.profile.myprofile_1.x-2.conf";
    const QString standardFile = config + "/Vistrel/com.calderwick.Vistrel.conf";
    ASSERT_TRUE(QFileInfo::exists(profileFile));
    EXPECT_EQ(QSettings(profileFile, QSettings::IniFormat).value("timelineHeight").toInt(), 420);
    EXPECT_FALSE(QSettings(profileFile, QSettings::IniFormat).contains("workspace.recent"));
    EXPECT_FALSE(QSettings(standardFile, QSettings::IniFormat).contains("timelineHeight"));
    EXPECT_EQ(config, qEnvironmentVariable("XDG_CONFIG_HOME"))
        << "tests never write the real user's settings";
}

} // namespace
