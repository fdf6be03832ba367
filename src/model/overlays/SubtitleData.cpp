/*
 * Looks up and edits the bars of a subtitles track, and converts the track to and from JSON. Each
 * edit finds its bar through indexOf and checks its conditions before it changes anything, so a
 * refused edit leaves the track as it was. Edits go by list position, not by time, and touch only
 * `bars`, not the track's own `words`.
 */
#include "model/overlays/SubtitleData.h"

#include <QStringList>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString joinedText(const QList<CaptionWord> &words)
{
    QStringList texts;
    texts.reserve(words.size());
    for (const CaptionWord &word : words)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

} // namespace

double SubtitleData::end() const
{
    double latest = 0;
    bool any = false;
    for (const CaptionBar &b : bars) {
        // The first bar's end is taken as it is, so a track whose only bar ends at -2 gives -2,
        // not the starting 0.
        latest = any ? std::max(latest, b.end) : b.end;
        any = true;
    }
    return latest;
}

qsizetype SubtitleData::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < bars.size(); ++i) {
        if (bars[i].id == id)
            return i;
    }
    return -1;
}

// The pointer leads into `bars`, so don't keep it across an edit of the list.
const CaptionBar *SubtitleData::bar(const QUuid &id) const
{
    const qsizetype index = indexOf(id);
    return index < 0 ? nullptr : &bars[index];
}

const CaptionBar *SubtitleData::barAt(double time) const
{
    for (const CaptionBar &b : bars) {
        if (b.shows(time))
            return &b;
    }
    return nullptr;
}

// The merged bar keeps its own id and start and takes over the next bar's end, so a gap between
// them is covered: 1 to 2 and 2.5 to 4 become 1 to 4.
void SubtitleData::mergeWithNext(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || index + 1 >= bars.size())
        return;
    const CaptionBar next = bars[index + 1];
    CaptionBar &merged = bars[index];
    merged.end = next.end;
    merged.text = merged.text + QLatin1Char(' ') + next.text;
    merged.words += next.words;
    bars.removeAt(index + 1);
}

std::optional<QUuid> SubtitleData::split(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || bars[index].words.size() < 2)
        return std::nullopt;
    const CaptionBar whole = bars[index];
    // The half is rounded down, so five words split into two and three. The check for two words
    // above keeps both halves non-empty, which first() below needs.
    const qsizetype half = whole.words.size() / 2;
    const QList<CaptionWord> firstWords = whole.words.first(half);
    const QList<CaptionWord> secondWords = whole.words.sliced(half);
    const double cut = secondWords.first().start;
    // Both halves get new ids, so the old id finds nothing afterwards. Their text is rebuilt from
    // the words, and they meet at the start of the second half's first word.
    const CaptionBar first {QUuid::createUuid(), whole.start, cut, joinedText(firstWords), firstWords};
    const CaptionBar second {QUuid::createUuid(), cut, whole.end, joinedText(secondWords), secondWords};
    bars[index] = first;
    bars.insert(index + 1, second);
    return second.id;
}

std::optional<QUuid> SubtitleData::duplicate(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    const CaptionBar original = bars[index];
    const double length = original.end - original.start;
    // Infinity stands in for a missing next bar, so the last bar's copy gets its full length.
    const double nextStart
        = index + 1 < bars.size() ? bars[index + 1].start : std::numeric_limits<double>::infinity();
    // With a bar from 2 to 4 and the next starting at 5, the copy runs from 4 to 5. If the next
    // started at 4.2, only 0.2 would be left and the copy is refused.
    const double copyEnd = std::min(original.end + length, nextStart);
    if (copyEnd - original.end < 0.3)
        return std::nullopt;
    CaptionBar copy {QUuid::createUuid(), original.end, copyEnd, original.text, original.words};
    for (CaptionWord &word : copy.words) {
        // The copy starts where the original ends, so a shift by the bar's length keeps each word
        // at the same offset within its bar.
        word.start += length;
        word.end += length;
    }
    bars.insert(index + 1, copy);
    return copy.id;
}

JSONValue JsonCodec<SubtitleData>::encode(const SubtitleData &data)
{
    JSONValue::Object object {{u"style"_s, toJson(data.style)},
                              {u"placement"_s, toJson(data.placement)},
                              {u"words"_s, toJson(data.words)},
                              {u"bars"_s, toJson(data.bars)}};
    putOptional(object, u"styleID"_s, data.styleID);
    return object;
}

SubtitleData JsonCodec<SubtitleData>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    SubtitleData data;
    // No field is required: an empty object decodes to a track without words or bars.
    data.styleID = o.optional<QUuid>("styleID");
    data.style = o.optional<CaptionStyle>("style", CaptionStyle::presets().first());
    data.placement = o.optional<CaptionPlacement>("placement", CaptionPlacement {});
    data.words = o.optional<QList<CaptionWord>>("words", {});
    data.bars = o.optional<QList<CaptionBar>>("bars", {});
    return data;
}
