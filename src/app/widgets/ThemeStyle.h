#pragma once

// The editor's style: Fusion, with the menu items and buttons marked destructive
// (platform/DestructiveRole.h) drawn in `destructive`: their text red, a highlighted item white on
// red. Main thread.

#include <QColor>
#include <QProxyStyle>

class ThemeStyle : public QProxyStyle
{
public:
    ThemeStyle(QStyle *base, QColor destructive);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    QColor m_destructive;
};
