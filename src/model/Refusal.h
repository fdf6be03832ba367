#pragma once

// Why an edit was refused, where the window and the command line say it in words of their own: the
// window points at a track's header and at "here", the command line names a track by its reference
// (v2), a place by its time and its own way out. The edit records what happened and the facts both
// need; each road words it where it answers (the alert, the tool's reply). A refusal both roads say
// alike is a plain sentence and needs none of these, unless the window answers it differently.

#include <QString>

#include <concepts>
#include <variant>

namespace refusal {

// An edit of a locked track.
struct TrackLocked
{
    QString track;
    // How the command line refers to the track ("v2"); empty where the edit knows no project.
    QString reference {};

    bool operator==(const TrackLocked &) const = default;
};

// No free span on `track` near `at` for what the edit places.
struct NoRoom
{
    enum class For { clip, placeholder, text };

    For what;
    QString track;
    double at = 0;
    // For a clip: its length and the name of its file.
    double length = 0;
    QString name {};

    bool operator==(const NoRoom &) const = default;
};

// A placeholder wanted and no track that can hold one.
struct NoMediaTrack
{
    bool operator==(const NoMediaTrack &) const = default;
};

// An edit the window passes over without a word, where the view already shows why (the top track
// moved up, a cut where no clip is, a drop that cannot replace its target), and the command line,
// which asked for it by name, says the sentence.
struct PassedOver
{
    bool operator==(const PassedOver &) const = default;
};

} // namespace refusal

using Refusal = std::variant<std::monostate, refusal::TrackLocked, refusal::NoRoom, refusal::NoMediaTrack,
                             refusal::PassedOver>;

template<class Kind>
concept isRefusalKind = std::same_as<Kind, refusal::TrackLocked> || std::same_as<Kind, refusal::NoRoom>
    || std::same_as<Kind, refusal::NoMediaTrack> || std::same_as<Kind, refusal::PassedOver>;
