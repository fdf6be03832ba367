#pragma once

// Every question the editor asks goes through one DialogService: alerts with buttons, questions
// answered with one line of text, open panels and save panels. Answers come back through
// coroutines, so no caller blocks the event loop and a headless run (tests, the command-line
// client starting the editor on a server) is answered by policy instead of hanging on a window
// nobody sees.
//
// The Qt implementation belongs to the application shell; ScriptedDialogService answers from a
// script and, when the script is empty, by the headless policy: an alert gets its cancel button,
// and a text question or a panel is cancelled.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AlertRequest
{
    enum class Style { informational, warning, critical };

    QString title;
    QString message;
    // In display order; the first is the default button. Never empty when asked.
    QStringList buttons;
    // The button that leaves everything as it is, which the headless policy picks; none means
    // the first button.
    std::optional<int> cancelButton;
    Style style = Style::warning;
};

// A question answered by typing one line, with a button that confirms it and one that cancels.
struct TextRequest
{
    QString title;
    QString message;
    // Shown in the empty field.
    QString placeholder;
    // The field's text when the question opens.
    QString text;
    QString confirmButton;
    QString cancelButton = QStringLiteral("Cancel");
};

struct OpenPanelRequest
{
    QString title;
    // The line shown inside the panel that says what the files are for.
    QString message;
    QString directory;
    // File name extensions without the dot; empty allows every file.
    QStringList extensions;
    bool allowsMultiple = false;
    bool choosesDirectories = false;
    // Whether the panel offers to make a new folder where it is.
    bool createsDirectories = false;
    // The title of the button that confirms the choice; empty for the panel's own.
    QString prompt;
};

struct SavePanelRequest
{
    QString title;
    // The line shown inside the panel that says what is saved.
    QString message;
    QString directory;
    QString fileName;
    QStringList extensions;
};

class DialogService
{
public:
    virtual ~DialogService() = default;

    // The index of the chosen button in request.buttons.
    virtual QCoro::Task<int> alert(AlertRequest request) = 0;
    // The field's text as it was confirmed; none when the question was cancelled.
    virtual QCoro::Task<std::optional<QString>> askText(TextRequest request) = 0;
    // The chosen paths; empty when the panel was cancelled.
    virtual QCoro::Task<QStringList> chooseFiles(OpenPanelRequest request) = 0;
    // The chosen path; none when the panel was cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseSaveLocation(SavePanelRequest request) = 0;
};
