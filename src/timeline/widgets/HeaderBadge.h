#pragma once

// A track header's small level or opacity badge: a symbol and "85%", fainter when the track is
// muted or hidden. It takes its natural size and never wraps; clicks pass through to the header.
//
// Threads: main thread.

#include "timeline/scene/TrackHeaderContent.h"

#include <QWidget>

class HeaderBadge : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderBadge(QWidget *parent = nullptr);

    const timeline::HeaderBadgeLook &look() const { return m_look; }
    void setLook(const timeline::HeaderBadgeLook &look);
    // The opacity its symbol and text are drawn at: fainter when dim.
    double shownOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    timeline::HeaderBadgeLook m_look;
};
