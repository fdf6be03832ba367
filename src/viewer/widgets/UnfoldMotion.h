#pragma once

// How far a control that unfolds is open: 0 folded, 1 unfolded. Unfolding follows a spring with a
// response of 0.28 s and a damping fraction of 0.8 (it passes 1 by under 2 % before it settles),
// folding an ease-out curve of 0.15 s. Either can be interrupted at any moment: the next move
// starts from wherever the openness is. Both stay short (the spring is cut at 0.35 s, where it is
// within 0.3 % of 1), because Qt offers no reduce-motion setting of the desktop to ask.
//
// Threads: main thread.

#include <QObject>
#include <QVariantAnimation>

class UnfoldMotion : public QObject
{
    Q_OBJECT

public:
    explicit UnfoldMotion(bool open, QObject *parent = nullptr);

    // Starts the move toward open or folded; a move already toward that end goes on.
    void moveTo(bool open);
    double openness() const { return m_openness; }
    bool isMoving() const { return m_clock.state() == QAbstractAnimation::Running; }
    // The move's clock, from 0 to its length in milliseconds; for stepping a move by hand.
    QVariantAnimation &clock() { return m_clock; }

    static constexpr int unfoldMs = 350;
    static constexpr int foldMs = 150;

signals:
    void changed(double openness);

private:
    void step(double elapsedMs);

    QVariantAnimation m_clock;
    double m_openness;
    double m_from = 0;
    bool m_open;
};
