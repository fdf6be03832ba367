#include "DevProfile.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace {

// A user-perceived character counts by its base character, so "é" written as "e" and a
// combining accent is kept whole.
bool keeps(QStringView grapheme)
{
    const char32_t c = grapheme.toUcs4().value(0);
    return QChar::isLetter(c) || QChar::isNumber(c) || c == U'.' || c == U'_' || c == U'-';
}

} // namespace

namespace DevProfile {

std::optional<QString> profileName(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    QString kept;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QStringView grapheme = QStringView(trimmed).sliced(start, end - start);
        if (keeps(grapheme))
            kept.append(grapheme);
        start = end;
    }
    // "." and ".." would name the profile folder's parent, which is the main account's folder.
    if (kept.isEmpty() || kept == QLatin1String(".") || kept == QLatin1String(".."))
        return std::nullopt;
    return kept;
}

const std::optional<QString> &name()
{
    static const std::optional<QString> value = profileName(qEnvironmentVariable("QUENLO_PROFILE"));
    return value;
}

QString accountMode(const QString &raw)
{
    return raw.toLower();
}

const QString &account()
{
    static const QString value = accountMode(qEnvironmentVariable("QUENLO_ACCOUNT"));
    return value;
}

} // namespace DevProfile
