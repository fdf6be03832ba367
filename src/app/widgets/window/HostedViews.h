#pragma once

// Every view the project window hosts but does not own the behaviour of: the panels, bars and
// sheets that other parts of the program build. Each is made here and nowhere else, and carries its
// view name as objectName.
//
// Threads: main thread.

#include <QUuid>

class AppState;
class QDialog;
class QWidget;

namespace HostedViews {

QWidget *trackPanel(AppState &state, const QUuid &trackID);
QWidget *clipInspectorSidebar(AppState &state);
QWidget *subtitleSidebar(AppState &state, const QUuid &trackID);
// The player's view, and the texts and captions drawn over it.
QWidget *previewView(AppState &state);
QWidget *captionPreviewOverlay(AppState &state);
QWidget *accountToolbarButton(AppState &state);
QWidget *transportBar(AppState &state);
QWidget *trackHeaderColumn(AppState &state);
QWidget *timelineHost(AppState &state);

QDialog *voiceoverSheet(AppState &state, QWidget *window);
QDialog *workspaceSheet(AppState &state, QWidget *window);
QDialog *rangeSheet(AppState &state, const QUuid &clipID, QWidget *window);
QDialog *exportSheet(AppState &state, QWidget *window);
QDialog *exportDoneSheet(AppState &state, QWidget *window);

} // namespace HostedViews
