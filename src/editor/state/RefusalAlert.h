#pragma once

// The window's side of a command's outcome. Commands return a Result and never write the alert
// themselves: the window's callers (menus, gestures, inspectors, drops) hand the outcome here, so
// a refusal becomes the alert the user reads, while the command line prints the same Result and
// leaves the alert as the user has it. Here the window decides, once for every caller, what a
// refusal shows: the alert with the window's words for it, or nothing where the view already says
// it (refusal::PassedOver).
//
// Threads: main thread, like the state.

#include "editor/state/EditorValues.h"
#include "model/Result.h"

#include <QCoroTask>

class AppState;

// The window's words for a refusal: a track named with the way to unlock it from the window, a
// place as "here". A refusal both roads say alike is its own sentence.
QString windowSentence(const Error &error);

// Raises the refusal's sentence as the alert, with the action its button offers, if any.
void showRefusal(AppState &state, const Error &refusal, std::optional<ErrorAction> action = std::nullopt);

// Raises the refusal's sentence under `heading`, which names what failed ("Could not import
// Harbour.mp4"), for a caller that knows more than the sentence says.
void showRefusal(AppState &state, const QString &heading, const Error &refusal);

// Raises the outcome's refusal; an edit that went through leaves the alert as it was.
template<class T> void showRefusal(AppState &state, const Result<T> &outcome)
{
    if (!outcome)
        showRefusal(state, outcome.error());
}

// Starts a command that waits, nobody awaiting it, and raises its refusal when it ends, unless the
// state is gone by then.
void showRefusalWhenDone(AppState &state, QCoro::Task<Result<void>> command);
