#pragma once

// The count-in over the viewer: the whole area dimmed by black at 35 %, the number large in the
// middle, and how to cancel beneath it. The preview area makes one while the editor's countdown
// has a value and hands it each new value; the overlay keeps only what it draws.
//
// Each new number comes in from a scale of 1.4 and transparent while the old one leaves the same
// way, over 0.25 s with an ease-out curve. Any integer is drawn as it is.
//
// Threads: main thread.

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class CountdownNumber;

class CountdownOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit CountdownOverlay(qint64 count, QWidget *parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const;
    // The number on its way out while a change animates; none once it has gone.
    std::optional<qint64> leavingCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CountdownNumber *m_number;
};

// The number itself, drawn with its transition.
class CountdownNumber : public QWidget
{
    Q_OBJECT

public:
    static constexpr int transitionMs = 250;

    explicit CountdownNumber(qint64 count, QWidget *parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const { return m_count; }
    std::optional<qint64> leaving() const { return m_leaving; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawNumber(QPainter &painter, qint64 number, double scale, double opacity);

    qint64 m_count;
    std::optional<qint64> m_leaving;
    QVariantAnimation m_transition;
};
