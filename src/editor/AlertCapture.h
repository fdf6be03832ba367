#pragma once

// The refusal of an editor command run for another caller than the window (the command line, the
// reel cloner). Such a command reports a refusal only by raising the alert (errorMessage, with its
// errorAction); the capture hands that sentence to its caller and leaves the alert as the user had
// it, so the call neither closes an alert the user is reading nor leaves one of its own behind.
//
// Which message is the command's: one raised since the event loop last ran, that is in the
// stretch in which the command ends (a command raises its refusal as it ends). A message raised
// while the command waits came from the window or another caller: it stays up and is not the
// command's. A command that raises its refusal and then waits again is therefore not captured.
//
// Threads: main thread, with the state; the state must outlive the capture.

#include "EditorValues.h"

#include <QObject>
#include <QString>

#include <optional>

class AppState;

class AlertCapture : public QObject
{
public:
    // Starts listening; construct it just before the command starts.
    explicit AlertCapture(AppState &state);

    // Call once, as soon as the command has ended: the message it raised, if any, with the alert
    // put back as it was before the command raised it. Stops listening.
    std::optional<QString> finish();

private:
    struct Alert
    {
        std::optional<QString> message;
        std::optional<ErrorAction> action;
    };

    void raised();
    void settle();
    Alert shown() const;

    AppState &m_state;
    // The alert as the user has it, not counting what was raised since the event loop last ran.
    Alert m_settled;
    bool m_raised = false;
};
