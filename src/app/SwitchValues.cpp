/*
 * Turns the text of launch switches and options into checked values. The numeric readers split the
 * text into pieces, read each piece with readNumber() and then apply their range checks.
 * windowSwitchSize() and debugClick() go through numbers(), which drops unreadable pieces, while
 * windowSizeOption() reads its two pieces itself and gives nothing when either fails.
 */
#include "SwitchValues.h"

#include <QList>
#include <QStringList>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace Launch {

namespace {

// QWIDGETSIZE_MAX, without making this headless library depend on Qt Widgets.
constexpr double largestExtent = (1 << 24) - 1;
constexpr QSizeF smallestOptionSize {400, 300};

locale_t cLocale()
{
    // Made on first use and kept for the process; handing it to strtod_l() leaves the process's
    // own locale untouched.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t {});
    return locale;
}

QList<double> numbers(const QString &value, QChar separator)
{
    QList<double> read;
    for (const QString &piece : value.split(separator, Qt::SkipEmptyParts)) {
        // Dropping a piece moves the later ones down: "10,a,20" reads as 10 and 20, which
        // debugClick() takes for X and Y.
        if (const std::optional<double> number = readNumber(piece))
            read.append(*number);
    }
    return read;
}

bool isCoordinate(double value)
{
    return std::isfinite(value) && std::abs(value) <= largestExtent;
}

bool isExtent(double value)
{
    return isCoordinate(value) && value > 0;
}

int clickCount(double value)
{
    // Infinity and NaN give one click, not the maximum. Both bounds are settled before the cast,
    // since converting a double outside int's range is undefined; 2.9 gives 2 and 0.5 gives 1.
    if (!std::isfinite(value))
        return 1;
    if (value >= maximumClickCount)
        return maximumClickCount;
    return value < 1 ? 1 : static_cast<int>(value);
}

} // namespace

std::optional<double> readNumber(QStringView piece)
{
    const QByteArray bytes = piece.toUtf8();
    // strtod_l() skips leading white space by itself, so " 5" must be refused here; the end check
    // below refuses "5 " and "5px".
    if (bytes.isEmpty() || std::isspace(static_cast<unsigned char>(bytes.front())))
        return std::nullopt;
    char *end = nullptr;
    const double number = strtod_l(bytes.constData(), &end, cLocale());
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return number;
}

std::optional<QSizeF> windowSwitchSize(const QString &value)
{
    const QList<double> read = numbers(value, QLatin1Char('x'));
    if (read.size() != 2 || !isExtent(read[0]) || !isExtent(read[1]))
        return std::nullopt;
    return QSizeF(read[0], read[1]);
}

std::optional<Click> debugClick(const QString &value)
{
    const QList<double> read = numbers(value, QLatin1Char(','));
    if (read.size() < 2 || !isCoordinate(read[0]) || !isCoordinate(read[1]))
        return std::nullopt;
    return Click {{read[0], read[1]}, read.size() > 2 ? clickCount(read[2]) : 1};
}

std::optional<SettingsTab> settingsTabNamed(const QString &value)
{
    static const QList<std::pair<QString, SettingsTab>> tabs {
        {QStringLiteral("account"), SettingsTab::account},
        {QStringLiteral("transcription"), SettingsTab::transcription},
        {QStringLiteral("keywords"), SettingsTab::keywords},
        {QStringLiteral("styles"), SettingsTab::styles},
        {QStringLiteral("textStyles"), SettingsTab::textStyles},
        {QStringLiteral("ai"), SettingsTab::ai},
    };
    for (const auto &[name, tab] : tabs) {
        if (name == value)
            return tab;
    }
    return std::nullopt;
}

std::optional<QSizeF> windowSizeOption(const QStringList &arguments)
{
    static const QString prefix = QStringLiteral("--window-size=");
    for (const QString &argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        const QStringList pieces
            = argument.mid(prefix.size()).toLower().split(QLatin1Char('x'), Qt::SkipEmptyParts);
        if (pieces.size() != 2)
            return std::nullopt;
        const std::optional<double> width = readNumber(pieces[0]);
        const std::optional<double> height = readNumber(pieces[1]);
        // The negated comparison also refuses NaN, for which every >= is false.
        if (!width || !height
            || !(*width >= smallestOptionSize.width() && *height >= smallestOptionSize.height()))
            return std::nullopt;
        return QSizeF(*width, *height);
    }
    return std::nullopt;
}

} // namespace Launch
