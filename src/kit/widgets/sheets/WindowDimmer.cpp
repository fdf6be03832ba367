/*
 * Puts a translucent child widget over a window for as long as a dialog is shown. An event filter
 * owned by the dialog creates the shade on Show and deletes it on Hide, and the shade filters its
 * window's events in turn to keep its size.
 */
#include "kit/widgets/sheets/WindowDimmer.h"

#include "kit/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace kit {

namespace {

constexpr double dimming = 0.35;

// A child of the dialog that watches it show and hide; going with the dialog, it lifts the shade.
class ShadeWhileShown : public QObject
{
public:
    explicit ShadeWhileShown(QWidget &dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    ~ShadeWhileShown() override { delete m_shade; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_dialog)
            return false;
        // A further Show while the shade exists must not stack a second one, which would darken
        // the window twice.
        if (event->type() == QEvent::Show && !m_shade && m_dialog.parentWidget())
            m_shade = new WindowDimmer(m_dialog.parentWidget()->window());
        else if (event->type() == QEvent::Hide)
            delete m_shade;
        return false;
    }

private:
    QWidget &m_dialog;
    // The shade is the window's child and may be destroyed along with it; the guarded pointer then
    // turns null, so deleting it again does nothing.
    QPointer<QWidget> m_shade;
};

} // namespace

void dimWindowWhileShown(QWidget &dialog)
{
    new ShadeWhileShown(dialog);
}

WindowDimmer::WindowDimmer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("SheetDimmer"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    // A child added to a window that is already visible stays hidden until shown explicitly.
    show();
}

bool WindowDimmer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void WindowDimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour(Colour::shadow, dimming));
}

} // namespace kit
