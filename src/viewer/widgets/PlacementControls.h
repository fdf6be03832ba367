#pragma once

// The caption placement line: Top, Middle and Bottom as a segmented choice and, for Bottom, a
// slider for the distance from the bottom edge with its percent. It keeps no placement of its own
// beyond the one it shows: every change goes out through placementChanged() as it happens, and
// its owner sets the placement back when it changes elsewhere.
//
// Choosing Top or Middle hides the slider and keeps the offset. An offset outside the slider's
// range shows its own percent with the knob at the nearer end; one that is not finite shows "–%"
// with the knob at the bottom. Neither is written back until the user moves the slider.
//
// Threads: main thread.

#include "model/overlays/CaptionPlacement.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QSlider;
class SegmentedPicker;

class PlacementControls : public QWidget
{
    Q_OBJECT

public:
    enum class Width { regular, compact };

    explicit PlacementControls(CaptionPlacement placement, Width width = Width::regular,
                               QWidget *parent = nullptr);

    const CaptionPlacement &placement() const { return m_placement; }
    // Shows `placement` without announcing it.
    void setPlacement(const CaptionPlacement &placement);

    QAbstractButton *segment(CaptionPosition position) const;
    SegmentedPicker *picker() const { return m_picker; }
    QSlider *slider() const { return m_slider; }
    QLabel *percent() const { return m_percent; }

signals:
    void placementChanged(const CaptionPlacement &placement);

private:
    void display(const CaptionPlacement &placement);
    void change(const CaptionPlacement &placement);

    CaptionPlacement m_placement;
    SegmentedPicker *m_picker = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_percent = nullptr;
    QWidget *m_spacer = nullptr;
};
