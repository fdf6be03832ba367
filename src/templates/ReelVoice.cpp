#include "ReelAnalysis.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Words that name a speaking voice; those longer than two letters count inside a kind too
// ("Narrator"), "vo" only as the whole kind, or "volume swell" would speak.
bool namesVoice(const QString &kind)
{
    static const QStringList words
        = {u"voice"_s, u"dialog"_s, u"speech"_s, u"speak"_s, u"talk"_s, u"narrat"_s, u"vo"_s};
    for (const QString &word : words) {
        if (kind == word || (word.size() > 2 && kind.contains(word)))
            return true;
    }
    return false;
}

} // namespace

bool ReelAnalysis::hasVoice() const
{
    bool anyKind = false;
    for (const Sound &sound : audio.value_or(QList<Sound> {})) {
        if (!sound.kind)
            continue;
        anyKind = true;
        if (namesVoice(sound.kind->toLower()))
            return true;
    }
    if (anyKind)
        return false;
    return transcript && !transcript->trimmed().isEmpty();
}
