/*
 * Drops from a template the texts that a reel's analysis does not bear out. Both sides are first
 * reduced to the same plain form by normalized(), then compared by containment.
 * keepingGroundedTexts() leaves the original untouched and returns a copy with the kept texts,
 * along with the wording of the dropped ones.
 */
#include "ReelAnalysis.h"
#include "Template.h"

namespace {

// These are control characters, which the separator categories tested in normalized() do not
// cover.
bool isLineBreak(char32_t scalar)
{
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85;
}

// The words the analysis shows on screen: its texts, then the shots' on-screen texts, normalized,
// the empty ones left out.
QStringList evidence(const ReelAnalysis &analysis)
{
    QStringList found;
    const auto add = [&found](const std::optional<QString> &text) {
        if (!text)
            return;
        QString normal = Template::normalized(*text);
        // An empty string is contained in every text, so one left in would ground them all.
        if (!normal.isEmpty())
            found.append(std::move(normal));
    };
    for (const ReelAnalysis::Text &text : analysis.texts.value_or(QList<ReelAnalysis::Text> {}))
        add(text.text);
    for (const ReelAnalysis::Shot &shot : analysis.shots.value_or(QList<ReelAnalysis::Shot> {}))
        add(shot.onScreenText);
    return found;
}

// Containment counts both ways: "follow" is grounded by "follow me", and "follow me now" is too.
bool grounded(const QString &normal, const QStringList &evidence)
{
    if (normal.isEmpty())
        return false;
    return std::any_of(evidence.cbegin(), evidence.cend(), [&normal](const QString &shown) {
        return shown.contains(normal) || normal.contains(shown);
    });
}

} // namespace

QString Template::normalized(const QString &text)
{
    QString kept;
    for (const char32_t scalar : text.toLower().toUcs4()) {
        const QChar::Category category = QChar::category(scalar);
        // Punctuation goes without leaving a space, so "Don't stop!" becomes "dont stop".
        if (QChar::isLetter(scalar) || QChar::isMark(scalar) || QChar::isNumber(scalar))
            kept.append(QString::fromUcs4(&scalar, 1));
        else if (isLineBreak(scalar)
                 || (category >= QChar::Separator_Space && category <= QChar::Separator_Paragraph))
            kept.append(u' ');
    }
    // Composing last makes an accented letter equal whether it came as one code point or two.
    return kept.simplified().normalized(QString::NormalizationForm_C);
}

Template::Grounded Template::keepingGroundedTexts(const ReelAnalysis &analysis) const
{
    Grounded result {*this, {}};
    if (texts.isEmpty())
        return result;
    const QStringList shown = evidence(analysis);
    result.template_.texts.clear();
    for (const TextItem &item : texts) {
        if (grounded(normalized(item.text), shown))
            result.template_.texts.append(item);
        else
            result.dropped.append(item.text);
    }
    return result;
}
