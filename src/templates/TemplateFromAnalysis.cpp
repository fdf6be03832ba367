/*
 * Turns a reel's analysis into a template without asking a model. Shots, sounds and texts each
 * become a list of timed items, and the remaining remarks are joined into the notes. Times are
 * rounded to tenths by one shared helper, and entries without usable times are left out, not
 * guessed. `fromAnalysis` gathers the lists and falls back to a single slot for the whole reel
 * when no shot is left.
 */
#include "ReelAnalysis.h"
#include "Template.h"
#include "model/text/Characters.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double tenths(double seconds)
{
    return std::round(seconds * 10) / 10;
}

// The rounded start and the rounded length between the rounded ends, at least a tenth.
std::pair<double, double> span(double start, double end)
{
    // Both ends are rounded before the length is taken, so shots that touch still touch: 1.26 to
    // 2.94 gives start 1.3 and length 1.6, and a next shot from 2.94 starts at 2.9. Rounding the
    // length itself would give 1.7 and an overlap. The outer rounding clears the floating-point
    // residue of the subtraction.
    const double from = tenths(start);
    return {from, std::max(tenths(tenths(end) - from), 0.1)};
}

// False for a missing end, and for a span that is empty or runs backwards.
bool hasSpan(const std::optional<double> &start, const std::optional<double> &end)
{
    return start && end && *start < *end;
}

// Only white space starts a new word, so "VOICE-over bed" becomes "Voice-over Bed".
QString titleCased(const QString &text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return result;
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

QList<Template::Segment> pictureSegments(const ReelAnalysis &analysis)
{
    QList<Template::Segment> segments;
    for (const ReelAnalysis::Shot &shot : analysis.shots.value_or(QList<ReelAnalysis::Shot> {})) {
        if (!hasSpan(shot.start, shot.end))
            continue;
        const QString what = shot.description ? shot.description->trimmed() : u"Shot"_s;
        const std::optional<QString> type = shot.type ? std::optional(shot.type->trimmed()) : std::nullopt;
        QString notes = what;
        if (present(shot.onScreenText))
            notes += u" On screen: "_s + *shot.onScreenText;
        const auto [start, duration] = span(*shot.start, *shot.end);
        segments.append({Template::shortName(type, what), start, duration, notes});
    }
    return segments;
}

QList<Template::Segment> wholeReel(const ReelAnalysis &analysis,
                                   const std::optional<Template::Source> &source)
{
    const std::optional<double> length = analysis.duration ? analysis.duration
        : source                                           ? source->duration
                                                           : std::nullopt;
    // Written as a negation so that a length that is not a number is refused along with zero and
    // negative ones.
    if (!length || !(*length > 0))
        return {};
    return {{u"Whole reel"_s, 0.0, tenths(*length), analysis.summary}};
}

QList<Template::Segment> soundSegments(const ReelAnalysis &analysis)
{
    QList<Template::Segment> segments;
    for (const ReelAnalysis::Sound &sound : analysis.audio.value_or(QList<ReelAnalysis::Sound> {})) {
        if (!hasSpan(sound.start, sound.end))
            continue;
        // The kind goes before the colon, where `Template::trackName` looks for the track when the
        // template is applied: "music" with "soft piano" gives "Music: soft piano". Without a
        // description there is no added colon.
        QString name = titleCased(sound.kind.value_or(u"Sound"_s));
        if (present(sound.description))
            name += u": "_s + Characters::first(*sound.description, 60);
        const auto [start, duration] = span(*sound.start, *sound.end);
        segments.append({name, start, duration, sound.description.value_or(QString())});
    }
    return segments;
}

QList<Template::TextItem> timedTexts(const ReelAnalysis &analysis)
{
    QList<Template::TextItem> items;
    for (const ReelAnalysis::Text &text : analysis.texts.value_or(QList<ReelAnalysis::Text> {})) {
        if (!present(text.text) || !text.start)
            continue;
        // A text with no end lasts three seconds. Unlike shots and sounds, one whose end is not
        // after its start is kept, with the shortest length of 0.1.
        const auto [start, duration] = span(*text.start, text.end.value_or(*text.start + 3));
        Template::TextItem item;
        item.text = *text.text;
        item.start = start;
        item.duration = duration;
        // With no position `y` stays unset, and applying the template then uses the middle, 0.5.
        if (text.position)
            item.y = Template::yForPosition(*text.position);
        items.append(item);
    }
    return items;
}

std::optional<QString> remarks(const ReelAnalysis &analysis)
{
    QStringList lines;
    const auto add = [&lines](const QString &label, const std::optional<QString> &text) {
        if (present(text))
            lines.append(label + *text);
    };
    add({}, analysis.summary);
    add(u"Hook: "_s, analysis.hook);
    add(u"Pacing: "_s, analysis.pacing);
    add(u"Editing: "_s, analysis.editingNotes);
    if (analysis.captions && analysis.captions->present.value_or(false)) {
        const std::optional<QString> &look = analysis.captions->look;
        lines.append(u"Captions were burnt in"_s + (look ? u": "_s + *look : u"."_s));
    }
    add(u"Transcript: "_s, analysis.transcript);
    // No remarks at all leaves the notes absent, not an empty string.
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(u'\n');
}

// The description's first clause, or all of it when it has no clause that is not empty.
QString firstClause(const QString &what)
{
    static const QRegularExpression stops(u"[.,;\n]"_s);
    // Empty pieces are skipped, so "...Pan left, then up" gives "Pan left".
    const QStringList pieces = what.split(stops, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return what;
    static const QRegularExpression blanks(u"^[ \t]+|[ \t]+$"_s);
    return QString(pieces.first()).remove(blanks);
}

// At most 45 characters, ending before the last space when that lies at character 25 or later.
QString shortened(const QString &clause)
{
    // Clauses of 46 to 48 characters stay whole; longer ones come out at 46 at most, the ellipsis
    // included.
    if (Characters::count(clause) <= 48)
        return clause;
    QString cut = Characters::first(clause, 45);
    const qsizetype space = cut.lastIndexOf(u' ');
    // A space earlier than that would cost too much of the name, so the cut then stays where it
    // fell, even inside a word.
    if (space >= 0 && Characters::count(cut.left(space)) >= 25)
        cut.truncate(space);
    static const QRegularExpression trailing(u"[ \t]+$"_s);
    return cut.remove(trailing) + u"…"_s;
}

} // namespace

Template Template::fromAnalysis(const ReelAnalysis &analysis, const std::optional<QString> &name,
                                const std::optional<Source> &source)
{
    Template result;
    result.name = name;
    result.source = source;
    result.notes = remarks(analysis);
    result.video = pictureSegments(analysis);
    // Also reached when there were shots but none had a usable span.
    if (result.video.isEmpty())
        result.video = wholeReel(analysis, source);
    result.audio = soundSegments(analysis);
    result.texts = timedTexts(analysis);
    return result;
}

QString Template::shortName(const std::optional<QString> &type, const QString &what)
{
    const QString clause = shortened(firstClause(what));
    // The type is put in front unless the clause already opens with it, in any case: "b-roll" and
    // "pouring coffee" give "B-roll: pouring coffee", while "talking head" and "Talking head,
    // smiling" give just "Talking head".
    if (type && !type->isEmpty() && !clause.toLower().startsWith(type->toLower())) {
        // The first character may take more than one `QChar`, so the rest starts at `lead.size()`
        // and not at 1.
        const QString lead = Characters::first(*type, 1);
        return lead.toUpper() + type->mid(lead.size()) + u": "_s + clause;
    }
    return clause.isEmpty() ? u"Shot"_s : clause;
}
