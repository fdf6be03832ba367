#pragma once

// The real dialogs of QtDialogService, found and answered as a person answers them: a panel whose
// rows are clicked before its accept button, a path typed into the panel's name field and Return,
// a prompt's text typed and Return, an alert's button clicked by its title, Escape.
//
// Every helper waits for the dialog by the event loop (never a fixed time) and fails the test
// when the dialog or the control it needs does not appear. Clicks and keys arrive from inside the
// running event loop, as the program gets them from the window system.

#include "kit/widgets/sheets/PromptBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

namespace realDialogs {

// The shown dialog of this type the editor opened, once it is up; null when none came, and once
// the dialog is gone after its answer.
QPointer<QFileDialog> filePanel();
QPointer<kit::PromptBox> textPrompt();
QPointer<QMessageBox> alertBox();

// Types `path` into the panel's name field and presses Return, as a person would with a whole
// path or a name in the panel's folder.
void typeAndReturn(QFileDialog *panel, const QString &path);
// Shows `folder` in the panel, clicks the rows of `names` in it (Ctrl held from the second on)
// and clicks the accept button.
void chooseIn(QFileDialog *panel, const QString &folder, const QStringList &names);
// Shows `folder` in the panel and double-clicks the row of `name`.
void doubleClickIn(QFileDialog *panel, const QString &folder, const QString &name);
// The panel's rows shown in its folder, by name.
QStringList rowsOf(QFileDialog *panel);

// Replaces the prompt's text with `text` by typing it, and presses Return.
void typeAndReturn(kit::PromptBox *prompt, const QString &text);
// Clicks the alert's button of this title.
void click(QMessageBox *alert, const QString &title);

// Presses Escape in the dialog, where its keyboard focus is.
void escape(QDialog *dialog);
// Runs the event loop until `dialog` (null when gone already) is gone: the question has been
// answered and its asker has taken the answer.
void waitUntilGone(QDialog *dialog);

} // namespace realDialogs
