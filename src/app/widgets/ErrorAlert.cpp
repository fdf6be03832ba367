#include "ErrorAlert.h"

#include "editor/state/AlertState.h"
#include "kit/widgets/AlertBox.h"

#include <QPushButton>

QMessageBox *makeErrorAlert(AppState &state, QWidget &window)
{
    const QString message = alertState(state).errorMessage().value_or(QString());
    const QString detail = alertState(state).errorDetail();
    const QString heading = alertState(state).errorHeading();
    QString title, body;
    if (!heading.isEmpty()) {
        // The heading says what failed; the message says why, and the library's words, which few
        // people can act on, come last.
        title = heading;
        body = detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail;
    } else if (!detail.isEmpty()) {
        // A message with the library's words under it is the heading itself.
        title = message;
        body = detail;
    } else {
        // A message alone stands under the product's name.
        title = QStringLiteral("Vistrel");
        body = message;
    }
    auto *box = new kit::AlertBox(kit::AlertBox::Symbol::warning, title, body, &window);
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
