#pragma once

// The project window's nine modal presentations: the subtitle source question, the voiceover,
// workspace and range sheets, the recovery question, the error alert and the export, export-done
// and export progress sheets. Each follows one editor field: it shows while the field asks for it,
// closes when the field is cleared elsewhere, and however the user closes it, writes the field
// back (the progress sheet alone cannot be closed; it goes when the export ends). The window
// never sets a field to show something.
//
// One shows at a time, window-modal and without blocking the loop. When several fields ask at
// once the first in the order above shows, and the next one that still asks follows when it
// closes; a field cleared before its turn is skipped. A presentation that shows something its
// field names (the error's message and action, the range sheet's clip) is made anew when that
// changes, so a new error replaces the one shown. A range sheet asked for a clip that is not in
// the project is not shown, and its field is cleared; one whose clip goes while it is open stays.
//
// They show only while the window does: one asked for before the window is on the screen comes up
// once it is, above it and centred on it, and one showing when the window hides goes without a
// write back, to come again when the window shows (the welcome window's alert shows the error
// meanwhile, WelcomeAlert.h).
//
// Threads: main thread.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class AppState;
class ObservedSignals;
class QWidget;

class ProjectPresentations : public QObject
{
    Q_OBJECT

public:
    ProjectPresentations(AppState &state, QWidget &window);

    // The presentation showing now; none while nothing does.
    QDialog *shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Presentation
    {
        std::function<bool()> wanted;
        std::function<QDialog *()> make;
        std::function<void()> writeBack;
        // The fields whose change may show, close or remake it.
        QList<ObservedSignals *> fields;
        bool remakeOnChange = false;
    };

    void add(Presentation presentation);
    void fieldChanged(qsizetype index);
    void refresh();
    void show(qsizetype index);
    void dismiss();
    void finished();

    QDialog *subtitleQuestion();
    QDialog *recoveryQuestion();
    QDialog *errorAlert();
    QDialog *progressSheet();

    AppState &m_state;
    QWidget &m_window;
    QList<Presentation> m_presentations;
    QPointer<QDialog> m_shown;
    qsizetype m_shownIndex = -1;
};
