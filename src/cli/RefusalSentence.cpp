/*
 * Turns the refusal carried by an Error into the command line's wording. commandLineSentence()
 * visits the variant and overload resolution picks the sentence() for its kind.
 */
#include "RefusalSentence.h"

#include "model/text/TimeFormat.h"

namespace {

QString timecode(double seconds)
{
    return TimeFormat::timecode(seconds, true);
}

QString sentence(const refusal::TrackLocked &locked)
{
    // Without a reference the track stands alone, with no empty brackets after it.
    const QString named = locked.reference.isEmpty()
        ? locked.track
        : QStringLiteral("%1 (%2)").arg(locked.track, locked.reference);
    return named + QStringLiteral(" is locked. Unlock it with track_set first.");
}

QString sentence(const refusal::NoRoom &room)
{
    const QString near
        = QStringLiteral("No room on ") + room.track + QStringLiteral(" near ") + timecode(room.at);
    switch (room.what) {
    case refusal::NoRoom::For::clip:
        return near + QStringLiteral(" for ") + timecode(room.length) + QStringLiteral(" of ") + room.name
            + QLatin1Char('.');
    case refusal::NoRoom::For::placeholder:
        return near + QLatin1Char('.');
    case refusal::NoRoom::For::text:
        // Text leaves the switch for a sentence of its own, which does not use room.track and
        // offers a new track as the way out.
        break;
    }
    return QStringLiteral("No room on the text track near ") + timecode(room.at)
        + QStringLiteral("; add another text track with track-add.");
}

QString sentence(const refusal::NoMediaTrack &)
{
    return QStringLiteral("Add a video track first.");
}

} // namespace

QString commandLineSentence(const Error &error)
{
    return std::visit(
        [&error]<class Kind>(const Kind &kind) {
            // These two kinds keep the error's own line. A new kind needs a sentence() overload or
            // a place in this test, or the visit does not compile.
            if constexpr (std::is_same_v<Kind, std::monostate> || std::is_same_v<Kind, refusal::PassedOver>)
                return error.line();
            else
                return sentence(kind);
        },
        error.refusal);
}
