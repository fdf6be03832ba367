// The line a later launch sends its primary: what is read as arguments and what is refused.
#include "app/InstanceMessage.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One raw line and what decode must make of it. An empty optional means the line is refused, which
// is not the same as an empty list: an object whose argument array is empty is a valid line.
struct LineCase
{
    QByteArray line;
    std::optional<QStringList> arguments;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a case. The cut at 80
// bytes keeps the oversized line from filling the output.
void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.line.left(80).toStdString();
}

class ForwardedLines : public testing::TestWithParam<LineCase>
{
};

TEST_P(ForwardedLines, readOnlyAnObjectOfStringArguments)
{
    EXPECT_EQ(InstanceMessage::decode(GetParam().line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForwardedLines,
    testing::Values(
        LineCase {R"({"arguments":[]})", QStringList {}},
        LineCase {R"({"arguments":["/a/b.vsl","vistrel://x"]})", QStringList {"/a/b.vsl", "vistrel://x"}},
        LineCase {R"({"arguments":["/caf\u00e9.vsl"],"more":1})",
                  QStringList {QString::fromUtf8("/café.vsl")}},
        LineCase {"", std::nullopt}, LineCase {"not json", std::nullopt},
        LineCase {R"(["/a.vsl"])", std::nullopt}, LineCase {R"({"arguments":"/a.vsl"})", std::nullopt},
        LineCase {R"({"arguments":[1]})", std::nullopt}, LineCase {R"({})", std::nullopt},
        LineCase {R"({"arguments":["a"]} trailing)", std::nullopt},
        LineCase {"{\"arguments\":[\"\xff\xfe\"]}", std::nullopt},
        LineCase {R"({"arguments":[")" + QByteArray(InstanceMessage::maxLineBytes, 'a') + R"("]})",
                  std::nullopt}));

TEST(ForwardedLine, roundTripsWhatItEncodes)
{
    const QStringList arguments {QStringLiteral("/a \"quoted\"\\path.vsl"),
                                 QString::fromUtf8("/ümlaut/😀.vsl")};
    const QByteArray line = InstanceMessage::encode(arguments);
    // The line feed ends the message and must be the sole one, even with odd characters in the
    // arguments; decode gets the line without it.
    ASSERT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(InstanceMessage::decode(line.chopped(1)), arguments);
}

// Relative paths are made absolute against the launch's folder; options stay behind and links
// stay as written, so the primary, in another folder, opens what the user named.
TEST(ForwardedLine, sendsAbsolutePathsAndLinksButNoOptions)
{
    QTemporaryDir folder;
    // The colon must not change how an absolute path is treated: it is expected back unchanged.
    const QString existing = folder.filePath(QStringLiteral("odd:name.vsl"));
    QFile(existing).open(QIODevice::WriteOnly);
    const QStringList sent
        = InstanceMessage::forwardable({QStringLiteral("clip.vsl"), QStringLiteral("--window-size=800x600"),
                                        QStringLiteral("vistrel://connect?code=1"),
                                        QStringLiteral("../up.vsl"), QStringLiteral("/abs.vsl"), existing},
                                       folder.path());
    EXPECT_EQ(sent,
              (QStringList {QDir(folder.path()).filePath(QStringLiteral("clip.vsl")),
                            QStringLiteral("vistrel://connect?code=1"),
                            QDir(folder.path()).absoluteFilePath(QStringLiteral("../up.vsl")),
                            QStringLiteral("/abs.vsl"), existing}));
}

} // namespace
