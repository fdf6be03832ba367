#pragma once

// The ratio control's buttons: one per canvas (a miniature frame of its shape and its label, bold
// and filled when it is the project's canvas) and the close button. Each draws at a presence the
// control sets as it unfolds: an opacity, a scale about its trailing edge, and for the current
// canvas how strongly its unfolded highlight shows.
//
// Threads: main thread.

#include "model/project/AspectPreset.h"

#include <QAbstractButton>

class RatioOption : public QAbstractButton
{
public:
    RatioOption(AspectPreset aspect, QWidget *parent);

    AspectPreset aspect() const { return m_aspect; }
    // Current: the project's canvas. Open: the control's state, which the tooltip names.
    void setLook(bool current, bool open);
    void setPresence(double opacity, double scale, double highlight);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    AspectPreset m_aspect;
    bool m_current = false;
    double m_opacity = 1;
    double m_scale = 1;
    double m_highlight = 0;
};

class RatioCloseButton : public QAbstractButton
{
public:
    explicit RatioCloseButton(QWidget *parent);

    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity = 1;
};
