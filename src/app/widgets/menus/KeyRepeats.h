#pragma once

// Whether the key press being handled is the keyboard repeating a held key. Qt marks a repeat only
// when the repeat's press is already queued behind its release; when it is read a moment later the
// press comes as a fresh one. The X server gives a repeat's release and press one timestamp, so a
// press of the key last released, at that release's time, repeats it too.
//
// Installed on the application once, at launch; main thread, inside the event dispatch.

#include <QObject>

class KeyRepeats : public QObject
{
    Q_OBJECT

public:
    // Installs the process's one watcher on the application; later calls do nothing.
    static void install();

    // True while the last key pressed is `key` and it repeats a held one.
    static bool repeating(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
    int m_pressedKey = 0;
    bool m_repeats = false;
};
