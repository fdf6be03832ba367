#include "model/project/AspectPreset.h"
#include "model/text/TextTrimming.h"

#include <cmath>

namespace Aspect {

std::optional<AspectPreset> named(const QString &word)
{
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

AspectPreset closest(double width, double height)
{
    if (!(width > 0) || !(height > 0))
        return AspectPreset::portrait;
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
