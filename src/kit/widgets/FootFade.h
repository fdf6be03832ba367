#pragma once

// A fade over the foot of a scroll area's view while more of its page lies below: the last rows
// shown melt into the background instead of ending cut at the edge, which tells that the page
// goes on. It lets every click through, and goes once the page is scrolled to its end.
//
// Threads: main thread.

#include <QColor>
#include <QWidget>

class QAbstractScrollArea;

namespace kit {

class FootFade : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 28;

    FootFade(QAbstractScrollArea &area, const QColor &background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QAbstractScrollArea &m_area;
    QColor m_background;
};

} // namespace kit
