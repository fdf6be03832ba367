#include "app/widgets/dialogs/WelcomeAlert.h"

#include "app/widgets/dialogs/ErrorAlert.h"
#include "editor/state/AlertState.h"

#include <QEvent>
#include <QMessageBox>
#include <QTimer>

WelcomeAlert::WelcomeAlert(AppState &state, QWidget &welcome, std::function<bool()> projectShows)
    : QObject(&welcome)
    , m_state(state)
    , m_welcome(welcome)
    , m_projectShows(std::move(projectShows))
{
    for (ObservedSignals *field : {static_cast<ObservedSignals *>(&alertState(state).errorMessage),
                                   static_cast<ObservedSignals *>(&alertState(state).errorAction)})
        connect(field, &ObservedSignals::changed, this, &WelcomeAlert::remake);
    welcome.installEventFilter(this);
}

bool WelcomeAlert::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_welcome)
        return false;
    if (event->type() == QEvent::Show) {
        // Shown once the window is on the screen, so it comes up above the window, centred on it.
        QTimer::singleShot(0, this, &WelcomeAlert::refresh);
    } else if (event->type() == QEvent::Hide && m_shown) {
        dismiss();
    }
    return false;
}

void WelcomeAlert::refresh()
{
    if (m_shown || !alertState(m_state).errorMessage() || !m_welcome.isVisible() || m_projectShows())
        return;
    m_shown = makeErrorAlert(m_state, m_welcome);
    connect(m_shown, &QDialog::finished, this, &WelcomeAlert::closed);
    m_shown->show();
}

void WelcomeAlert::remake()
{
    if (m_shown)
        dismiss();
    refresh();
}

void WelcomeAlert::dismiss()
{
    // The alert may be inside one of its own button handlers, so it goes on a later turn.
    QMessageBox *box = m_shown;
    m_shown = nullptr;
    box->disconnect(this);
    box->hide();
    box->deleteLater();
}

void WelcomeAlert::closed()
{
    dismiss();
    alertState(m_state).errorMessage.set(std::nullopt);
    alertState(m_state).errorDetail.set(QString());
    alertState(m_state).errorHeading.set(QString());
    alertState(m_state).errorAction.set(std::nullopt);
}
