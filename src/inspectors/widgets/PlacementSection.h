#pragma once

// The "Placement" section: Fit, Fill and Reset, the scale slider on base-2 exponents, the X and Y
// offsets in percent, the crop-mode toggle, the crop rows with "Clear crop", and the note on the
// viewer's gestures. Every control builds a whole transform and hands it to the editor's framing
// commands, which clamp, refuse locked tracks and name the undo step; the toggle writes
// ViewerState::cropMode.
//
// The shown transform is the one last passed to showTransform(); the slider and Fit start
// from the selected video clip's transform at the moment they act, so a live drag builds on its
// own last step.
//
// Threads: main thread.

#include "kit/widgets/SidebarSection.h"

#include "model/project/ClipTransform.h"

class AppState;
class DetailRow;
class LabeledSlider;
class NumberField;
class QPushButton;

class PlacementSection : public SidebarSection
{
    Q_OBJECT

public:
    PlacementSection(AppState &state, QWidget *parent = nullptr);

    void showTransform(const ClipTransform &shown);

    LabeledSlider *scale() const { return m_scale; }
    NumberField *x() const { return m_x; }
    NumberField *y() const { return m_y; }

private:
    QWidget *framingButtons();
    QWidget *offsetFields();
    QWidget *cropRows();
    void setScale(double scale, bool editing);
    void fit();
    void setOffset(double percent, bool vertical);
    void clearCrop();

    AppState &m_state;
    ClipTransform m_shown;
    QPushButton *m_reset = nullptr;
    LabeledSlider *m_scale = nullptr;
    NumberField *m_x = nullptr;
    NumberField *m_y = nullptr;
    QPushButton *m_cropMode = nullptr;
    QWidget *m_crops = nullptr;
    DetailRow *m_cropLeftRight = nullptr;
    DetailRow *m_cropTopBottom = nullptr;
};
