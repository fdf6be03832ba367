// The accessors tools read their arguments with: each value kind a request can carry, the texts
// that look like numbers but are none, and the exact messages.
#include "cli/ToolArgs.h"
#include "model/project/Track.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The name each tested value travels under; the expected refusals quote it, as in "x must be a
// number."
const QString kName = QStringLiteral("x");

// Arguments holding this one value, with no working folder.
ToolArgs argsWith(const JSONValue &value)
{
    return ToolArgs {JSONValue::object({{kName, value}}), std::nullopt};
}

// An outcome as one text: "none", the value, or "error: " and the message.
template<class T, class Show> QString shown(const Result<std::optional<T>> &outcome, Show show)
{
    if (!outcome)
        return QStringLiteral("error: ") + outcome.error().message;
    // The first star opens the outcome, the second the optional inside it.
    return *outcome ? show(**outcome) : QStringLiteral("none");
}

QString number(double value)
{
    // Seventeen digits tell any two doubles apart, but they also show rounding: 0.1 would print as
    // 0.10000000000000001. The tables therefore keep to values such as 2.5 that a double holds
    // exactly.
    return QString::number(value, 'g', 17);
}

QString numbers(const QList<double> &values)
{
    QStringList texts;
    for (double value : values)
        texts.append(number(value));
    // The brackets keep an empty list, "[]", apart from "none".
    return QLatin1Char('[') + texts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// A value as a request carries it, and the text `shown()` must make of the outcome.
struct Row
{
    JSONValue value;
    QString expected;
};

TEST(ToolArgsValues, absentAndNullAreNoneForEveryAccessor)
{
    // Three ways of having no value: no arguments at all, the name present with null, and
    // arguments that are not an object.
    for (const ToolArgs &args : {ToolArgs {}, ToolArgs {JSONValue::object({{kName, nullptr}}), {}},
                                 ToolArgs {JSONValue(QStringLiteral("not an object")), {}}}) {
        EXPECT_FALSE(args.string(kName));
        EXPECT_FALSE(args.strings(kName));
        // These accessors can fail, so they go through `shown()`: an absent value must be a
        // success with nothing in it, not an error.
        EXPECT_EQ(shown(args.double_(kName), number), QStringLiteral("none"));
        EXPECT_EQ(shown(args.doubles(kName), numbers), QStringLiteral("none"));
        EXPECT_EQ(shown(args.bool_(kName), [](bool) { return QString(); }), QStringLiteral("none"));
        EXPECT_FALSE(args.number(kName));
        EXPECT_FALSE(args.numbers(kName));
        EXPECT_FALSE(args.flag(kName));
        EXPECT_FALSE(args.choice<TrackKind>(kName));
    }
}

TEST(ToolArgsValues, stringTrimsWhiteSpaceAndWritesOtherValuesAsJson)
{
    // A text that is blank after trimming counts as absent. Numbers, flags and arrays come back as
    // compact JSON instead of being refused.
    const struct
    {
        JSONValue value;
        std::optional<QString> expected;
    } rows[] = {
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral(" \tclip one\n"), QStringLiteral("clip one")},
        {2, QStringLiteral("2")},
        {false, QStringLiteral("false")},
        {JSONValue::array({1, "a/b"}), QStringLiteral("[1,\"a/b\"]")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(argsWith(row.value).string(kName), row.expected) << row.value.text().toStdString();
}

TEST(ToolArgsValues, stringsSplitTextsAtCommasAndKeepArrayTexts)
{
    // A text is split at commas, its parts trimmed and empty ones dropped, so one with only commas
    // and spaces gives an empty list, not none. Texts in an array stay as they are, even " a " and
    // "". Numbers in an array become texts, 3 as "3.0", while null, flags and nested arrays are
    // left out. A lone flag, number or object gives none.
    const struct
    {
        JSONValue value;
        std::optional<QStringList> expected;
    } rows[] = {
        {QStringLiteral("a.mov, b.mov,,c.mov "), QStringList {"a.mov", "b.mov", "c.mov"}},
        {QStringLiteral(" , ,\u2003,"), QStringList {}},
        {JSONValue::array({"a", 3}), QStringList {"a", "3.0"}},
        {JSONValue::array({" a ", "", nullptr, true, 2.5, JSONValue::array({"b"})}),
         QStringList {" a ", "", "2.5"}},
        {true, std::nullopt},
        {3, std::nullopt},
        {JSONValue::Object(), std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(argsWith(row.value).strings(kName), row.expected) << row.value.text().toStdString();
}

TEST(ToolArgsValues, doubleReadsWholeFiniteNumbersInTheCLocale)
{
    // Spaces, tabs and Unicode spaces around a number are dropped, but a line break is refused,
    // although `string()` trims it. The whole text has to be the number, with a point for the
    // decimals, and the result has to be finite, so "1e999", which overflows a double, is refused
    // like "inf".
    const QString refused = QStringLiteral("error: x must be a number.");
    const Row rows[] = {
        {2.5, "2.5"},
        {QStringLiteral(" 2.5"), "2.5"},
        {QStringLiteral("\u00A02.5\u2003\t"), "2.5"},
        {QStringLiteral("1e3"), "1000"},
        {QStringLiteral("+2"), "2"},
        {QStringLiteral("-0.5"), "-0.5"},
        // The C library's hexadecimal form is a number too.
        {QStringLiteral("0x1p3"), "8"},
        {QStringLiteral(""), refused},
        {QStringLiteral("2,5"), refused},
        {QStringLiteral("2.5x"), refused},
        {QStringLiteral("1 2"), refused},
        {QStringLiteral("\n2"), refused},
        {QStringLiteral("2\n"), refused},
        {QStringLiteral("inf"), refused},
        {QStringLiteral("-nan"), refused},
        {QStringLiteral("Infinity"), refused},
        {QStringLiteral("1e999"), refused},
        {std::numeric_limits<double>::infinity(), refused},
        {true, refused},
        {JSONValue::array({1}), refused},
        {JSONValue::Object(), refused},
    };
    for (const Row &row : rows)
        EXPECT_EQ(shown(argsWith(row.value).double_(kName), number), row.expected)
            << row.value.text().toStdString();
}

TEST(ToolArgsValues, doublesReadListsSingleNumbersAndCommaTexts)
{
    // The comma separates here, so "2,5" is two numbers, though `double_()` refuses it. Empty
    // texts and lists of bare commas give an empty list rather than an error. One bad element
    // refuses the whole list, as "x" does after "1".
    const QString refused = QStringLiteral("error: x must be numbers.");
    const Row rows[] = {
        {QStringLiteral("0.5,1, 2"), "[0.5 1 2]"},
        {QStringLiteral("2,5"), "[2 5]"},
        {7, "[7]"},
        {QStringLiteral(" 7 "), "[7]"},
        {JSONValue::array({1, " 2 "}), "[1 2]"},
        {JSONValue::Array(), "[]"},
        {QStringLiteral(""), "[]"},
        {QStringLiteral(" ,, "), "[]"},
        {JSONValue::array({"1", "x"}), refused},
        {JSONValue::array({true}), refused},
        {JSONValue::array({"1e999"}), refused},
        {QStringLiteral("1,inf"), refused},
        {QStringLiteral("1;2"), refused},
        {true, refused},
        {JSONValue::Object(), refused},
    };
    for (const Row &row : rows)
        EXPECT_EQ(shown(argsWith(row.value).doubles(kName), numbers), row.expected)
            << row.value.text().toStdString();
}

TEST(ToolArgsValues, boolTakesFlagsNumbersAndWordsInAnyCase)
{
    // Any number but zero is true, and negative zero counts as zero. Words match in any case but
    // are not trimmed, so " true" is refused, and so is an empty text, which `string()` would
    // treat as absent.
    const QString refused = QStringLiteral("error: x must be true or false.");
    const Row rows[] = {
        {true, "true"},
        {QStringLiteral("YES"), "true"},
        {QStringLiteral("On"), "true"},
        {QStringLiteral("1"), "true"},
        {QStringLiteral("off"), "false"},
        {QStringLiteral("No"), "false"},
        {0, "false"},
        {-0.0, "false"},
        {2, "true"},
        {QStringLiteral("maybe"), refused},
        {QStringLiteral(" true"), refused},
        {QStringLiteral(""), refused},
        {JSONValue::array({true}), refused},
    };
    const auto word = [](bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); };
    for (const Row &row : rows)
        EXPECT_EQ(shown(argsWith(row.value).bool_(kName), word), row.expected)
            << row.value.text().toStdString();
}

TEST(ToolArgsPaths, resolvesAgainstTheWorkingFolderAndExpandsHomes)
{
    // The test creates none of these folders or files, so the paths have to be resolved by their
    // text alone.
    const ToolArgs inFolder {JSONValue::Object(), QUrl::fromLocalFile(QStringLiteral("/w/sub"))};
    const QString home = QDir::homePath();
    // "../a.mov" climbs from /w/sub to /w/a.mov. The "~root" row needs a system where root's home
    // is /root.
    const struct
    {
        const char *path;
        QString expected;
    } rows[] = {
        {"clips/a.mov", "/w/sub/clips/a.mov"},
        {"./a.mov", "/w/sub/a.mov"},
        {"../a.mov", "/w/a.mov"},
        {"~/a.mov", home + "/a.mov"},
        {"~", home},
        {"~root/a.mov", "/root/a.mov"},
        // An unknown user's "~" is no home: the path is relative.
        {"~nobody-here-at-all/a.mov", "/w/sub/~nobody-here-at-all/a.mov"},
        // Absolute paths are taken as written.
        {"/abs/./x/../y", "/abs/./x/../y"},
    };
    for (const auto &row : rows) {
        const Result<QUrl> url = inFolder.resolve(QString::fromUtf8(row.path));
        // Stops the test before the result is opened below, which needs a value.
        ASSERT_TRUE(url) << row.path;
        EXPECT_EQ(url->toLocalFile(), row.expected) << row.path;
    }
}

TEST(ToolArgsPaths, refusesARelativePathWithoutAWorkingFolder)
{
    // Default arguments carry no working folder, so there is nothing to complete a relative path
    // with.
    const ToolArgs noFolder;
    const Result<QUrl> relative = noFolder.resolve(QStringLiteral("clips/a.mov"));
    ASSERT_FALSE(relative);
    EXPECT_EQ(relative.error().message, QStringLiteral("Use an absolute path (or ~/…), not clips/a.mov."));
    // A path from "~" needs no working folder, because the home folder already makes it absolute.
    const Result<QUrl> home = noFolder.resolve(QStringLiteral("~/a.mov"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->toLocalFile(), QDir::homePath() + QStringLiteral("/a.mov"));
}

} // namespace
