#include "app/widgets/dialogs/ErrorAlert.h"

#include "editor/state/AlertState.h"
#include "kit/widgets/sheets/AlertBox.h"

#include <QPushButton>

namespace {

// Where the message's first sentence ends: at a full stop, question or exclamation mark outside
// quotation marks that a capital follows; the whole message when it is one sentence.
qsizetype firstSentenceEnd(const QString &message)
{
    int quoted = 0;
    for (qsizetype at = 0; at + 2 < message.size(); ++at) {
        const QChar c = message[at];
        if (c == u'“')
            ++quoted;
        else if (c == u'”' && quoted > 0)
            --quoted;
        else if (quoted == 0 && (c == u'.' || c == u'?' || c == u'!') && message[at + 1].isSpace()) {
            qsizetype next = at + 1;
            while (next < message.size() && message[next].isSpace())
                ++next;
            if (next < message.size() && message[next].isUpper())
                return at + 1;
        }
    }
    return message.size();
}

} // namespace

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
    } else {
        // The message's first sentence says what failed and is the heading; what follows (what
        // to do) stands under it, and the library's words come last.
        const qsizetype end = firstSentenceEnd(message);
        title = message.left(end);
        QStringList parts;
        if (const QString rest = message.mid(end).trimmed(); !rest.isEmpty())
            parts.append(rest);
        if (!detail.isEmpty())
            parts.append(detail);
        body = parts.join(QStringLiteral("\n\n"));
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
