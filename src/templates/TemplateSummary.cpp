/*
 * Words the outcome of an import as a line for the user.
 */
#include "Template.h"

using namespace Qt::StringLiterals;

namespace {

// "1 text", "2 texts".
QString counted(int count, const QString &noun)
{
    // The plural just adds an "s", so nouns must form theirs that way.
    return count == 1 ? u"1 "_s + noun : u"%1 %2s"_s.arg(count).arg(noun);
}

} // namespace

QString Template::Summary::description() const
{
    QStringList parts;
    if (video > 0)
        parts << counted(video, u"video placeholder"_s);
    if (audio > 0)
        parts << counted(audio, u"audio placeholder"_s);
    if (texts > 0)
        parts << counted(texts, u"text"_s);
    // Two video placeholders and one text give "Added 2 video placeholders, 1 text."; zero counts
    // are left out.
    QString line = u"Added %1."_s.arg(parts.isEmpty() ? u"nothing"_s : parts.join(u", "_s));
    if (!unknownStyles.isEmpty())
        line += u" No text favorite named %1; used the default."_s.arg(unknownStyles.join(u", "_s));
    return line;
}
