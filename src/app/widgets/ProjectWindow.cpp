/*
 * Sets up the main window around its central view, keeps its title equal to the project's name,
 * and turns a close request into hiding plus closed().
 */
#include "ProjectWindow.h"

#include "KeptWindow.h"
#include "PlaceholderViews.h"
#include "editor/AppState.h"
#include "editor/ProjectFiles.h"

#include <QCloseEvent>

ProjectWindow::ProjectWindow(AppState &state)
{
    setObjectName(QStringLiteral("ProjectWindow"));
    setCentralWidget(new PlaceholderView(QStringLiteral("ContentView")));
    resize(defaultSize);
    centreOnScreen(*this);
    const auto retitle = [this, &state] { setWindowTitle(projectName(state)); };
    // Sets the first title by hand, as the signal fires only on later changes of the project's
    // URL.
    retitle();
    connect(&state.projectURL, &ObservedSignals::changed, this, retitle);
}

void ProjectWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
    emit closed();
}
