/*
 * Watches key events without ever consuming them, and remembers the last release and press so that
 * repeating() can answer from a handler run by that press.
 */
#include "app/widgets/menus/KeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

QPointer<KeyRepeats> installed;

} // namespace

void KeyRepeats::install()
{
    if (installed)
        return;
    installed = new KeyRepeats(qApp);
    qApp->installEventFilter(installed);
}

bool KeyRepeats::repeating(int key)
{
    return installed && installed->m_pressedKey == key && installed->m_repeats;
}

bool KeyRepeats::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyRelease && type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (type == QEvent::KeyRelease) {
        m_releasedKey = key.key();
        m_releasedAt = key.timestamp();
        m_repeats = false;
        return false;
    }
    // Events made without a time (tests, the platform's own releases) never count as repeats by it.
    const bool sameRelease
        = key.key() == m_releasedKey && key.timestamp() != 0 && key.timestamp() == m_releasedAt;
    m_pressedKey = key.key();
    // With W released at time 5000, a press at 5000 is a repeat; one at 5040 counts only if Qt
    // marks it. The stored release stays, so the override and its press agree.
    m_repeats = key.isAutoRepeat() || sameRelease;
    return false;
}
