#include "Session.h"

Session::Session()
    : m_state(EditorPorts {m_media, m_workspace, m_program})
{
}

Session::Session(QCoreApplication &application)
    : m_program(application)
    , m_state(EditorPorts {m_media, m_workspace, m_program})
{
}
