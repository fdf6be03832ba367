#pragma once

// A labelled slider that reports live and final values. The label (11 px, secondary) and the
// caller's formatted display (11 px monospaced) sit above a continuous slider over `range`, in
// slider units; `toSlider` and `fromSlider` map between those and model values.
//
// Invariants
// - Every change the person makes (a drag, a click on the groove, the wheel, a key) reaches
//   `onChange` as calls with `editing` true and then exactly one call with `editing` false, which
//   carries the model value the caller last set: by then it has applied the live values, so that
//   is the value the gesture ended on. A gesture left open would keep the editor's live-edit
//   snapshot, and the next undo would silently return to it. A slider hidden in the middle of a
//   gesture (the pane took its section away because the clip went) makes that final call then.
// - setValue() never calls `onChange`: model updates do not run commands again.
// - The slider neither clamps nor snaps; the caller's `fromSlider` does.
//
// Threads: main thread.

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

class LabeledSlider : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString label;
        double lower = 0;
        double upper = 1;
        std::function<double(double)> toSlider;
        std::function<double(double)> fromSlider;
        std::function<void(double value, bool editing)> onChange;
    };

    // Positions across the range: fine enough that a step is below what a display shows.
    static constexpr int steps = 100000;

    explicit LabeledSlider(Config config, QWidget *parent = nullptr);

    // The model value and its display, from the caller.
    void setValue(double value, const QString &display);
    double value() const { return m_value; }
    QString display() const;
    QSlider *slider() const { return m_slider; }
    // The slider's integer position of a slider-unit position.
    int stepOf(double position) const;
    // Makes the final call of a gesture still open; nothing otherwise. The owner calls it before it
    // points the slider at another object or goes away, since a destroyed slider makes no call.
    void endGesture();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void moved(int step);

    Config m_config;
    double m_value = 0;
    bool m_open = false;
    bool m_setting = false;
    QLabel *m_display;
    QSlider *m_slider;
};
