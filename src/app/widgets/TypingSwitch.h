#pragma once

// The typing switch, for checks of what a person's typing leaves behind when the window closes or
// the process ends. With VISTREL_DEBUG_TYPE set at launch, the first text selected in the project
// window gets the variable's words typed into its words field as a person types them: the field
// takes the focus, Ctrl+A selects its words, and each character is a key pressed and released
// through Qt's input path, so the field's own handler makes every edit and the run of typing stays
// open. With VISTREL_DEBUG_CLOSE set too, the window is closed a second after the typing, as its
// close button does. A selection made through the command line (`select`) counts as a click, so a
// test chooses the moment.
//
// Nothing is reported: with no words field showing, or the window gone, it does nothing, and an
// alert over the window holds the keys as it holds a person's.
//
// Threads: main thread.

#include "app/LaunchEnvironment.h"

#include <QObject>
#include <QString>

class AppState;
class QWidget;

class TypingSwitch : public QObject
{
    Q_OBJECT

public:
    static constexpr char variable[] = "VISTREL_DEBUG_TYPE";

    // Watches the selection of `state` for the first text; a child of `window`.
    TypingSwitch(QWidget &window, AppState &state, const LaunchEnvironment &environment);

private:
    void type();

    QWidget &m_window;
    const QString m_words;
    const bool m_closes;
    bool m_typed = false;
};
