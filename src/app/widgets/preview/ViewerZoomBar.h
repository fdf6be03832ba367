#pragma once

// The viewer's zoom capsule: zoom out, the zoom as a label that returns to fit, zoom in, a divider
// and the guides menu. Each button sets the editor's viewerZoom (setViewerZoom clamps it to
// 0.25…8); the label follows viewerZoom whoever changes it. The bar keeps no state of its own.
//
// Threads: main thread.

#include <QWidget>

class AppState;
class QAbstractButton;

class ViewerZoomBar : public QWidget
{
    Q_OBJECT

public:
    explicit ViewerZoomBar(AppState &state, QWidget *parent = nullptr);

    // "Fit" at exactly 1, else the zoom in percent rounded half away from zero, then "%".
    static QString label(double zoom);

    QAbstractButton *zoomOutButton() const { return m_out; }
    QAbstractButton *fitButton() const { return m_fit; }
    QAbstractButton *zoomInButton() const { return m_in; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppState &m_state;
    QAbstractButton *m_out = nullptr;
    QAbstractButton *m_fit = nullptr;
    QAbstractButton *m_in = nullptr;
};
