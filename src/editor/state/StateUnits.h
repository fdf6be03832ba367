#pragma once

// Where the units of one editor state are: a directory of each library's units struct (the
// editor's own EditorUnits.h, the media's MediaUnits.h, then TextUnits, SubtitleUnits,
// TemplateUnits, TimelineUnits, ExportUnits, RecordingUnits and WorkspaceUnits above it). The
// state's core names those structs but never includes their headers; each library reaches its own
// units through its lookup here (mediaUnits(), ...) inside its accessors (assets(), preview(), ...).
//
// The state owns none of them. Their owner, the program's composition root (app/Session.h) or a
// suite's StateWith (StateWith.h), makes them after the state, in the order above, and ends them
// before it: a units struct lists itself here as its first member, so its library is listed from
// before its first unit is made until after its last has gone. A library whose units nobody made
// is a programming error, which its lookup stops on by name.
//
// Threads: main thread only, like the state.

#include <QtGlobal>

class AppState;
struct EditorUnits;
struct MediaUnits;
struct TextUnits;
struct SubtitleUnits;
struct TemplateUnits;
struct TimelineUnits;
struct ExportUnits;
struct RecordingUnits;
struct WorkspaceUnits;

// Each library's units of one state; null while not made, or once gone.
struct StateUnits
{
    EditorUnits *editor = nullptr;
    MediaUnits *media = nullptr;
    TextUnits *texts = nullptr;
    SubtitleUnits *subtitles = nullptr;
    TemplateUnits *templates = nullptr;
    TimelineUnits *timeline = nullptr;
    ExportUnits *export_ = nullptr;
    RecordingUnits *recording = nullptr;
    WorkspaceUnits *workspace = nullptr;
};

// The directory of `state`, which the units structs fill and empty themselves.
StateUnits &stateUnits(const AppState &state);

// Each library's units of `state`; stops the program naming them when nobody made them.
EditorUnits &editorUnits(const AppState &state);
MediaUnits &mediaUnits(const AppState &state);
TextUnits &textUnits(const AppState &state);
SubtitleUnits &subtitleUnits(const AppState &state);
TemplateUnits &templateUnits(const AppState &state);
TimelineUnits &timelineUnits(const AppState &state);
ExportUnits &exportUnits(const AppState &state);
RecordingUnits &recordingUnits(const AppState &state);
WorkspaceUnits &workspaceUnits(const AppState &state);

// Lists one library's units in their state's directory for as long as it lives; the first member
// of each units struct. A state has at most one of each.
template<class Units> class UnitsListing
{
public:
    UnitsListing(const AppState &state, Units *StateUnits::*slot, Units &units)
        : m_listed(stateUnits(state).*slot)
    {
        Q_ASSERT(!m_listed);
        m_listed = &units;
    }
    UnitsListing(const UnitsListing &) = delete;
    UnitsListing &operator=(const UnitsListing &) = delete;
    ~UnitsListing() { m_listed = nullptr; }

private:
    Units *&m_listed;
};
