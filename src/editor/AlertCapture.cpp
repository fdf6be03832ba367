#include "AlertCapture.h"

#include "AppState.h"

AlertCapture::AlertCapture(AppState &state)
    : m_state(state)
    , m_settled(shown())
{
    connect(&state.errorMessage, &ObservedSignals::assigned, this, &AlertCapture::raised);
    connect(&state.errorAction, &ObservedSignals::assigned, this, &AlertCapture::raised);
}

std::optional<QString> AlertCapture::finish()
{
    disconnect(&m_state.errorMessage, nullptr, this, nullptr);
    disconnect(&m_state.errorAction, nullptr, this, nullptr);
    if (!m_raised)
        return std::nullopt;
    const std::optional<QString> message = m_state.errorMessage();
    m_state.errorAction.set(m_settled.action);
    m_state.errorMessage.set(m_settled.message);
    return message;
}

// Queued, so that it runs once the event loop next gets to it: by then whatever raised the alert
// has run to a wait, and what it raised is the alert the user has.
void AlertCapture::raised()
{
    if (!m_raised)
        QMetaObject::invokeMethod(this, &AlertCapture::settle, Qt::QueuedConnection);
    m_raised = true;
}

void AlertCapture::settle()
{
    m_settled = shown();
    m_raised = false;
}

AlertCapture::Alert AlertCapture::shown() const
{
    return {m_state.errorMessage(), m_state.errorAction()};
}
