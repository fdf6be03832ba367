/*
 * Turns editor fields into dialogs over the project window, from a list whose order is the
 * priority. A change of a field reaches fieldChanged(), which may drop the current dialog, and
 * then refresh(), which closes one no longer wanted and shows the first that is. When the user
 * closes a dialog, finished() drops it, clears its field and refreshes again. m_shown and
 * m_shownIndex describe the same dialog and change together in show() and dismiss().
 */
#include "app/widgets/window/ProjectPresentations.h"

#include "app/widgets/dialogs/ErrorAlert.h"
#include "app/widgets/export/ExportProgressSheet.h"
#include "app/widgets/window/HostedViews.h"
#include "editor/files/Autosave.h"
#include "editor/files/ProjectQuestions.h"
#include "editor/state/AlertState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "export/ExportState.h"
#include "kit/widgets/sheets/AlertBox.h"
#include "platform/dialogs/DestructiveRole.h"
#include "platform/process/Async.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "workspace/state/WorkspaceState.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Track names go on buttons as typed; only the mnemonic mark is escaped, and a long name is
// shortened in the middle, whole in the tooltip.
constexpr int trackButtonWidth = 320;

QMessageBox *alert(QWidget &window, const QString &title, const QString &message,
                   kit::AlertBox::Symbol symbol = kit::AlertBox::Symbol::none)
{
    return new kit::AlertBox(symbol, title, message, &window);
}

// A track named "Voice & Music" goes on the button as "Voice && Music", which Qt draws with one
// ampersand. Shortening comes before the doubling, so the cut can't split a doubled mark and the
// width is measured on the text as drawn.
QPushButton *trackButton(QMessageBox &box, const Track &track)
{
    const QString oneLine = QString(track.name).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = box.fontMetrics().elidedText(oneLine, Qt::ElideMiddle, trackButtonWidth);
    QPushButton *button = box.addButton(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                        QMessageBox::AcceptRole);
    button->setToolTip(track.name);
    return button;
}

} // namespace

ProjectPresentations::ProjectPresentations(AppState &state, QWidget &window)
    : QObject(&window)
    , m_state(state)
    , m_window(window)
{
    // A range sheet cannot be opened for a clip that is gone: the request is dropped before any
    // presentation sees it. A clip removed while its sheet is open leaves the sheet, which then
    // shows only its title and buttons.
    const auto dropGoneRequest = [&state] {
        if (sheetState(state).rangeEditClip()
            && !documentState(state).project().locate(*sheetState(state).rangeEditClip()))
            sheetState(state).rangeEditClip.set(std::nullopt);
    };
    dropGoneRequest();
    // Connected before the add() calls below, because Qt calls slots in the order of their
    // connection: fieldChanged() for this field then runs after the check.
    connect(&sheetState(state).rangeEditClip, &ObservedSignals::changed, this, dropGoneRequest);
    add({[&state] { return subtitleState(state).subtitlePrompt(); },
         [this] { return subtitleQuestion(); },
         [&state] { subtitleState(state).subtitlePrompt.set(false); },
         {&subtitleState(state).subtitlePrompt}});
    add({[&state] { return recordingState(state).recordPrompt(); },
         [this] { return HostedViews::voiceoverSheet(m_state, &m_window); },
         [&state] { recordingState(state).recordPrompt.set(false); },
         {&recordingState(state).recordPrompt}});
    add({[&state] { return workspaceState(state).workspacePanel(); },
         [this] { return HostedViews::workspaceSheet(m_state, &m_window); },
         [&state] { workspaceState(state).workspacePanel.set(false); },
         {&workspaceState(state).workspacePanel}});
    add({[&state] { return sheetState(state).rangeEditClip().has_value(); },
         [this] { return HostedViews::rangeSheet(m_state, *sheetState(m_state).rangeEditClip(), &m_window); },
         [&state] { sheetState(state).rangeEditClip.set(std::nullopt); },
         {&sheetState(state).rangeEditClip},
         true});
    add({[&state] { return sessionHistory(state).recoveryPending(); },
         [this] { return recoveryQuestion(); },
         [&state] { sessionHistory(state).recoveryPending.set(false); },
         {&sessionHistory(state).recoveryPending}});
    add({[&state] { return alertState(state).errorMessage().has_value(); },
         [this] { return errorAlert(); },
         [&state] {
             // The message goes first because wanted() reads it. If errorAction changed while the
             // message was still set, the refresh() it causes would bring the alert straight back.
             alertState(state).errorMessage.set(std::nullopt);
             alertState(state).errorDetail.set(QString());
             alertState(state).errorHeading.set(QString());
             alertState(state).errorAction.set(std::nullopt);
         },
         {&alertState(state).errorMessage, &alertState(state).errorAction},
         true});
    add({[&state] { return exportState(state).exportOptions().has_value(); },
         [this] { return HostedViews::exportSheet(m_state, &m_window); },
         [&state] { exportState(state).exportOptions.set(std::nullopt); },
         {&exportState(state).exportOptions}});
    add({[&state] { return exportState(state).exportDone().has_value(); },
         [this] { return HostedViews::exportDoneSheet(m_state, &m_window); },
         [&state] { exportState(state).exportDone.set(std::nullopt); },
         {&exportState(state).exportDone}});
    // With an empty write back, a dialog that finished while exportProgress is still set would be
    // made again by the refresh() in finished().
    add({[&state] { return exportState(state).exportProgress().has_value(); },
         [this] { return progressSheet(); },
         [] {},
         {&exportState(state).exportProgress}});
    window.installEventFilter(this);
    // Picks up requests made before this object existed. While the window is still hidden it shows
    // nothing, and the Show event in eventFilter() takes over.
    refresh();
}

void ProjectPresentations::add(Presentation presentation)
{
    // The size before the append is the position the new entry gets. Entries are only ever
    // appended, so the index captured by the connections stays right.
    const qsizetype index = m_presentations.size();
    for (ObservedSignals *field : presentation.fields)
        connect(field, &ObservedSignals::changed, this, [this, index] { fieldChanged(index); });
    m_presentations.append(std::move(presentation));
}

void ProjectPresentations::fieldChanged(qsizetype index)
{
    // If a second error arrives while the error alert shows, the old alert goes here and refresh()
    // builds one with the new text. Without remakeOnChange the open dialog stays as long as its
    // field still asks for it.
    if (index == m_shownIndex && m_presentations[index].remakeOnChange)
        dismiss();
    refresh();
}

bool ProjectPresentations::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::Show) {
        // Shown once the window is on the screen, so it comes up above the window, centred on it.
        QTimer::singleShot(0, this, &ProjectPresentations::refresh);
    } else if (event->type() == QEvent::Hide && m_shown) {
        // The field stays set, so the refresh() after the next Show event makes the dialog again.
        dismiss();
    }
    // The filter only watches, so the window still handles each event itself.
    return false;
}

void ProjectPresentations::refresh()
{
    // A dialog that is still wanted is never pushed aside by one earlier in the list: the scan
    // below runs only when nothing shows. If recovery and an error both ask, recovery comes first
    // and the error follows once it is finished.
    if (m_shown && !m_presentations[m_shownIndex].wanted())
        dismiss();
    if (m_shown || !m_window.isVisible())
        return;
    for (qsizetype index = 0; index < m_presentations.size(); ++index) {
        if (m_presentations[index].wanted()) {
            show(index);
            return;
        }
    }
}

void ProjectPresentations::show(qsizetype index)
{
    // Recorded before the dialog is shown, so a refresh() that runs meanwhile sees it and doesn't
    // make a second one.
    m_shown = m_presentations[index].make();
    m_shownIndex = index;
    connect(m_shown, &QDialog::finished, this, &ProjectPresentations::finished);
    m_shown->show();
}

void ProjectPresentations::dismiss()
{
    // Closed without a write back: its field already says it is gone. The dialog may be inside
    // one of its own button handlers, so it goes on a later turn.
    QDialog *dialog = m_shown;
    // The members are cleared before the dialog is touched, so whatever hiding it sets off already
    // finds nothing shown. Callers make sure that a dialog is showing.
    m_shown = nullptr;
    m_shownIndex = -1;
    // A later finished signal from this dialog would otherwise reach finished() with the index at
    // -1, or with that of the next dialog.
    dialog->disconnect(this);
    dialog->hide();
    dialog->deleteLater();
}

void ProjectPresentations::finished()
{
    // dismiss() resets the index, so it is saved first. The write back must come after dismiss():
    // the changed field runs refresh(), which may show the next dialog at once, and a dismiss()
    // after that would close the wrong one. The last refresh() covers a write back that changed no
    // field.
    const qsizetype index = m_shownIndex;
    dismiss();
    m_presentations[index].writeBack();
    refresh();
}

QDialog *ProjectPresentations::subtitleQuestion()
{
    QMessageBox *box = alert(m_window, QStringLiteral("Generate subtitles from which track?"),
                             QStringLiteral("The track's sound is transcribed into a subtitles track."));
    box->setObjectName(QStringLiteral("SubtitleSourceQuestion"));
    for (const Track &track : documentState(m_state).project().transcribableTracks()) {
        // The ID is copied into the lambda because the track reference ends with the loop. These
        // connections start at the buttons, so the disconnect in dismiss(), which covers the
        // dialog's own signals, leaves them working.
        connect(trackButton(*box, track), &QPushButton::clicked, this,
                [this, id = track.id] { startSubtitles(m_state, id, std::nullopt); });
    }
    // The write back clears only subtitlePrompt, so cancelling has to drop the replace target
    // here.
    connect(box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole), &QPushButton::clicked, this,
            [this] { subtitleState(m_state).subtitleReplaceTarget.set(std::nullopt); });
    return box;
}

QDialog *ProjectPresentations::recoveryQuestion()
{
    QMessageBox *box = alert(
        m_window, recoveryQuestionTitle(),
        QStringLiteral(
            "Vistrel found an autosaved copy of a project that wasn't saved before the app last closed."));
    box->setObjectName(QStringLiteral("RecoveryQuestion"));
    // Restoring keeps the work, so it is the default; discarding it is drawn as the destroying one.
    QPushButton *restore = box->addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    box->setDefaultButton(restore);
    // The recovery work is a coroutine, so it is started detached and the click handler returns
    // without waiting for it.
    connect(restore, &QPushButton::clicked, this, [this] { Async::detach(restoreRecovery(m_state)); });
    QPushButton *discard = box->addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    DestructiveRole::mark(*discard);
    connect(discard, &QPushButton::clicked, this, [this] { Async::detach(discardRecovery(m_state)); });
    return box;
}

QDialog *ProjectPresentations::errorAlert()
{
    return makeErrorAlert(m_state, m_window);
}

QDialog *ProjectPresentations::progressSheet()
{
    return new ExportProgressSheet(m_state, &m_window);
}
