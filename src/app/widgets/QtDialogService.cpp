/*
 * Answers the editor's requests for alerts, text and files with Qt dialogs, as coroutines. Each
 * request asks m_parentWindow for the current parent, builds a dialog, opens it without blocking
 * and waits for finished(), so the event loop keeps running meanwhile. A dismissed dialog yields
 * the cancel index, no value or an empty list. QPointers guard the dialogs, since a parent may
 * destroy them during the wait.
 */
#include "QtDialogService.h"

#include "editor/AppState.h"
#include "platform/ScriptedDialogService.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(AlertRequest::Style style)
{
    switch (style) {
    case AlertRequest::Style::informational:
        return QMessageBox::Information;
    case AlertRequest::Style::warning:
        return QMessageBox::Warning;
    case AlertRequest::Style::critical:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::Warning;
}

QString nameFilter(const QStringList &extensions)
{
    if (extensions.isEmpty())
        return {};
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return patterns.join(QLatin1Char(' '));
}

// A non-native dialog, so it looks like the rest of the program and tests can drive it.
QFileDialog *fileDialog(QWidget *parent, const QString &title, const QString &directory,
                        const QStringList &extensions)
{
    auto *dialog = new QFileDialog(parent, title, directory);
    // Set before the other properties, as Qt asks, because it decides which kind of dialog they
    // apply to.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Without a parent there is no window to block, so the dialog blocks the whole application
    // instead.
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!extensions.isEmpty())
        dialog->setNameFilter(nameFilter(extensions));
    return dialog;
}

} // namespace

QtDialogService::QtDialogService(std::function<QWidget *()> parentWindow)
    : m_parentWindow(std::move(parentWindow))
{
}

void QtDialogService::installFor(AppState &state, std::function<QWidget *()> parentWindow)
{
    // On the "offscreen" platform the state keeps the dialog service it already has.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        state.setDialogService(std::make_unique<QtDialogService>(std::move(parentWindow)));
}

QCoro::Task<int> QtDialogService::alert(AlertRequest request)
{
    QWidget *parent = m_parentWindow();
    QPointer<QMessageBox> box = new QMessageBox(iconOf(request.style), QStringLiteral("Vistrel"),
                                                request.title, QMessageBox::NoButton, parent);
    box->setInformativeText(request.message);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QList<QPushButton *> buttons;
    // The buttons are kept in request order, because the answer is an index into that order. With
    // buttons "Save", "Discard" and "Cancel", a click on the second returns 1.
    for (const QString &title : request.buttons)
        buttons.append(box->addButton(title, QMessageBox::ActionRole));
    const int cancel = ScriptedDialogService::cancelIndex(request);
    // value() gives null instead of failing when the request has no buttons or the index is out of
    // range.
    box->setDefaultButton(buttons.value(0));
    box->setEscapeButton(buttons.value(cancel));
    box->open();
    co_await qCoro(box.get(), &QMessageBox::finished);
    // The box was destroyed while waiting, so clickedButton() can't be asked; this counts as
    // cancelling.
    if (!box)
        co_return cancel;
    // With no clicked button the cast gives null and indexOf() gives -1, which becomes the cancel
    // index below.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box->clickedButton()));
    // Deferred because this code may be running inside the box's own finished() signal. The box
    // has no delete-on-close attribute, so it must be released here.
    box->deleteLater();
    co_return chosen < 0 ? cancel : static_cast<int>(chosen);
}

QCoro::Task<std::optional<QString>> QtDialogService::askText(TextRequest request)
{
    QWidget *parent = m_parentWindow();
    QPointer<QInputDialog> dialog = new QInputDialog(parent);
    dialog->setWindowTitle(request.title);
    // A request without a message shows its title as the label too, so the field is never without
    // the request's own words.
    dialog->setLabelText(request.message.isEmpty() ? request.title : request.message);
    dialog->setTextValue(request.text);
    dialog->setOkButtonText(request.confirmButton);
    dialog->setCancelButtonText(request.cancelButton);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // QInputDialog has no placeholder setting of its own, so its inner line edit is looked up; if
    // none is found, the hint is simply left out.
    if (auto *field = dialog->findChild<QLineEdit *>())
        field->setPlaceholderText(request.placeholder);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QInputDialog::finished);
    // The pointer is tested as well as the result, since the text is read from the dialog
    // afterwards. An accepted empty text is returned as an empty string, distinct from nullopt.
    if (result != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    co_return dialog->textValue();
}

QCoro::Task<QStringList> QtDialogService::chooseFiles(OpenPanelRequest request)
{
    QPointer<QFileDialog> dialog
        = fileDialog(m_parentWindow(), request.title.isEmpty() ? request.message : request.title,
                     request.directory, request.extensions);
    if (request.choosesDirectories) {
        dialog->setFileMode(QFileDialog::Directory);
        // ReadOnly takes away the dialog's means of creating folders when the request does not
        // allow that.
        dialog->setOption(QFileDialog::ReadOnly, !request.createsDirectories);
    } else {
        dialog->setFileMode(request.allowsMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog->setLabelText(QFileDialog::Accept,
                         request.prompt.isEmpty() ? QStringLiteral("Open") : request.prompt);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QFileDialog::finished);
    co_return result == QDialog::Accepted &&dialog ? dialog->selectedFiles() : QStringList();
}

QCoro::Task<std::optional<QString>> QtDialogService::chooseSaveLocation(SavePanelRequest request)
{
    QPointer<QFileDialog> dialog
        = fileDialog(m_parentWindow(), request.title, request.directory, request.extensions);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The first extension is appended to a typed name that has none: with "vsl" first, "demo" is
    // returned as "demo.vsl".
    if (!request.extensions.isEmpty())
        dialog->setDefaultSuffix(request.extensions.first());
    dialog->selectFile(request.fileName);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QFileDialog::finished);
    if (result != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog->selectedFiles().first();
}
