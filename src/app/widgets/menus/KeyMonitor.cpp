/*
 * Filters the application's key events in two stages. Qt first sends ShortcutOverride to ask
 * whether the focused widget wants a key that may be a shortcut, and KeyPress after that;
 * keepForField answers the first for text fields, and escape acts on the second. An Escape typed
 * into a field has its override accepted, which brings it back as a key press.
 */
#include "app/widgets/menus/KeyMonitor.h"

#include "editor/state/SelectionState.h"
#include "editor/state/SheetState.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

constexpr Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Masking with these drops other flags, such as the keypad one, so the held keys can be compared
// exactly.
constexpr Qt::KeyboardModifiers heldKeys = commandKeys | Qt::ShiftModifier;

// A null focus fails each cast and so counts as not typing.
bool takesText(const QWidget *focus)
{
    if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus))
        return true;
    if (const auto *text = qobject_cast<const QTextEdit *>(focus))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(focus))
        return !plain->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(focus))
        return combo->isEditable();
    return false;
}

// A dialog, a popup menu or no editor window in front: the key is theirs.
bool someoneElsesKey()
{
    return !QApplication::activeWindow() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget();
}

bool isEscape(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Escape && !(key.modifiers() & commandKeys);
}

} // namespace

void KeyMonitor::install(AppState &state)
{
    static QPointer<KeyMonitor> installed;
    if (!installed) {
        installed = new KeyMonitor(qApp);
        qApp->installEventFilter(installed);
    }
    installed->m_state = &state;
}

bool KeyMonitor::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // The Escape sent on by escape() passes through this same filter; without the flag it would be
    // caught again and again.
    if (m_forwarding || someoneElsesKey())
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    QWidget *focus = QApplication::focusWidget();
    const bool typing = takesText(focus);
    if (isEscape(key) && event->type() == QEvent::KeyPress && escape(focus, typing, key))
        return true;
    return typing && event->type() == QEvent::ShortcutOverride && keepForField(key);
}

bool KeyMonitor::escape(QWidget *focus, bool typing, const QKeyEvent &key)
{
    AppState *state = m_state;
    if (!state)
        return false;
    if (sheetState(*state).ratioMenuOpen()) {
        sheetState(*state).ratioMenuOpen.set(false);
    } else if (typing) {
        // The field may be deleted while it handles the key, so the guarded pointer is checked
        // before focus is cleared.
        const QPointer<QWidget> field(focus);
        QKeyEvent escape(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
        m_forwarding = true;
        QCoreApplication::sendEvent(focus, &escape);
        m_forwarding = false;
        if (field && field->hasFocus())
            field->clearFocus();
    } else {
        selectionState(*state).deselect();
    }
    return true;
}

// Answers the shortcut question for a key typed into a field: accepted, the key goes to the field;
// swallowed unanswered, the menus' shortcut runs.
bool KeyMonitor::keepForField(QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & heldKeys;
    const bool undoKey = key.key() == Qt::Key_Z
        && (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier));
    if (undoKey) {
        // Returning true keeps the event from the field, which would otherwise claim the key for
        // its own undo.
        key.ignore();
        return true;
    }
    const bool textEditing = held == Qt::ControlModifier
        && (key.key() == Qt::Key_C || key.key() == Qt::Key_V || key.key() == Qt::Key_X
            || key.key() == Qt::Key_A);
    // Plain S and Shift+Home are accepted for the field, as is Ctrl+C; Ctrl+S falls through and
    // takes its normal way.
    if (!(held & Qt::ControlModifier) || textEditing) {
        key.accept();
        return true;
    }
    return false;
}
