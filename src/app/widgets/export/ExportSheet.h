#pragma once

// The export sheet: resolution, frame rate and dynamic range before an export, or, for a clip's
// sound alone, the note that it goes out as AAC in an M4A file. It keeps nothing of its own: the
// resolution is the editor's exportResolution, the frame rate and dynamic range are in
// exportOptions (while they are cleared, as the sheet closes, it shows 30 and Normal), and every
// field's change redraws it. Cancel (Escape) clears exportOptions; "Export…" (Return) hands over
// to confirmExport().
//
// Threads: main thread.

#include "kit/widgets/sheets/SheetFrame.h"

class AppState;
class QLabel;
class SegmentedPicker;

class ExportSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    ExportSheet(AppState &state, QWidget *window);

    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void fitHeight();

    AppState &m_state;
    QLabel *m_audioNote = nullptr;
    QWidget *m_options = nullptr;
    SegmentedPicker *m_resolution = nullptr;
    SegmentedPicker *m_frameRate = nullptr;
    SegmentedPicker *m_dynamicRange = nullptr;
    QLabel *m_resolutionFooter = nullptr;
    QLabel *m_frameRateFooter = nullptr;
    QLabel *m_dynamicRangeFooter = nullptr;
    QLabel *m_length = nullptr;
};
