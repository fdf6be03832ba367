#pragma once

// The services the state owns, created once with it and kept for its life: the dialog service
// every question goes through, and the application shell the program registers while its windows
// exist (editor/ports/ApplicationShell.h). The asset store and the importer are units of the media
// library (media/AssetServices.h). A unit that needs a service includes this header and reaches
// the part through editorServices(state).
//
// Threads: main thread only.

#include <functional>
#include <memory>

class AppState;
class ApplicationShell;
class DialogService;

class EditorServices
{
public:
    // Every question goes through this; the default answers by the headless policy.
    DialogService &dialogs() const { return *m_dialogs; }
    void setDialogService(std::unique_ptr<DialogService> dialogs);
    // Hands the dialog service to `wrap` and keeps what it returns in its place: a launch scenario
    // puts a decorator around the service for a while and takes it off again.
    void wrapDialogService(
        const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap);
    // The shell whose windows show this state; null without one.
    ApplicationShell *shell() const { return m_shell; }
    // Registers `shell`, or none to take the registered one back.
    void setShell(ApplicationShell *shell) { m_shell = shell; }

protected:
    EditorServices();
    EditorServices(const EditorServices &) = delete;
    EditorServices &operator=(const EditorServices &) = delete;
    ~EditorServices();

    std::unique_ptr<DialogService> m_dialogs;
    ApplicationShell *m_shell = nullptr;
};

// The services of `state`, for a unit that knows the whole state only by its declaration.
EditorServices &editorServices(AppState &state);
const EditorServices &editorServices(const AppState &state);
