#pragma once

// One small icon toggle of a track header: the symbol in its tint on a faint tinted square when the
// flag is on, greyed on nothing when it is off. It keeps no flag of its own; the header sets the
// look it shows and decides what a click sends.
//
// Threads: main thread.

#include "timeline/scene/TrackHeaderContent.h"

#include <QAbstractButton>

class HeaderToggle : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int side = 22;

    explicit HeaderToggle(QWidget *parent = nullptr);

    const timeline::HeaderToggleLook &look() const { return m_look; }
    void setLook(const timeline::HeaderToggleLook &look);

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    timeline::HeaderToggleLook m_look;
};
