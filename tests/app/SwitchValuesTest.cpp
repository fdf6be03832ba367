// The scripted-window values and the "--window-size=" option, read from tables of accepted and
// refused values: the separators, the pieces dropped or refused, and the odd numbers.
#include "app/SwitchValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// An empty `size` means the value is refused as a whole, with no default put in its place.
struct SizeCase
{
    QString value;
    std::optional<QSizeF> size;
};

struct ClickCase
{
    QString value;
    std::optional<Launch::Click> click;
};

} // namespace

// A piece is read whole or not at all: a space, a unit, a decimal comma or a non-ASCII digit
// refuses it. Hexadecimal, infinity and NaN do come back as numbers, so a caller that needs a
// finite value has to check for that itself.
TEST(SwitchValuesTest, NumbersAreWholePiecesInTheCLocale)
{
    EXPECT_EQ(Launch::readNumber(u"1.5e2"), 150.0);
    EXPECT_EQ(Launch::readNumber(u"0x10"), 16.0);
    EXPECT_TRUE(std::isinf(*Launch::readNumber(u"inf")));
    EXPECT_TRUE(std::isnan(*Launch::readNumber(u"nan")));
    for (const char16_t *refused : {u"", u" 1", u"1 ", u"1px", u"1,5", u"\u0661"})
        EXPECT_FALSE(Launch::readNumber(refused).has_value()) << QString::fromUtf16(refused).toStdString();
}

// Pieces that are no number are dropped, and exactly two must be left: "1280xpx720" splits into
// 1280, p and 720 and passes, while "1280x720x2" leaves three. Both sides must also be finite,
// positive and not huge. No minimum applies here, so 100x50 is accepted, unlike in the
// command-line option below.
TEST(SwitchValuesTest, WindowSwitchSizeSplitsAtLowerCaseX)
{
    // The split comes before any number is read, so hexadecimal cannot be used here: "0x500x0x300"
    // becomes 0, 500, 0 and 300, four numbers. In "1280 x 720" the spaces stay with the pieces,
    // and neither reads.
    const QList<SizeCase> cases {
        {QStringLiteral("1280x720"), QSizeF(1280, 720)},
        {QStringLiteral("x1280x720"), QSizeF(1280, 720)},
        {QStringLiteral("1280xx720"), QSizeF(1280, 720)},
        {QStringLiteral("1280xpx720"), QSizeF(1280, 720)},
        {QStringLiteral("1e3x7.5e2"), QSizeF(1000, 750)},
        {QStringLiteral("100x50"), QSizeF(100, 50)},
        {QStringLiteral("1280X720"), std::nullopt},
        {QStringLiteral("1280"), std::nullopt},
        {QStringLiteral("1280x720x2"), std::nullopt},
        {QStringLiteral("1280 x 720"), std::nullopt},
        {QStringLiteral("0x500x0x300"), std::nullopt},
        {QStringLiteral("nanx720"), std::nullopt},
        {QStringLiteral("1280xinf"), std::nullopt},
        {QStringLiteral("1e300x720"), std::nullopt},
        {QStringLiteral("0x720"), std::nullopt},
        {QStringLiteral("-1280x720"), std::nullopt},
        {QString(10240, QLatin1Char('7')) + QStringLiteral("x720"), std::nullopt},
        {QString(), std::nullopt},
    };
    // The label is cut to 40 characters because one value is over 10,000 long.
    for (const SizeCase &entry : cases)
        EXPECT_EQ(Launch::windowSwitchSize(entry.value), entry.size) << entry.value.left(40).toStdString();
}

// Once unreadable pieces are gone, the first two numbers are the point, a third is the click count
// and the rest are ignored. "a,100,40" therefore clicks at 100,40, while " 100,40" loses its first
// piece and has too few. A bad coordinate refuses the click; a bad count is only corrected.
TEST(SwitchValuesTest, ClickListDropsWhatDoesNotReadAndBoundsTheCount)
{
    // The count is cut to a whole number and kept between 1 and maximumClickCount: 1.9 and -2 give
    // 1, 11 gives the maximum. Infinity and NaN fall back to 1, though the finite 1e300 goes to
    // the maximum. Coordinates may be negative or fractional but not infinite, NaN or huge.
    const QList<ClickCase> cases {
        {QStringLiteral("100,40"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,2"), Launch::Click {{100, 40}, 2}},
        {QStringLiteral("100,40,3,9"), Launch::Click {{100, 40}, 3}},
        {QStringLiteral("a,100,40"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral(",,100,,40,"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("0x10,40"), Launch::Click {{16, 40}, 1}},
        {QStringLiteral("-5,900.5"), Launch::Click {{-5, 900.5}, 1}},
        {QStringLiteral("100,40,0"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,-2"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,1.9"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,inf"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,nan"), Launch::Click {{100, 40}, 1}},
        {QStringLiteral("100,40,1e300"), Launch::Click {{100, 40}, Launch::maximumClickCount}},
        {QStringLiteral("100,40,11"), Launch::Click {{100, 40}, Launch::maximumClickCount}},
        {QStringLiteral("100"), std::nullopt},
        {QStringLiteral(" 100,40"), std::nullopt},
        {QStringLiteral("nan,40"), std::nullopt},
        {QStringLiteral("100,-inf"), std::nullopt},
        {QStringLiteral("1e300,40"), std::nullopt},
        {QString(10240, QLatin1Char(',')), std::nullopt},
    };
    for (const ClickCase &entry : cases) {
        const std::optional<Launch::Click> click = Launch::debugClick(entry.value);
        SCOPED_TRACE(entry.value.left(40).toStdString());
        // Stops the test on a mismatch, so that `entry.click` is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(click.has_value(), entry.click.has_value());
        if (click) {
            EXPECT_EQ(click->point, entry.click->point);
            EXPECT_EQ(click->count, entry.click->count);
        }
    }
}

// Case and spaces count, and an empty name gives no tab rather than a first or default one.
TEST(SwitchValuesTest, SettingsTabIsNamedExactly)
{
    EXPECT_EQ(Launch::settingsTabNamed(QStringLiteral("textStyles")), SettingsTab::textStyles);
    EXPECT_EQ(Launch::settingsTabNamed(QStringLiteral("account")), SettingsTab::account);
    EXPECT_EQ(Launch::settingsTabNamed(QStringLiteral("ai")), SettingsTab::ai);
    for (const QString &refused :
         {QStringLiteral("Account"), QStringLiteral("textstyles"), QString(), QStringLiteral(" ai")})
        EXPECT_FALSE(Launch::settingsTabNamed(refused).has_value()) << refused.toStdString();
}

// The first argument with the "--window-size=" prefix decides, even when its value is bad: "1280x"
// gives no size although a good option follows. The value must be in the same argument, after the
// equals sign. The list is searched from its very first entry, so an option standing where the
// program name usually is counts too.
TEST(SwitchValuesTest, WindowSizeOptionIsTheFirstAndLowerCased)
{
    const QString program = QStringLiteral("/usr/bin/vistrel");
    // The smallest size is 400x300, inclusive, and each side is checked by itself: 399x300 and
    // 400x299 are both refused, not enlarged.
    const QList<std::pair<QStringList, std::optional<QSizeF>>> cases {
        {{program, QStringLiteral("--window-size=1280x720")}, QSizeF(1280, 720)},
        {{program, QStringLiteral("--window-size=1280X720")}, QSizeF(1280, 720)},
        {{program, QStringLiteral("--window-size=400x300")}, QSizeF(400, 300)},
        {{program, QStringLiteral("--window-size=5000x4000")}, QSizeF(5000, 4000)},
        {{program, QStringLiteral("--window-size=399x300")}, std::nullopt},
        {{program, QStringLiteral("--window-size=400x299")}, std::nullopt},
        {{program, QStringLiteral("--window-size=1280")}, std::nullopt},
        {{program, QStringLiteral("--window-size=1280x720x2")}, std::nullopt},
        {{program, QStringLiteral("--window-size=nanx720")}, std::nullopt},
        {{program, QStringLiteral("--window-size=1280x"), QStringLiteral("--window-size=1280x720")},
         std::nullopt},
        {{program, QStringLiteral("--window-size"), QStringLiteral("1280x720")}, std::nullopt},
        {{QStringLiteral("--window-size=800x600")}, QSizeF(800, 600)},
        {{program}, std::nullopt},
    };
    for (const auto &[arguments, size] : cases)
        EXPECT_EQ(Launch::windowSizeOption(arguments), size)
            << arguments.join(QLatin1Char(' ')).toStdString();
}
