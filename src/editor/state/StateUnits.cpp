/*
 * Turns the directory's nullable pointers into references, so the accessors built on these lookups
 * need no null check of their own. Each lookup reads its own slot and passes it, with the struct's
 * name for the message, to one shared check. The reference is good only until the owner ends those
 * units.
 */
#include "editor/state/StateUnits.h"

namespace {

template<class Units> Units &made(Units *units, const char *name)
{
    // qFatal does not return, so the dereference below is reached only with a pointer that is set.
    if (!units)
        qFatal("No %s were made for this state; its owner makes them (app/Session.h)", name);
    return *units;
}

} // namespace

EditorUnits &editorUnits(const AppState &state)
{
    return made(stateUnits(state).editor, "EditorUnits");
}

MediaUnits &mediaUnits(const AppState &state)
{
    return made(stateUnits(state).media, "MediaUnits");
}

TextUnits &textUnits(const AppState &state)
{
    return made(stateUnits(state).texts, "TextUnits");
}

SubtitleUnits &subtitleUnits(const AppState &state)
{
    return made(stateUnits(state).subtitles, "SubtitleUnits");
}

TemplateUnits &templateUnits(const AppState &state)
{
    return made(stateUnits(state).templates, "TemplateUnits");
}

TimelineUnits &timelineUnits(const AppState &state)
{
    return made(stateUnits(state).timeline, "TimelineUnits");
}

ExportUnits &exportUnits(const AppState &state)
{
    return made(stateUnits(state).export_, "ExportUnits");
}

RecordingUnits &recordingUnits(const AppState &state)
{
    return made(stateUnits(state).recording, "RecordingUnits");
}

WorkspaceUnits &workspaceUnits(const AppState &state)
{
    return made(stateUnits(state).workspace, "WorkspaceUnits");
}
