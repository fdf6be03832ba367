// The callbacks of texts and caption bars, whose operations live in the texts and subtitles
// libraries.

#include "TimelineHost.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/state/RefusalAlert.h"
#include "media/clips/AddText.h"
#include "media/clips/ClipCommands.h"
#include "subtitles/CaptionCommands.h"
#include "texts/TextCommands.h"

void TimelineHost::wireCaptionCallbacks()
{
    m_view->onAddText = [this](const QUuid &trackID, double time) {
        if (m_state)
            showRefusal(*m_state, addText(*m_state, trackID, time));
    };
    m_view->onSelectCaption = [this](const QUuid &barID, const QUuid &trackID) {
        if (m_state)
            selectCaption(*m_state, barID, trackID);
    };
    m_view->onCaptionCommand = [this](const QUuid &barID, const QUuid &trackID, CaptionCommand command) {
        if (!m_state)
            return;
        switch (command) {
        case CaptionCommand::merge:
            showRefusal(*m_state, mergeCaption(*m_state, barID, trackID));
            break;
        case CaptionCommand::split:
            showRefusal(*m_state, splitCaption(*m_state, barID, trackID));
            break;
        case CaptionCommand::duplicate:
            // The menu selected the bar as it opened: duplicate what the state has selected.
            showRefusal(*m_state, duplicateSelection(*m_state));
            break;
        case CaptionCommand::delete_:
            showRefusal(*m_state, deleteCaption(*m_state, barID, trackID));
            break;
        }
    };
}
