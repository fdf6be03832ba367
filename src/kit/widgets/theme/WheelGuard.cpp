#include "kit/widgets/theme/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>

namespace kit {

namespace {

constexpr char guardName[] = "kitWheelGuard";

bool changesValueUnderWheel(const QObject &object)
{
    if (qobject_cast<const QScrollBar *>(&object))
        return false;
    return qobject_cast<const QComboBox *>(&object) || qobject_cast<const QAbstractSlider *>(&object)
        || qobject_cast<const QAbstractSpinBox *>(&object);
}

// Sees every event of the application; it acts only on the guarded controls' polish and wheel.
class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !changesValueUnderWheel(*watched))
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (type == QEvent::Polish) {
            // A wheel would hand the focus to the control before the guard could see it.
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (control->hasFocus())
            return false;
        // Ignored and handled: the application offers it to the control's parents in turn.
        event->ignore();
        return true;
    }
};

} // namespace

void guardControlsFromWheel(QApplication &application)
{
    if (application.findChild<QObject *>(QLatin1String(guardName), Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new WheelGuard(&application);
    guard->setObjectName(QLatin1String(guardName));
    application.installEventFilter(guard);
}

} // namespace kit
