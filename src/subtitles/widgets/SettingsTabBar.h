#pragma once

// The Settings window's tab bar, drawn like the editor's other segmented choices (the export
// sheet's, the placement controls'): the tabs as one row of joined segments of equal width,
// rounded at both ends and centred in a strip across the window, each with its symbol and title;
// the shown tab in the highlight colour. A hairline closes the strip at the bottom. Picking, the
// keyboard and the tabs' order are QTabBar's own.
//
// Threads: main thread.

#include <QTabBar>

class SettingsTabBar : public QTabBar
{
    Q_OBJECT

public:
    static constexpr int segmentHeight = 28;
    static constexpr int stripHeight = 48;

    explicit SettingsTabBar(QWidget *parent = nullptr);

    // Where tab `index` is drawn: its tab's width at the segment's height, centred in the strip.
    QRect segmentRect(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int labelWidth(int index) const;
    void paintLabel(QPainter &painter, int index, bool shown) const;
};
