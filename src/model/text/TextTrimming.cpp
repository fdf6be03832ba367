/*
 * Trims blanks from both ends with one shared loop that takes the blank test as a parameter, and
 * shortens long text around an ellipsis.
 */
#include "model/text/TextTrimming.h"

namespace {

template<class IsBlank> QString trimmed(QStringView text, IsBlank isBlank)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // Stopping at `begin` makes a text of blanks alone come out empty.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

} // namespace

QString trimmedSpacesAndTabs(const QString &text)
{
    return trimmed(text, [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

QString trimmedSpaceSeparators(QStringView text)
{
    return trimmed(text,
                   [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; });
}

QString elidedMiddle(const QString &text, qsizetype head, qsizetype tail)
{
    // One character over head + tail is still returned whole, as the ellipsis would save nothing.
    if (text.size() <= head + tail + 1)
        return text;
    // A cut that falls inside a surrogate pair drops the whole pair, so either side may come out
    // one unit shorter.
    const qsizetype headEnd = text.at(head).isLowSurrogate() ? head - 1 : head;
    const qsizetype tailStart = text.size() - tail + (text.at(text.size() - tail).isLowSurrogate() ? 1 : 0);
    return text.left(headEnd) + QStringLiteral("…") + text.mid(tailStart);
}
