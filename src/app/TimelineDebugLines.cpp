// The timeline as VISTREL_DEBUG prints it: lists of quoted texts in brackets, maps of upper-case
// ids to numbers, and numbers in their shortest exact form with ".0" on whole ones.
#include "AutomaticExport.h"

#include "model/json/EnumNames.h"
#include "model/json/IDKey.h"
#include "model/json/Uuid.h"
#include "model/text/DecimalText.h"

namespace Launch {

namespace {

// A clip's text holds only numbers, spaces and "-", "=" and "scale", none of which needs escaping.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString clipText(const Clip &clip)
{
    const double end = clip.timelineStart + clip.sourceEnd - clip.sourceStart;
    return DecimalText::shortest(clip.timelineStart) + QLatin1Char('-') + DecimalText::shortest(end)
        + QStringLiteral(" scale=") + DecimalText::shortest(clip.transform.scale);
}

QString trackLine(const Track &track)
{
    QStringList clips;
    for (const Clip &clip : track.clips)
        clips.append(quoted(clipText(clip)));
    return QStringList {QStringLiteral("track"), track.name, rawValue(track.kind),
                        QLatin1Char('[') + clips.join(QStringLiteral(", ")) + QLatin1Char(']')}
        .join(QLatin1Char(' '));
}

QString trackIDMap(const IDHash<int32_t> &ids)
{
    if (ids.isEmpty())
        return QStringLiteral("[:]");
    QStringList entries;
    for (auto entry = ids.cbegin(); entry != ids.cend(); ++entry)
        entries.append(uuidText(entry.key()) + QStringLiteral(": ") + QString::number(entry.value()));
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QStringList timelineDebugLines(const Project &project, const std::optional<BuiltComposition> &built)
{
    QStringList lines;
    for (const Track &track : project.tracks)
        lines.append(trackLine(track));
    lines.append(QStringLiteral("videoTrackIDs ")
                 + trackIDMap(built ? built->videoTrackIDs : IDHash<int32_t>()));
    const qsizetype instructions = built ? built->videoComposition.instructions.size() : -1;
    lines.append(QStringLiteral("instructions ") + QString::number(instructions));
    return lines;
}

} // namespace Launch
