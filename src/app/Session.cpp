/*
 * Start-up runs in the constructor bodies, when every unit member has already been made.
 */
#include "Session.h"

#include "editor/StartUp.h"

Session::Session()
    : m_state(EditorPorts {m_media, m_workspace, m_program})
{
    finishStartUp(m_state);
}

Session::Session(QCoreApplication &application)
    : m_program(application)
    , m_state(EditorPorts {m_media, m_workspace, m_program})
{
    finishStartUp(m_state);
}
