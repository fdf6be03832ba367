#pragma once

// The sheet shown while an export runs: "Exporting…", a bar and the percentage done, both following
// exportProgress, and a "Cancel" that asks a running export to stop (and does nothing when none
// runs). Neither Escape nor the close button closes it; it goes when the export ends and clears
// exportProgress.
//
// Threads: main thread.

#include "kit/widgets/sheets/SheetFrame.h"

class AppState;

class ExportProgressSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    ExportProgressSheet(AppState &state, QWidget *window);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
