#pragma once

// The sheet shown while an export runs: "Exporting…", a bar that follows exportProgress and a
// "Cancel" that asks a running export to stop (and does nothing when none runs). Neither Escape
// nor the close button closes it; it goes when the export ends and clears exportProgress.
//
// Threads: main thread.

#include <QDialog>

class AppState;

class ExportProgressSheet : public QDialog
{
    Q_OBJECT

public:
    ExportProgressSheet(AppState &state, QWidget *window);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
