/*
 * Types the words given in the launch environment into the visible text field once a selection
 * change has brought it up, and can then close the window. Keys enter through Qt's window-level
 * entry, so they take the same path as real key presses.
 */
#include "TypingSwitch.h"

#include "editor/state/SelectionState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Qt's own entry for keys, the one QtTest uses for a window.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString &text, bool autoRepeat,
                                    ushort count);

namespace {

constexpr int closeDelayMs = 1000;

void pressKey(QWindow *window, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

} // namespace

TypingSwitch::TypingSwitch(QWidget &window, AppState &state, const LaunchEnvironment &environment)
    : QObject(&window)
    , m_window(window)
    , m_words(environment.value(QString::fromLatin1(variable)))
    , m_closes(environment.contains(QStringLiteral("VISTREL_DEBUG_CLOSE")))
{
    // On the next turn, once the inspector has shown the selected clip's sections.
    connect(&selectionState(state).selection, &ObservedSignals::changed, this,
            [this] { QTimer::singleShot(0, this, &TypingSwitch::type); });
}

void TypingSwitch::type()
{
    QPlainTextEdit *field = nullptr;
    for (QPlainTextEdit *shown : m_window.findChildren<QPlainTextEdit *>(QStringLiteral("TextWords"))) {
        if (shown->isVisible())
            field = shown;
    }
    const QPointer<QWindow> window = m_window.windowHandle();
    // Returning before m_typed is set lets a later selection change try again; once set, typing
    // never repeats.
    if (m_typed || !field || !window)
        return;
    m_typed = true;
    field->setFocus(Qt::OtherFocusReason);
    // Ctrl+A selects the existing text, so the first typed character replaces it.
    pressKey(window, Qt::Key_A, Qt::ControlModifier, {});
    for (const QChar character : m_words) {
        // Letter key codes match upper-case characters: "a" is sent as Key_A with the text "a".
        // The window is checked each time because handling a key may destroy it.
        if (window)
            pressKey(window, character.toUpper().unicode(), Qt::NoModifier, QString(character));
    }
    // Waits one second after the last key before closing.
    if (m_closes)
        QTimer::singleShot(closeDelayMs, this, [this] { m_window.close(); });
}
