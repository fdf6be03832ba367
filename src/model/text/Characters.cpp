/*
 * Counts and cuts text at the grapheme boundaries that QTextBoundaryFinder reports, which it ends
 * with -1.
 */
#include "model/text/Characters.h"

#include <QTextBoundaryFinder>

namespace Characters {

qsizetype count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    while (finder.toNextBoundary() > 0)
        ++characters;
    return characters;
}

QString first(const QString &text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < limit; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        // The text ran out before the limit, so `end` stays at its last boundary; a limit of 0 or
        // less gives an empty text.
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace Characters
