#pragma once

// The input level as a horizontal bar: a faint capsule track and, over it, a capsule as long as
// the level (0 to 1, clamped) that runs from green to red along its own length. Changes glide
// over 50 ms. The voiceover sheet and the transport bar draw it. Main thread.

#include <QVariantAnimation>
#include <QWidget>

class LevelMeter : public QWidget
{
public:
    LevelMeter(int width, int height, QWidget *parent = nullptr);

    void setLevel(float level);
    // The level last given, after clamping, which the bar glides to.
    double level() const { return m_level; }
    // The level the bar is drawn at now, after clamping.
    double shownLevel() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_glide;
    double m_level = 0;
    double m_shown = 0;
};
