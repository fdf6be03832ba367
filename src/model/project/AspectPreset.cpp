/*
 * Translates between the four canvas presets and what people or pictures supply: a word, a free
 * description, a size, a label or a number. named() may come back with nothing, while
 * mentionedIn() and closest() settle on a preset for whatever they get, with portrait as their
 * fallback. ratioChoices() is built from ratioLabels(), and that from ratioLabel(), so a label
 * changed there shows in all three.
 */
#include "model/project/AspectPreset.h"
#include "model/text/TextTrimming.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Aspect {

std::optional<AspectPreset> named(const QString &word)
{
    // The whole word has to match once trimmed and lowered: "Reel " becomes "reel" and gives
    // portrait, while "a reel" gives nothing.
    const QString key = trimmedSpacesAndTabs(word).toLower();

    static constexpr std::pair<AspectPreset, const char *> words[] = {
        {AspectPreset::portrait, "9:16"},        {AspectPreset::portrait, "portrait"},
        {AspectPreset::portrait, "vertical"},    {AspectPreset::portrait, "reel"},
        {AspectPreset::portrait, "story"},       {AspectPreset::portrait, "9x16"},
        {AspectPreset::landscape, "16:9"},       {AspectPreset::landscape, "landscape"},
        {AspectPreset::landscape, "horizontal"}, {AspectPreset::landscape, "wide"},
        {AspectPreset::landscape, "youtube"},    {AspectPreset::landscape, "16x9"},
        {AspectPreset::square, "1:1"},           {AspectPreset::square, "square"},
        {AspectPreset::square, "1x1"},           {AspectPreset::fourFive, "4:5"},
        {AspectPreset::fourFive, "4x5"},         {AspectPreset::fourFive, "fourfive"},
    };
    for (const auto &[preset, candidate] : words) {
        if (key == QLatin1String(candidate))
            return preset;
    }
    return std::nullopt;
}

AspectPreset mentionedIn(const QString &text)
{
    const QString words = text.toLower();
    const auto mentions = [&words](std::initializer_list<const char *> candidates) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](const char *candidate) { return words.contains(QLatin1String(candidate)); });
    };
    // The first group with a match wins, so "a square youtube clip" is square. Candidates also
    // match inside longer words.
    if (mentions({"4:5", "4x5", "four by five"}))
        return AspectPreset::fourFive;
    if (mentions({"1:1", "square", "1x1"}))
        return AspectPreset::square;
    if (mentions({"youtube", "landscape", "16:9", "16x9", "widescreen", "horizontal", "twitch", "vimeo"}))
        return AspectPreset::landscape;
    return AspectPreset::portrait;
}

AspectPreset closest(double width, double height)
{
    // Written as negated comparisons so that a NaN size ends here too.
    if (!(width > 0) || !(height > 0))
        return AspectPreset::portrait;
    // On a log scale a shape and its upright twin lie equally far from square: 16:9 sits at about
    // 0.575 and 9:16 at -0.575, so one constant with its sign turned serves both.
    const double ratio = std::log(width / height);
    const double wide = 0.5753641449035618;
    const double fourFive = -0.2231435513142097;
    auto distance = [ratio](double logShape) { return std::fabs(ratio - logShape); };

    AspectPreset choice = distance(wide) < distance(-wide) ? AspectPreset::landscape : AspectPreset::portrait;
    double best = std::min(distance(wide), distance(-wide));
    if (distance(0) < best) {
        choice = AspectPreset::square;
        best = distance(0);
    }
    // A 3:4 picture sits at about -0.288: that is 0.288 from both portrait and square but only
    // 0.065 from 4:5, which wins. This is the last test, so best needs no update.
    if (distance(fourFive) < best)
        choice = AspectPreset::fourFive;
    return choice;
}

QString ratioLabel(AspectPreset aspect)
{
    switch (aspect) {
    case AspectPreset::portrait:
        return QStringLiteral("9:16");
    case AspectPreset::landscape:
        return QStringLiteral("16:9");
    case AspectPreset::square:
        return QStringLiteral("1:1");
    case AspectPreset::fourFive:
        return QStringLiteral("4:5");
    }
    return {};
}

QStringList ratioLabels()
{
    QStringList labels;
    for (const auto &[preset, name] : EnumNames<AspectPreset>::entries)
        labels.append(ratioLabel(preset));
    return labels;
}

QString ratioChoices()
{
    const QStringList labels = ratioLabels();
    // Needs at least one label: last() must not be called on an empty list.
    return labels.first(labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ")
        + labels.last();
}

double ratio(AspectPreset aspect)
{
    switch (aspect) {
    case AspectPreset::portrait:
        return 9.0 / 16.0;
    case AspectPreset::landscape:
        return 16.0 / 9.0;
    case AspectPreset::square:
        return 1;
    case AspectPreset::fourFive:
        return 0.8;
    }
    return 1;
}

} // namespace Aspect
