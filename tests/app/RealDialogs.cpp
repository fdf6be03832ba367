#include "RealDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace realDialogs {

namespace {

constexpr int kWait = 10000;

// Delivers a person's input from inside the running event loop, as the program receives it: an
// answer given outside any loop would hide faults of the code that awaits the dialog's end.
void asPerson(QWidget *target, const std::function<void()> &act)
{
    const auto done = std::make_shared<bool>(false);
    QTimer::singleShot(0, target, [done, act] {
        act();
        *done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return *done; }, kWait)) << "the input was not delivered";
}

template<class T> T *shown()
{
    T *found = nullptr;
    const bool came = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<T *>(widget); dialog && dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        },
        kWait);
    EXPECT_TRUE(came) << "no " << T::staticMetaObject.className() << " was shown";
    if (found)
        EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
    return found;
}

// The panel's view of its folder that is on screen: the list or the detail view.
QAbstractItemView *shownView(QFileDialog *panel)
{
    for (const char *name : {"treeView", "listView"}) {
        auto *view = panel->findChild<QAbstractItemView *>(QString::fromLatin1(name));
        if (view && view->isVisible())
            return view;
    }
    ADD_FAILURE() << "the panel shows no view of its folder";
    return nullptr;
}

QModelIndex rowNamed(QAbstractItemView *view, const QString &name)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// Clicks the row of this name where the view shows it, unless it is selected already or not
// laid out yet.
void clickRow(QAbstractItemView *view, const QString &name, Qt::KeyboardModifiers held)
{
    asPerson(view, [view, name, held] {
        const QModelIndex row = rowNamed(view, name);
        if (!row.isValid() || view->selectionModel()->isSelected(row))
            return;
        view->scrollTo(row);
        const QRect shown = view->visualRect(row);
        if (!shown.isEmpty())
            QTest::mouseClick(view->viewport(), Qt::LeftButton, held, shown.center());
    });
}

QLineEdit *nameField(QFileDialog *panel)
{
    auto *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    EXPECT_TRUE(field) << "the panel has no name field";
    return field;
}

// Types into the field as a person would: everything selected first, then the keys. The field's
// completion list is put away so that Return reaches the field.
void typeAndReturnInto(QLineEdit *field, const QString &text)
{
    asPerson(field, [field, text] {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        if (QCompleter *completer = field->completer(); completer && completer->popup()->isVisible())
            completer->popup()->hide();
        QTest::keyClick(field, Qt::Key_Return);
    });
}

QPushButton *acceptButton(QFileDialog *panel)
{
    auto *buttons = panel->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *accept = buttons
        ? buttons->button(panel->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                         : QDialogButtonBox::Open)
        : nullptr;
    EXPECT_TRUE(accept) << "the panel has no accept button";
    return accept;
}

} // namespace

QPointer<QFileDialog> filePanel()
{
    return shown<QFileDialog>();
}

QPointer<kit::PromptBox> textPrompt()
{
    return shown<kit::PromptBox>();
}

QPointer<QMessageBox> alertBox()
{
    return shown<QMessageBox>();
}

void typeAndReturn(QFileDialog *panel, const QString &path)
{
    ASSERT_TRUE(panel);
    QLineEdit *field = nameField(panel);
    ASSERT_TRUE(field);
    typeAndReturnInto(field, path);
}

void chooseIn(QFileDialog *panel, const QString &folder, const QStringList &names)
{
    ASSERT_TRUE(panel);
    panel->setDirectory(folder);
    QAbstractItemView *view = shownView(panel);
    ASSERT_TRUE(view);
    Qt::KeyboardModifiers held;
    for (const QString &name : names) {
        // The folder's rows arrive, and are sorted, while the panel reads the disk, so the row is
        // looked up again at each try, and clicked again if a re-sort took the click away.
        const bool selected = QTest::qWaitFor(
            [&] {
                clickRow(view, name, held);
                const QModelIndex row = rowNamed(view, name);
                return row.isValid() && view->selectionModel()->isSelected(row);
            },
            kWait);
        ASSERT_TRUE(selected) << name.toStdString() << " could not be selected among "
                              << rowsOf(panel).join(QLatin1Char(',')).toStdString();
        held = Qt::ControlModifier;
    }
    QPushButton *accept = acceptButton(panel);
    ASSERT_TRUE(accept);
    ASSERT_TRUE(accept->isEnabled()) << "the accept button is disabled";
    asPerson(accept, [accept] { QTest::mouseClick(accept, Qt::LeftButton); });
}

void doubleClickIn(QFileDialog *panel, const QString &folder, const QString &name)
{
    ASSERT_TRUE(panel);
    panel->setDirectory(folder);
    QAbstractItemView *view = shownView(panel);
    ASSERT_TRUE(view);
    // Rows arrive and are sorted while the panel reads the disk: the row is looked up as the
    // double-click comes, and it comes again if the row was not laid out yet.
    const QPointer<QFileDialog> open(panel);
    const bool answered = QTest::qWaitFor(
        [&] {
            asPerson(view, [view, name] {
                const QModelIndex row = rowNamed(view, name);
                const QRect shown = row.isValid() ? view->visualRect(row) : QRect();
                if (shown.isEmpty())
                    return;
                // Through the window, as the window system delivers it, so that Qt makes the
                // double-click of two presses itself.
                QWidget *window = view->window();
                QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                                   view->viewport()->mapTo(window, shown.center()));
            });
            return !open || !open->isVisible();
        },
        kWait);
    ASSERT_TRUE(answered) << name.toStdString() << " could not be double-clicked among "
                          << rowsOf(open.data()).join(QLatin1Char(',')).toStdString();
}

QStringList rowsOf(QFileDialog *panel)
{
    QStringList names;
    QAbstractItemView *view = panel ? shownView(panel) : nullptr;
    for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

void typeAndReturn(kit::PromptBox *prompt, const QString &text)
{
    ASSERT_TRUE(prompt);
    auto *field = prompt->findChild<QLineEdit *>();
    ASSERT_TRUE(field) << "the prompt has no text field";
    typeAndReturnInto(field, text);
}

void click(QMessageBox *alert, const QString &title)
{
    ASSERT_TRUE(alert);
    QStringList titles;
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == title) {
            asPerson(button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
            return;
        }
        titles << button->text();
    }
    ADD_FAILURE() << "the alert has no button " << title.toStdString() << ", only "
                  << titles.join(QLatin1Char(',')).toStdString();
}

void escape(QDialog *dialog)
{
    ASSERT_TRUE(dialog);
    asPerson(dialog, [dialog] {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog, Qt::Key_Escape);
    });
}

void waitUntilGone(QDialog *dialog)
{
    const QPointer<QDialog> watched(dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, kWait)) << "the dialog stayed";
}

} // namespace realDialogs
