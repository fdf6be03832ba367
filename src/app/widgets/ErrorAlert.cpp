#include "ErrorAlert.h"

#include "editor/AlertState.h"
#include "kit/widgets/AlertBox.h"

#include <QPushButton>

QMessageBox *makeErrorAlert(AppState &state, QWidget &window)
{
    // A message with the library's words under it is the heading itself; a message alone stands
    // under the product's name.
    const QString message = alertState(state).errorMessage().value_or(QString());
    const QString detail = alertState(state).errorDetail();
    auto *box = new kit::AlertBox(kit::AlertBox::Symbol::warning,
                                  detail.isEmpty() ? QStringLiteral("Vistrel") : message,
                                  detail.isEmpty() ? message : detail, &window);
    box->setObjectName(QStringLiteral("ErrorAlert"));
    if (const auto &action = alertState(state).errorAction()) {
        QPushButton *button = box->addButton(
            QString(action->title).replace(QLatin1Char('&'), QStringLiteral("&&")), QMessageBox::AcceptRole);
        QObject::connect(button, &QPushButton::clicked, box, [perform = action->perform] {
            if (perform)
                perform();
        });
    }
    // Escape and the close button are "OK": they never run the action.
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}
